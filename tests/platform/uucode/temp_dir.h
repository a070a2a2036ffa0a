// A fresh folder for a uudecoding test, removed with its contents.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

namespace bildax::uucode::test {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bildax-uucode-XXXXXX").string();
        // mkdtemp() replaces the six X in place, hence the writable string; if it fails, path_
        // stays empty.
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder while the other owner still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

} // namespace bildax::uucode::test
