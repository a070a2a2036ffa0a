#include "filetools/stegano_analysis.h"

#include "platform/dib/dib.h"
#include "platform/pictfilter/pictfilter.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bildax;
using namespace bildax::filetools;
using bildax::test::TempDir;
using bildax::test::writeFile;

namespace {

// Counts the imports that report progress; an export asking for a file gets no choice.
class FakeFilterWindow : public pictfilter::FilterWindow {
public:
    void importStarted(const std::string&) override { ++started; }
    std::optional<pictfilter::ExportChoice>
    chooseExportFile(const pictfilter::ExportRequest&) override {
        return std::nullopt;
    }
    int started = 0;
};

class FakeHost : public SteganoHost {
public:
    bool Zugangssperre() override {
        ++gateCalls;
        return gateOpen;
    }
    void message(std::string_view text) override { messages.emplace_back(text); }
    void beep() override { ++beeps; }
    void processEvents() override {
        ++events;
        stop = stop || events == stopAtEvents;
    }
    void showPreview(mem::Handle dib) override {
        dib::BITMAPINFOHEADER header{};
        dib::DIBINFO(dib, &header);
        previews.push_back(header.biBitCount);
    }
    mem::Handle truecolor_kopie(mem::Handle dib, int breite, int hoehe) override {
        ++conversions;
        if (!conversionWorks) {
            return 0;
        }
        const mem::Handle n = dib::CREATEDIB(breite, hoehe, 24);
        dib::TRANSFORMDIB(dib, n, 0, 0, nullptr, 0, 0, -1, -1);
        return n;
    }
    bool importOhneFortschritt() const override { return nogauge; }
    bool jpegInEchtfarben() const override { return true; }
    pictfilter::FilterWindow* filterWindow() override { return &window; }
    bool stopRequested() const override { return stop; }

    bool gateOpen = true;
    bool conversionWorks = true;
    bool nogauge = true;
    int gateCalls = 0;
    int beeps = 0;
    int conversions = 0;
    int events = 0;
    // The stop is asked while the events of this call of processEvents run.
    int stopAtEvents = 0;
    bool stop = false;
    std::vector<std::string> messages;
    std::vector<int> previews; // bit count of each picture shown
    FakeFilterWindow window;
};

class SteganoAnalysis : public ::testing::Test {
protected:
    // A BMP file of that size and depth.
    std::string picture(const char* name, int breite, int hoehe, int bits) {
        // The pixels are not set, because the analysis is tested on size and depth alone.
        const mem::Handle dib = dib::CREATEDIB(breite, hoehe, bits);
        const pictfilter::FilterSize size;
        const std::string file = dir.file(name);
        EXPECT_EQ(pictfilter::IPEXPORT(file.c_str(), 0x1B, 0, 0, pictfilter::kTypeBmp, nullptr,
                                       &size, dib, 0),
                  pictfilter::kOk);
        // Without this the helper's own handle would make the count in TearDown too high.
        mem::GlobalFree(dib);
        return file;
    }
    std::string text(const char* name, std::size_t bytes) {
        writeFile(dir / name, std::string(bytes, 't'));
        return dir.file(name);
    }
    void TearDown() override {
        // The analysis still holds its picture here, so it must be closed before the handles are
        // counted.
        analyse.FormClose();
        EXPECT_EQ(mem::GlobalLiveCount(), liveBefore);
    }

