// The cipher's file loop on arbitrary input. The first byte picks the mode,
// the second the key length (0 to 70, so also out-of-range keys), then come
// the key bytes, 8 bytes of initialisation vector and the file. The output
// must have the documented length, and enciphering it again with the buffer
// operation must give back the (zero-padded) file.
#include "container/cipher/blowunit.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct WorkFolder {
    WorkFolder() {
        std::string pattern = (fs::temp_directory_path() / "bildax-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root = pattern;
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root;
};

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static WorkFolder work;
    if (size < 2) {
        return 0;
    }
    const auto mode = static_cast<bildax::TCipherMode>(data[0] % 3);
    const std::size_t keyLength = data[1] % 71;
    if (size < 2 + keyLength + 8) {
        return 0;
    }
    const std::string key(reinterpret_cast<const char*>(data + 2), keyLength);
    const std::string iv(reinterpret_cast<const char*>(data + 2 + keyLength), 8);
    const std::string file(reinterpret_cast<const char*>(data + 10 + keyLength),
                           size - 10 - keyLength);

    const fs::path input = work.root / "in";
    const fs::path output = work.root / "out";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    bildax::TBlowFish decipher;
    decipher.CipherMode = mode;
    decipher.IVector = iv;
    decipher.InputType = bildax::SourceFile;
    decipher.InputFilePath = input;
    decipher.OutputFilePath = output;
    decipher.Key = key;
    decipher.DecryptSource(false);

    std::ifstream in(output, std::ios::binary);
    const std::string plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string expected = file;
    if (mode != bildax::CFBMode) {
        expected.resize((file.size() + 7) / 8 * 8, '\0');
    }
    require(plain.size() == expected.size());

    bildax::TBlowFish encipher;
    encipher.CipherMode = mode;
    encipher.IVector = iv;
    encipher.Key = key;
    encipher.InputType = bildax::SourceString;
    encipher.DecryptSource(false);
    std::string again;
    std::string piece(bildax::TCrypto::WorkSize, '\0');
    for (std::size_t pos = 0; pos < plain.size(); pos += bildax::TCrypto::WorkSize) {
        const std::size_t n = std::min(plain.size() - pos, bildax::TCrypto::WorkSize);
        std::copy_n(plain.begin() + static_cast<std::ptrdiff_t>(pos), n,
                    encipher.WorkBuffer.begin());
        encipher.InputLength = static_cast<std::uint16_t>(n);
        encipher.OutputPointer = piece.data();
        encipher.EncryptBuffer();
        again.append(piece, 0, encipher.InputLength);
    }
    require(again == expected);
    return 0;
}
