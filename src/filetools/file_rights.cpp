/*
 * Judges write protection from a file's permission bits and user's identity, and gives the owner's
 * write bit back.
 */
#include "filetools/file_rights.h"

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bildax::filetools {

namespace {

bool inGroup(gid_t group) {
    if (group == ::getegid()) {
        return true;
    }
    // A size of 0 only asks for the number of supplementary groups. The effective group is tested
    // separately above because this list need not contain it.
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) {
        return false;
    }
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == group) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isWriteProtected(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) {
        return false;
    }
    // The first class that fits decides alone: an owner facing mode 0464 is refused although the
    // group may write.
    if (st.st_uid == ::geteuid()) {
        return (st.st_mode & S_IWUSR) == 0;
    }
    if (inGroup(st.st_gid)) {
        return (st.st_mode & S_IWGRP) == 0;
    }
    return (st.st_mode & S_IWOTH) == 0;
}

bool isWriteProtected(const std::filesystem::path& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 && isWriteProtected(st);
}

bool removeWriteProtection(const std::filesystem::path& name) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) {
        return false;
    }
    // The mask drops the file type but keeps the set-id and sticky bits; 0100444 becomes 0644.
    return ::chmod(name.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

} // namespace bildax::filetools
