#include "filetools/destroy_file.h"

#include "filetools/file_rights.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bildax::filetools {

namespace {

// Owns one file descriptor, so that every early return closes it. Not copyable, as two owners
// would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; the errno of a failed close, else 0.
    int close() {
        const int fd = fd_;
        // Cleared before closing, so the destructor does not close the number again after it may
        // have been given to another file.
        fd_ = -1;
        // Linux has released the descriptor even when close reports EINTR, so this counts as
        // closed and is not repeated.
        return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int fd_;
};

DestroyOutcome refused(OpenRefusal reason, int error = 0) {
    return {DestroyResult::kCannotOpen, reason, error, 0};
}

// Links are tested first, to give them a message of their own instead of the general one for
// anything that is not a regular file.
OpenRefusal refusalOf(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) {
        return OpenRefusal::kLink;
    }
    if (!S_ISREG(st.st_mode)) {
        return OpenRefusal::kNotRegular;
    }
    if (isWriteProtected(st)) {
        return OpenRefusal::kWriteProtected;
    }
    return OpenRefusal::kNone;
}

// Writes `size` bytes of `block` at `offset`; the errno when that failed.
int writePiece(int fd, const unsigned char* block, std::size_t size, off_t offset) {
    std::size_t done = 0;
    // pwrite may write less than asked: if 3000 of 4096 bytes went out, the next round writes the
    // remaining 1096 at offset + 3000.
    while (done < size) {
        const ssize_t n =
            ::pwrite(fd, block + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // No progress and no error would repeat forever, so it is reported as a full disk.
        if (n == 0) {
            return ENOSPC;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

DestroyOutcome zerstoere_Datei(const std::filesystem::path& name, const PassDone& passDone) {
    // The folder is held by a descriptor and the file is looked at, opened
    // and removed relative to it: every step names the same folder, also
    // when its path is given to another folder meanwhile.
    const std::filesystem::path folderName = name.has_parent_path() ? name.parent_path() : ".";
    const std::string entry = name.filename().string();
    Descriptor folder(::open(folderName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        return refused(OpenRefusal::kSystem, errno);
    }
    struct stat before {};
    if (::fstatat(folder.get(), entry.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0) {
        return refused(OpenRefusal::kSystem, errno);
    }
    if (const OpenRefusal reason = refusalOf(before); reason != OpenRefusal::kNone) {
        return refused(reason);
    }
    // O_NOFOLLOW: a link put in the file's place since the look above is
    // refused, not followed; O_NONBLOCK: nor does a pipe put there block.
    Descriptor file(::openat(folder.get(), entry.c_str(),
                             O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        return error == ELOOP ? refused(OpenRefusal::kLink) : refused(OpenRefusal::kSystem, error);
    }
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) {
        return refused(OpenRefusal::kSystem, errno);
    }
    if (st.st_dev != before.st_dev || st.st_ino != before.st_ino || !S_ISREG(st.st_mode)) {
        return refused(OpenRefusal::kNotRegular); // replaced meanwhile
    }

    std::array<unsigned char, kDestroyPiece> block;
    DestroyOutcome outcome;
    for (int pass = 0; pass < kDestroyPasses; ++pass) {
        block.fill(static_cast<unsigned char>(pass + kFirstPassByte));
        // The length is taken anew each pass, as a pass runs to the file's end.
        if (::fstat(file.get(), &st) != 0) {
            return {DestroyResult::kPieceFailed, OpenRefusal::kNone, errno, pass};
        }
        const off_t size = st.st_size;
        for (off_t offset = 0; offset < size; offset += static_cast<off_t>(kDestroyPiece)) {
            const auto piece =
                static_cast<std::size_t>(std::min<off_t>(size - offset, kDestroyPiece));
            if (const int error = writePiece(file.get(), block.data(), piece, offset)) {
                return {DestroyResult::kPieceFailed, OpenRefusal::kNone, error, pass};
            }
        }
        // Without the flush the page cache would keep only the last pass.
        if (::fdatasync(file.get()) != 0) {
            return {DestroyResult::kPieceFailed, OpenRefusal::kNone, errno, pass};
        }
        outcome.passes = pass + 1;
        if (passDone) {
            passDone(pass);
        }
    }
    if (const int error = file.close()) {
        return {DestroyResult::kPieceFailed, OpenRefusal::kNone, error, outcome.passes};
    }
    // Only the file overwritten here is removed: whatever stands under its
    // name now (another file put there meanwhile) stays. The look comes
    // right before the removal, which can only go by name.
    struct stat now {};
    if (::fstatat(folder.get(), entry.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        outcome.result = DestroyResult::kNotDeleted;
        outcome.error = errno;
    } else if (now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
        outcome.result = DestroyResult::kNameReplaced;
    } else if (::unlinkat(folder.get(), entry.c_str(), 0) != 0) {
        outcome.result = DestroyResult::kNotDeleted;
        outcome.error = errno;
    }
    return outcome;
}

std::string destroyMessage(const DestroyOutcome& outcome, const std::string& name) {
    switch (outcome.result) {
    case DestroyResult::kDestroyed:
        return {};
    case DestroyResult::kPieceFailed:
        return kTextPieceFailed;
    case DestroyResult::kNotDeleted:
        return kTextNotDeleted;
    case DestroyResult::kNameReplaced:
        return "Die Datei " + name +
               " wurde nicht gelöscht, weil unter ihrem Namen inzwischen eine andere Datei steht.";
    case DestroyResult::kCannotOpen:
        break;
    }
    const std::string start = "Die Datei " + name + " kann nicht zerstört werden, ";
    switch (outcome.reason) {
    case OpenRefusal::kLink:
        return start + "weil sie eine symbolische Verknüpfung ist.";
    case OpenRefusal::kNotRegular:
        return start + "weil sie keine gewöhnliche Datei ist.";
    case OpenRefusal::kWriteProtected:
        return start + "weil sie schreibgeschützt ist.";
    case OpenRefusal::kNone:
    case OpenRefusal::kSystem:
        break;
    }
    switch (outcome.error) {
    case ENOENT:
    case ENOTDIR:
        return start + "weil sie nicht vorhanden ist.";
    case EACCES:
    case EPERM:
        return start + "weil Sie keine Schreibrechte für sie haben.";
    case EROFS:
        return start + "weil sie auf einem schreibgeschützten Datenträger liegt.";
    case ETXTBSY:
    case EBUSY:
        return start + "weil sie gerade benutzt wird.";
    default:
        return "Die Datei " + name + " konnte nicht geöffnet werden (Systemfehler " +
               std::to_string(outcome.error) + ": " + std::strerror(outcome.error) + ").";
    }
}

} // namespace bildax::filetools