    // Members are initialised in this order, so the count is taken before the analysis exists.
    std::size_t liveBefore = mem::GlobalLiveCount();
    TempDir dir{"bildax-stegano"};
    FakeHost host;
    // Uses the host by reference and therefore stands after it: it is made later and destroyed
    // earlier.
    SteganoAnalyse analyse{host};
    std::vector<std::string> log;
};

TEST_F(SteganoAnalysis, LargePictureIsLimitedTo30000Bytes) {
    const auto grafik = picture("gross.bmp", 640, 480, 24);
    // False is the result of a run that got past loading, even if the picture turns out
    // unsuitable. True goes with the log line "Abbruch".
    EXPECT_FALSE(analyse.BeendenClick(grafik, text("t.txt", 100), {}, log));
    const std::vector<std::string> expected = {
        "Lade : gross.bmp", " ", "Breite : 640 Pixel",           "Höhe   : 480 Pixel",
        "Tiefe  : 24 Bit",  " ", "max. Textgrösse: 30000 Bytes", " "};
    EXPECT_EQ(log, expected);
    // An eighth of the pixels would be 640 * 480 / 8 = 38400 bytes, so the upper limit of 30000
    // applies.
    EXPECT_EQ(analyse.stegoKapazitaet(), 30000);
    EXPECT_EQ(analyse.stegoTextGroesse(), 100);
    EXPECT_EQ(host.previews, std::vector<int>{24});
    EXPECT_EQ(host.gateCalls, 1);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SteganoAnalysis, TextLargerThanThePictureCarries) {
    const auto grafik = picture("mittel.bmp", 400, 300, 24);
    struct Case {
        std::size_t textBytes;
        bool anpassen;
        bool warned;
    };
    // 400 * 300 / 8 = 15000 bytes fit. 20000 is too much and gives the warning unless the picture
    // may be adapted; exactly 15000 still fits.
    const Case cases[] = {{20000, false, true}, {20000, true, false}, {15000, false, false}};
    for (const auto& c : cases) {
        log.clear();
        SteganoOptionen optionen;
        optionen.grafikanpassen = c.anpassen;
        analyse.BeendenClick(grafik, text("t.txt", c.textBytes), optionen, log);
        // Guards the step to log.begin() + 8 below. The first eight lines are the file name, the
        // measures and the capacity; a warning would follow them.
        ASSERT_GE(log.size(), 8u);
        EXPECT_EQ(log[6], "max. Textgrösse: 15000 Bytes");
        const std::vector<std::string> tail(log.begin() + 8, log.end());
        const std::vector<std::string> warning = {"Zuwenig Pixel für Text!!",
                                                  "Keine automatische Anpassung !!"};
        EXPECT_EQ(tail, c.warned ? warning : std::vector<std::string>{})
            << c.textBytes << (c.anpassen ? " anpassen" : "");
    }
}

TEST_F(SteganoAnalysis, PictureOf256ColoursIsConvertedOnlyWhenAsked) {
    const auto grafik = picture("farben.bmp", 400, 300, 8);
    const auto txt = text("t.txt", 10);
    SteganoOptionen ohne;
    ohne.hochrechnen = false;
    EXPECT_FALSE(analyse.BeendenClick(grafik, txt, ohne, log));
    std::vector<std::string> tail(log.begin() + 2, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "Breite : 400 Pixel", "Höhe   : 300 Pixel", "Tiefe  : 8 Bit", " ",
                        "Anzahl der Farben nicht ausreichend !!", "Keine 24 bit Grafik !!"}));
    EXPECT_EQ(host.conversions, 0);

    log.clear();
    // The default options ask for the conversion, unlike those of the first run.
    EXPECT_FALSE(analyse.BeendenClick(grafik, txt, {}, log));
    // Six lines are skipped: the file name, the three measures and two separators.
    tail.assign(log.begin() + 6, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Hochrechnen auf 24 Bit", "",
                                              "max. Textgrösse: 15000 Bytes", " "}));
    EXPECT_EQ(analyse.stegoTiefe(), 24);
    // The first 8 is from the run without conversion. The second run shows the picture as loaded
    // and again with 24 bits.
    EXPECT_EQ(host.previews, (std::vector<int>{8, 8, 24}));
}

TEST_F(SteganoAnalysis, FailedConversion) {
    host.conversionWorks = false;
    EXPECT_FALSE(
        analyse.BeendenClick(picture("farben.bmp", 40, 30, 8), text("t.txt", 10), {}, log));
    const std::vector<std::string> tail(log.begin() + 6, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Hochrechnen auf 24 Bit", "",
                                              "Fehler beim Hochrechnen !!", "Ende..."}));
    // After a failed conversion the analysis still describes the picture as it was loaded.
    EXPECT_EQ(analyse.stegoTiefe(), 8);
}

TEST_F(SteganoAnalysis, PictureNotLoaded) {
    const auto gut = picture("gut.bmp", 64, 48, 24);
    writeFile(dir / "leer.bmp", "");
    // The name says JPEG but the contents start like a GIF, so the type in the file is checked
    // against the ending.
    writeFile(dir / "falsch.jpg", "GIF89a");
    // Starts with the two letters of a BMP file but has no valid header, so the failure comes
    // while loading.
    writeFile(dir / "kaputt.bmp", "BM kein Bild");
    writeFile(dir / "bild.xyz", "x");
    struct Case {
        std::string name;
        bool showErrors;
        std::vector<std::string> messages;
    };
    // showErrors silences the unknown type, but not the error while loading.
    const Case cases[] = {
        {"bild.xyz", true, {"Unbekannter Dateityp"}},
        {"bild.xyz", false, {}},
        {"fehlt.bmp", true, {"Datei nicht vorhanden oder leer.."}},
        {"leer.bmp", true, {"Datei nicht vorhanden oder leer.."}},
        {"falsch.jpg", true, {"Unbekannter Typ bei JPEG"}},
        {"kaputt.bmp", true, {"Fehler beim Laden "}},
        {"kaputt.bmp", false, {"Fehler beim Laden "}}, // shown also without showErrors
    };
    for (const auto& c : cases) {
        // A good picture is loaded before each case; otherwise an empty handle at the end would
        // prove nothing.
        analyse.ImportPictureUsingDaVinci(gut, true);
        ASSERT_NE(analyse.stegoDib(), 0u);
        host.messages.clear();
        analyse.ImportPictureUsingDaVinci(dir.file(c.name), c.showErrors);
        EXPECT_EQ(host.messages, c.messages) << c.name;
        EXPECT_EQ(analyse.stegoDib(), 0u) << c.name; // the earlier picture is gone
    }
}

