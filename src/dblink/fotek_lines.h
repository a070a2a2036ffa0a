// The names and line formats of the exchange with the picture database
// FOTEK: the services and topics, the four-line request (`Suchauftrag`), the
// eleven lines of an "INFO" answer (`MotivInfo`), the hits of an "INFORW"
// answer and the preview files the viewer reads.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bildax::dblink {

// The database's service and topic.
inline constexpr std::string_view kFotekService = "ftk11";
inline constexpr std::string_view kFotekTopic = "fotek11";
// The service named in every request as the one to answer to. The viewer
// serves its topics under this name too, whatever its executable is called,
// so that the answers reach it.
inline constexpr std::string_view kReplyService = "pikt12";
// The viewer's topics: the main window's and the keyword search's.
inline constexpr std::string_view kViewerTopic = "bildax12";
inline constexpr std::string_view kSearchTopic = "bildax12a";

// Request words (line 0 of a request).
inline constexpr std::string_view kSuche = "SUCHE";
inline constexpr std::string_view kSucheRw = "SUCHERW";
inline constexpr std::string_view kSuchePic = "SUCHEPIC";
// Answer words (line 0 of an answer), compared exactly, case included.
inline constexpr std::string_view kInfo = "INFO";
inline constexpr std::string_view kZeige = "ZEIGE";
inline constexpr std::string_view kInfoRw = "INFORW";
inline constexpr std::string_view kGotPic = "GOTPIC";
// Line 1 of an "INFO" answer when the database knows nothing of the picture.
inline constexpr std::string_view kNotFoundMarker = "bxnotfound";
// The message for an "INFO" answer with that marker and for an "INFORW"
// answer without hits.
inline constexpr std::string_view kNichtGefunden = "nicht gefunden";

// A request: the word, its argument, the reply service and the reply topic.
std::vector<std::string> suchauftrag(std::string_view befehl, std::string_view argument,
                                     std::string_view antwortThema);

// The eleven values of an "INFO" answer (its lines 1 to 11), shown as they
// came; lines the answer lacks are empty, lines after the eleventh ignored.
struct MotivInfo {
    static constexpr std::size_t kCount = 11;
    static constexpr std::size_t kVorschau = 10; // the preview picture's file
    std::array<std::string, kCount> werte;

    static MotivInfo ausAntwort(const std::vector<std::string>& lines);
};

// The information dialog's edits: which value each shows, under which label.
struct MotivFeld {
    std::size_t index;
    const char* edit;
    const char* label;
};
inline constexpr std::array<MotivFeld, 10> kMotivFelder{{
    {0, "Editvolume", "Volume"},
    {1, "editpfad", "Pfadname"},
    {2, "Editname", "Dateiname"},
    {3, "Edittitel", "Titel"},
    {4, "edithoehe", "Höhe"},
    {5, "editbreite", "Breite"},
    {6, "edittiefe", "Tiefe"},
    {7, "editdatum", "Dateidatum"},
    {8, "editzeit", "Dateizeit"},
    {9, "editgroesse", "Dateigrösse"},
}};

// The hits of an "INFORW" answer of n lines: lines 1 to n-2 (the last line
// closes the answer and is no hit); empty when n is 2 or less.
std::vector<std::string> treffer(const std::vector<std::string>& lines);

// How a preview file is read, by its extension (any case): a Windows
// bitmap, an icon, a metafile, or not at all.
enum class Vorschauart { Keine, Bitmap, Icon, Metafile };
Vorschauart vorschauart(std::string_view name);

} // namespace bildax::dblink
