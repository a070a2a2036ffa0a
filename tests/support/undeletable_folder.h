// A folder from which nothing can be deleted, for the tests of a refused
// deletion: without the write right for a user, immutable (where the file
// system allows it) for root, who may delete anywhere else.
#pragma once

#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bildax::test {

class UndeletableFolder {
public:
    explicit UndeletableFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        made_ = change(true);
    }
    ~UndeletableFolder() {
        if (made_) {
            change(false);
        }
    }
    UndeletableFolder(const UndeletableFolder&) = delete;
    UndeletableFolder& operator=(const UndeletableFolder&) = delete;

    // False when this file system cannot do it; the test is then skipped.
    bool made() const { return made_; }

private:
    bool change(bool fixed) const {
        if (::geteuid() != 0) {
            return ::chmod(folder_.c_str(), fixed ? 0500 : 0700) == 0;
        }
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = fixed ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path folder_;
    bool made_ = false;
};

} // namespace bildax::test
