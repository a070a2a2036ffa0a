// The program's help, in place of the old help files: a help file name
// ("pikt12v.hlp") names a book, a folder of German HTML pages that ships
// beside the program, <search folder>/<name without extension>/. A book
// holds index.html, its table of contents, and one page per context number,
// <number>.html. Window-free: this finds the page for a request, or the
// German text that says why there is none.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bildax::help {

// The folders in which books are looked for, first one first. Unless set:
// the folder "hilfe" beside the program (given by setProgramFolder).
std::vector<std::filesystem::path> searchFolders();
// An empty list returns to the default.
void setSearchFolders(std::vector<std::filesystem::path> folders);
// The default search folder becomes <folder>/hilfe.
void setProgramFolder(const std::filesystem::path& folder);

// The book's name for a help file name: its last name component without the
// extension ("pikt12v" for "pikt12v.hlp" and "/x/PIKT12V.HLP" alike, in
// lower case); empty when nothing is left.
std::string bookName(std::string_view helpFile);

struct Page {
    std::filesystem::path file; // empty when there is no page
    std::string missing;        // German (UTF-8) text shown instead; empty with a page
};

// The index of the book, or the page of a context number.
Page indexPage(std::string_view helpFile);
Page contextPage(std::string_view helpFile, int context);

} // namespace bildax::help
