// The file search: every file below a start folder whose name matches a
// mask, depth first, each folder's own files before its subfolders.
#pragma once

#include "filetools/wildcard_mask.h"

#include <functional>
#include <string>
#include <string_view>

namespace bildax::filetools {

// Told each file found: the folder it lies in (a full name ending in '/')
// and the file's name as the folder lists it. Returns true to go on, false
// to end the search.
using FoundFile = std::function<bool(const std::string& folder, std::string_view name)>;

// Searches `folder` and everything below it for names that match `mask`
// (WildcardMask). An empty folder means the current folder; a '/' is added
// when the folder does not end in one. An empty mask means "*.*".
//
// Each folder hands its own matching entries to `found` first, in the order
// the folder lists them, then searches its subfolders one after another,
// each completely before the next, also in listing order; nothing is sorted.
// Every entry that is not a folder counts as a file: hidden files (names
// starting with '.') are found too. Hidden folders are not entered, and a
// symbolic link to a folder is neither found nor entered, so links cannot
// lead the search in circles. The start folder itself may be a link.
// Folders that do not exist or cannot be read yield nothing; there is no
// error.
void FindFiles(std::string folder, std::string mask, const FoundFile& found);

// One folder and everything below it; `folder` ends in '/'. False when
// `found` ended the search.
bool FindFilesInDir(const std::string& folder, const WildcardMask& mask, const FoundFile& found);

} // namespace bildax::filetools
