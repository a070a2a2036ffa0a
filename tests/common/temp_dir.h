// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace bildax::test {

class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The name joins suite, test and process id: test B of suite A in process 4711 gets
        // bildax-A-B-4711. Two objects alive in the same test would share this path, so use one at
        // a time.
        std::string name = "bildax-";
        name += info ? std::string(info->test_suite_name()) + "-" + info->name() : "test";
        // Names of parameterized tests contain slashes, which would otherwise split the name into
        // nested folders.
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        name += "-" + std::to_string(::getpid());
        path_ = std::filesystem::temp_directory_path() / name;
        // Process ids are reused, so an earlier run that was killed may have left a folder of this
        // name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The overload with an error code reports failures without throwing; an exception leaving
        // a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Number of entries in the folder.
    std::size_t count() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace bildax::test
