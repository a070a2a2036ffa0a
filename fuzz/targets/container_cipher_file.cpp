// The cipher's file loop on arbitrary input. The first byte picks the mode,
// the second the key length (0 to 70, so also out-of-range keys), then come
// the key bytes, 8 bytes of initialisation vector and the file. The output
// must have the documented length, and enciphering it again with the buffer
// operation must give back the (zero-padded) file.
#include "container/cipher/blowunit.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bildax::test::TempDir work("bildax-fuzz");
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

    const fs::path input = work / "in";
    const fs::path output = work / "out";
    bildax::test::writeFile(input, file);
    bildax::TBlowFish decipher;
    decipher.CipherMode = mode;
    decipher.IVector = iv;
    decipher.InputType = bildax::SourceFile;
    decipher.InputFilePath = input;
    decipher.OutputFilePath = output;
    decipher.Key = key;
    decipher.DecryptSource(false);

    const std::string plain = bildax::test::readFile(output);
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
