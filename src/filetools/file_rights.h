// Write protection of a file as the delete and destroy dialogs see it.
#pragma once

#include <filesystem>

struct stat;

namespace bildax::filetools {

// A file is write-protected when its permission bits give the running user
// no write right: the owner's bit when the user owns it, else the group's
// when the user is in its group, else the others' bit. The bits decide, not
// what the user could do anyway (root may write every file), so a
// write-protected file is one for everybody. A symbolic link is never
// write-protected itself.
bool isWriteProtected(const struct stat& st);

// isWriteProtected for a name, without following a final link; false when
// the name does not exist.
bool isWriteProtected(const std::filesystem::path& name);

// Gives the file's owner the write right again. False when that failed
// (the user does not own the file, it has gone, its file system is
// read-only).
bool removeWriteProtection(const std::filesystem::path& name);

} // namespace bildax::filetools
