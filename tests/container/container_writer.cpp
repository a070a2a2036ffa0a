/*
 * Builds container bytes in memory for the reader's tests. makeContainer enciphers the content
 * first, then lines up the header fields and appends the payload; a number that is not given is
 * worked out from the real data, so a test can falsify one field and keep the rest consistent. The
 * text fields and the payload go through the same cipher component that the reader uses, each
 * under its own key.
 */
#include "container/container_writer.h"

#include "container/cipher/blowunit.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace bildax::test {

namespace {

// ECB enciphering through the component's buffer operation, in pieces of
// the work buffer; the last piece is padded with zero bytes.
std::string encipherEcb(std::string_view plain, const std::string& key) {
    TBlowFish bf;
    bf.CipherMode = ECBMode;
    bf.Key = key;
    bf.InputType = SourceString;
    bf.DecryptSource(false); // prepares the tables only
    std::string out;
    for (std::size_t pos = 0; pos < plain.size(); pos += TCrypto::WorkSize) {
        const std::string_view piece = plain.substr(pos, TCrypto::WorkSize);
        std::copy(piece.begin(), piece.end(), bf.WorkBuffer.begin());
        bf.InputLength = static_cast<std::uint16_t>(piece.size());
        std::string block(TCrypto::WorkSize, '\0');
        bf.OutputPointer = block.data();
        bf.EncryptBuffer();
        // InputLength is read again after the call because enciphering rounds it up to whole
        // blocks: a last piece of 13 bytes yields 16. Empty input never enters the loop and gives
        // an empty result.
        out.append(block, 0, bf.InputLength);
    }
    return out;
}

std::string textField(const std::string& text, const std::string& key) {
    if (text.size() > 255) {
        throw std::invalid_argument("text field too long");
    }
    std::string plain = text;
    // 256 bytes are 32 whole blocks, but the field stores 255, so the last block is incomplete and
    // characters from position 248 on cannot be recovered.
    plain.resize(256, '\0');
    return encipherEcb(plain, key).substr(0, 255);
}

std::string numberField(const std::string& text) {
    if (text.size() > 16) {
        throw std::invalid_argument("number field too long");
    }
    std::string field = text;
    field.resize(16, ' ');
    return field;
}

} // namespace

std::string crcText(std::string_view data) {
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    // Values from 2147483648 up come out negative: 3904355907, the CRC-32 of "a", becomes
    // -390611389.
    return std::to_string(static_cast<std::int32_t>(crc));
}

std::string makeContainer(const ContainerFields& fields) {
    const std::string payload = encipherEcb(fields.content, fields.password);
    std::string container = fields.magic + fields.method;
    container += textField(fields.comment, fields.commentKey);
    container += textField(fields.storedName, fields.nameKey);
    container += numberField(fields.crc2Text.value_or(crcText(payload)));
    container += numberField(fields.crc1Text.value_or(crcText(fields.content)));
    container += numberField(fields.sizeText.value_or(std::to_string(fields.content.size())));
    // The sum is checked only for a magic of 10 bytes and a method of 1, so a test may still pass
    // other lengths on purpose.
    if (container.size() != 569 && fields.magic.size() == 10 && fields.method.size() == 1) {
        throw std::logic_error("header is not 569 bytes");
    }
    return container + payload;
}

} // namespace bildax::test
