// Helpers for driving the cipher component in tests.
#pragma once

#include "container/cipher/blowunit.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bildax::test {

// "0123AB" -> the bytes 0x01 0x23 0xAB.
inline std::string fromHex(std::string_view hex) {
    auto nibble = [](char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        throw std::invalid_argument("not a hex digit");
    };
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
    }
    return bytes;
}

// Enciphers up to 4096 bytes with the component's buffer operation, after
// preparing it from its current Key, CipherMode and IVector (a SourceString
// decryption only prepares).
inline std::string encipherBuffer(TBlowFish& bf, std::string_view data) {
    bf.InputType = SourceString;
    bf.DecryptSource(false);
    std::copy(data.begin(), data.end(), bf.WorkBuffer.begin());
    bf.InputLength = static_cast<std::uint16_t>(data.size());
    std::string out(TCrypto::WorkSize, '\0');
    bf.OutputPointer = out.data();
    bf.EncryptBuffer();
    out.resize(bf.InputLength);
    return out;
}

// Deciphers up to 4096 bytes through DecryptSource with SourceByteArray.
inline std::string decipherBytes(TBlowFish& bf, std::string_view data) {
    bf.InputType = SourceByteArray;
    bf.InputPointer = data.data();
    bf.InputLength = static_cast<std::uint16_t>(data.size());
    std::string out(TCrypto::WorkSize, '\0');
    bf.OutputPointer = out.data();
    bf.DecryptSource(false);
    out.resize(bf.InputLength);
    return out;
}

// Whether nothing that a key leaves behind is in the component any more:
// key tables, work buffer, block buffer and chaining register all zero.
inline bool cipherWiped(const TBlowFish& bf) {
    auto zero = [](const auto& range) {
        return std::all_of(range.begin(), range.end(), [](auto v) { return v == 0; });
    };
    return zero(bf.PArrayWords()) && zero(bf.SBoxWords()) && zero(bf.WorkBuffer) &&
           zero(bf.BlockBuffer) && zero(bf.IVRegisterBytes());
}

} // namespace bildax::test