TEST_F(SteganoAnalysis, UnknownTypeAfterAGoodRun) {
    const auto txt = text("t.txt", 10);
    // This run leaves a width of 64 behind, so the 0 checked at the end shows that the failed load
    // cleared it.
    analyse.BeendenClick(picture("gut.bmp", 64, 48, 24), txt, {}, log);
    writeFile(dir / "bild.xyz", "x");
    log.clear();
    EXPECT_TRUE(analyse.BeendenClick(dir.file("bild.xyz"), txt, {}, log));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Unbekannter Dateityp"});
    EXPECT_EQ(log, (std::vector<std::string>{"Lade : bild.xyz", " ", "bild.xyz nicht geladen ",
                                             "Abbruch"}));
    EXPECT_EQ(analyse.stegoBreite(), 0);
}

TEST_F(SteganoAnalysis, TheAccessGateComesFirst) {
    // The picture and the text are good, so the closed gate is the only reason for the run to
    // stop. Neither a message nor a preview may appear.
    host.gateOpen = false;
    const auto grafik = picture("gut.bmp", 64, 48, 24);
    EXPECT_TRUE(analyse.BeendenClick(grafik, text("t.txt", 10), {}, log));
    EXPECT_EQ(host.gateCalls, 1);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.previews.empty());
    EXPECT_EQ(log.back(), "Abbruch");
}

TEST_F(SteganoAnalysis, ProgressOnlyWithoutNogauge) {
    const auto grafik = picture("gut.bmp", 64, 48, 24);
    analyse.ImportPictureUsingDaVinci(grafik, true);
    EXPECT_EQ(host.window.started, 0);
    // The fake's nogauge is the answer to importOhneFortschritt, so false means that the import
    // reports to the window.
    host.nogauge = false;
    analyse.ImportPictureUsingDaVinci(grafik, true);
    EXPECT_EQ(host.window.started, 1);
}

TEST_F(SteganoAnalysis, AStopAskedWhileEventsRunEndsTheAnalysisAfterThatStep) {
    const auto grafik = picture("farben.bmp", 40, 30, 8);
    const auto txt = text("t.txt", 10);
    const std::vector<std::string> geladen = {"Lade : farben.bmp", " "};
    const std::vector<std::string> umgerechnet = {
        "Lade : farben.bmp", " ", "Breite : 40 Pixel",     "Höhe   : 30 Pixel",
        "Tiefe  : 8 Bit",    " ", "Hochrechnen auf 24 Bit"};
    const struct {
        int stopAtEvents;
        std::vector<std::string> log;
        std::vector<int> previews;
        int conversions;
    } cases[] = {
        // The events before the loaded picture is shown.
        {1, geladen, {}, 0},
        // The events after it is shown.
        {2, geladen, {8}, 0},
        // The events before and after the converted picture is shown.
        {3, umgerechnet, {8}, 1},
        {4, umgerechnet, {8, 24}, 1},
    };
    for (const auto& c : cases) {
        host.events = host.conversions = 0;
        host.previews.clear();
        host.stop = false;
        host.stopAtEvents = c.stopAtEvents;
        log.clear();
        EXPECT_FALSE(analyse.BeendenClick(grafik, txt, {}, log));
        EXPECT_EQ(log, c.log) << c.stopAtEvents;
        EXPECT_EQ(host.previews, c.previews) << c.stopAtEvents;
        EXPECT_EQ(host.conversions, c.conversions) << c.stopAtEvents;
        EXPECT_EQ(host.events, c.stopAtEvents); // no step after the stop lets events run
        EXPECT_NE(analyse.stegoDib(), 0u);      // held until FormClose
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST_F(SteganoAnalysis, NoPictureToConvertBeeps) {
    // Called before anything was loaded: it beeps and does not ask the host for a conversion.
    analyse.mache_16mio();
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(host.conversions, 0);
}

TEST(SteganoSummary, FilesSizesAndCheckedOptions) {
    TempDir dir;
    writeFile(dir / "bild.bmp", std::string(1234, 'b'));
    writeFile(dir / "text.txt", std::string(56, 't'));
    SteganoOptionen optionen;
    // A checked option adds its own line and a " " after it. With this one off, two options and so
    // four lines remain between the sizes and the closing line.
    optionen.hochrechnen = false;
    EXPECT_EQ(zusammenfassung(dir.file("bild.bmp"), dir.file("text.txt"), optionen),
              (std::vector<std::string>{"Grafik: bild.bmp", "Größe: 1234", " ", "Text: text.txt",
                                        "Größe: 56", " ", " ", "Text verschlüsseln mit BLOWFISH",
                                        " ", "Grafikgröße anpassen ", " ",
                                        "Drücken Sie \"Beenden\" oder \"Abbruch\""}));
    // The shown name is the part after the last '/', which is empty for "fehlt/", and a missing
    // file counts as 0 bytes. With all options off their lines are gone.
    EXPECT_EQ(zusammenfassung("", "fehlt/", {false, false, false}),
              (std::vector<std::string>{"Grafik: ", "Größe: 0", " ", "Text: ", "Größe: 0", " ", " ",
                                        "Drücken Sie \"Beenden\" oder \"Abbruch\""}));
}

} // namespace
