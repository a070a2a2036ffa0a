/*
 * Runs a subclass's block cipher over data in WorkBuffer, block by block, in the chosen chaining
 * mode. DecryptSource checks its arguments, prepares the key tables and the chaining register, and
 * then feeds WorkBuffer either once from memory or piece by piece from a file. The mode methods
 * carry each block through BlockBuffer and write to OutputPointer, which may be WorkBuffer itself.
 * IVRegister holds the chaining state between calls, so consecutive pieces continue one stream
 * until the cipher is prepared again.
 */
#include "container/cipher/cryptcon.h"

#include "container/cipher/posix_file.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string.h> // explicit_bzero

namespace bildax {

namespace {

// Copies one block; the common block of 8 bytes as one fixed-size move.
inline void copyBlock(std::uint8_t* to, const std::uint8_t* from, std::size_t blockSize) {
    if (blockSize == 8) {
        std::memcpy(to, from, 8);
    } else {
        std::memcpy(to, from, blockSize);
    }
}

} // namespace

WriteOnlyKey& WriteOnlyKey::operator=(std::string_view text) {
    // Must come before assign, which may move to new memory and free the old characters.
    overwrite();
    text_.assign(text);
    return *this;
}

WriteOnlyKey::~WriteOnlyKey() { overwrite(); }

void WriteOnlyKey::overwrite() noexcept {
    // explicit_bzero is never optimised away, unlike a plain memset on memory
    // that is freed afterwards.
    explicit_bzero(text_.data(), text_.size());
}

void WriteOnlyKey::clear() noexcept {
    // Must come first: once the length is 0, overwrite would have nothing to cover.
    overwrite();
    text_.clear();
}

TCrypto::TCrypto(std::uint8_t blockSize) : BlockSize(blockSize) {
    // The padding of ECB and CBC must end inside the work buffer, and a block
    // must fit into BlockBuffer.
    if (blockSize == 0 || blockSize > 64 || (blockSize & (blockSize - 1)) != 0) {
        throw std::invalid_argument("block size must be a power of two from 1 to 64");
    }
}

TCrypto::~TCrypto() { TCrypto::Wipe(); }

void TCrypto::Wipe() noexcept {
    Key.clear();
    explicit_bzero(WorkBuffer.data(), WorkBuffer.size());
    explicit_bzero(BlockBuffer.data(), BlockBuffer.size());
    // The register stays allocated, so IVRegisterBytes afterwards returns zero bytes rather than
    // an empty span.
    if (IVRegister) {
        explicit_bzero(IVRegister.get(), BlockSize);
    }
    InputPointer = nullptr;
    OutputPointer = nullptr;
    InputLength = 0;
}

std::span<const std::uint8_t> TCrypto::IVRegisterBytes() const {
    return {IVRegister.get(), IVRegister ? BlockSize : std::size_t{0}};
}

void TCrypto::DecryptSource(bool keyReady) {
    // These checks stand before PrepareCipher so that a refused call leaves the tables, the
    // register and WorkBuffer as they were.
    if (InputType == SourceByteArray) {
        if (InputLength > WorkSize) {
            throw std::length_error("InputLength is larger than the work buffer");
        }
        if (InputLength > 0 && (InputPointer == nullptr || OutputPointer == nullptr)) {
            throw std::invalid_argument("InputPointer or OutputPointer is not set");
        }
    }
    PrepareCipher(keyReady);
    switch (InputType) {
    case SourceFile:
        DecryptFile();
        break;
    case SourceByteArray:
        // With a length of 0 the pointers may be null, and memcpy must not be given a null pointer
        // even then. Since the input is copied first, it may overlap the output area. That area
        // must have room for the padded length: 13 bytes in ECB or CBC with blocks of 8 write 16.
        if (InputLength > 0) {
            std::memcpy(WorkBuffer.data(), InputPointer, InputLength);
        }
        DecryptBuffer();
        break;
    case SourceString:
        break;
    }
}

// With keyReady the tables and the register stay as the last call left them, so data can be
// continued in the middle of a chain. ECB has no chaining and needs no register.
void TCrypto::PrepareCipher(bool keyReady) {
    if (keyReady) {
        return;
    }
    InitKey();
    if (CipherMode == CBCMode || CipherMode == CFBMode) {
        SetupIV();
    }
}

void TCrypto::SetupIV() {
    // The drawn vector stays in IVector, where the caller can read it.
    if (IVector.empty()) {
        MakeRandomIVector();
    }
    if (!IVRegister) {
        IVRegister = std::make_unique<std::uint8_t[]>(BlockSize);
    }
    // A vector shorter than a block is filled up with zero bytes.
    std::memset(IVRegister.get(), 0, BlockSize);
    // Of a vector longer than a block only the first BlockSize bytes count.
    std::memcpy(IVRegister.get(), IVector.data(), std::min<std::size_t>(IVector.size(), BlockSize));
}

void TCrypto::MakeRandomIVector() {
    std::random_device source;
    std::uniform_int_distribution<int> pick(0, 92);
    IVector.clear();
    for (std::size_t i = 0; i < BlockSize; ++i) {
        IVector.push_back(static_cast<char>(33 + pick(source))); // "!" to "}"
    }
}

void TCrypto::DecryptFiles(PosixFile& input, PosixFile& output, bool keyReady) {
    PrepareCipher(keyReady);
    DecryptPieces(input, output);
}

void TCrypto::DecryptFile() {
    // The input is opened first, so a missing input throws before the output file is created or
    // emptied.
    PosixFile input = PosixFile::openRead(InputFilePath);
    PosixFile output = PosixFile::createTruncate(OutputFilePath);
    DecryptPieces(input, output);
    // Closed explicitly because close reports an error by throwing, while the destructor ignores
    // it. If an exception leaves earlier, the destructors close both files.
    output.close();
    input.close();
}

void TCrypto::DecryptPieces(PosixFile& input, PosixFile& output) {
    for (;;) {
        const std::size_t count = input.readFully(WorkBuffer.data(), WorkSize);
        // A short count marks the end. A file of 8192 bytes therefore takes a third pass with
        // length 0, which writes nothing. Only the last piece can need padding: in ECB or CBC with
        // blocks of 8, 10001 bytes end in a piece of 1809, padded to 1816.
        const bool last = count != WorkSize;
        InputLength = static_cast<std::uint16_t>(count);
        // Both pointers remain on WorkBuffer after the loop, so a caller must set its own again
        // before a SourceByteArray call.
        InputPointer = WorkBuffer.data();
        OutputPointer = WorkBuffer.data();
        DecryptBuffer();
        // InputLength is read again here, since DecryptBuffer may have raised it to the padded
        // length.
        output.writeAll(WorkBuffer.data(), InputLength);
        if (last) {
            break;
        }
    }
}

// InputPointer is not checked, because the buffer operations read WorkBuffer. With length 0 the
// mode loops do not run, so neither pointer nor register is needed.
void TCrypto::checkBufferCall() const {
    if (InputLength > WorkSize) {
        throw std::length_error("InputLength is larger than the work buffer");
    }
    if (InputLength > 0 && OutputPointer == nullptr) {
        throw std::invalid_argument("OutputPointer is not set");
    }
    if (InputLength > 0 && CipherMode != ECBMode && !IVRegister) {
        throw std::logic_error("the chaining register has not been prepared");
    }
}

void TCrypto::EncryptBuffer() {
    checkBufferCall();
    switch (CipherMode) {
    case ECBMode:
        EncryptECB();
        break;
    case CBCMode:
        EncryptCBC();
        break;
    case CFBMode:
        EncryptCFB();
        break;
    }
}

void TCrypto::DecryptBuffer() {
    checkBufferCall();
    switch (CipherMode) {
    case ECBMode:
        DecryptECB();
        break;
    case CBCMode:
        DecryptCBC();
        break;
    case CFBMode:
        DecryptCFB();
        break;
    }
}

// Relies on checkBufferCall having limited InputLength to WorkSize. Deciphering does not remove
// the zero bytes again.
void TCrypto::padToBlock() {
    while (InputLength % BlockSize != 0) {
        WorkBuffer[InputLength] = 0;
        ++InputLength;
    }
}

void TCrypto::EncryptECB() {
    padToBlock();
    const std::size_t bs = BlockSize;
    const std::size_t length = InputLength;
    std::uint8_t* out = output();
    for (std::size_t o = 0; o < length; o += bs) {
        copyBlock(BlockBuffer.data(), WorkBuffer.data() + o, bs);
        EncipherBlock();
        copyBlock(out + o, BlockBuffer.data(), bs);
    }
}

void TCrypto::DecryptECB() {
    padToBlock();
    const std::size_t bs = BlockSize;
    const std::size_t length = InputLength;
    std::uint8_t* out = output();
    for (std::size_t o = 0; o < length; o += bs) {
        copyBlock(BlockBuffer.data(), WorkBuffer.data() + o, bs);
        DecipherBlock();
        copyBlock(out + o, BlockBuffer.data(), bs);
    }
}

void TCrypto::EncryptCBC() {
    padToBlock();
    const std::size_t bs = BlockSize;
    const std::size_t length = InputLength;
    std::uint8_t* out = output();
    std::uint8_t* reg = IVRegister.get();
    for (std::size_t o = 0; o < length; o += bs) {
        copyBlock(BlockBuffer.data(), WorkBuffer.data() + o, bs);
        for (std::size_t i = 0; i < bs; ++i) {
            BlockBuffer[i] ^= reg[i];
        }
        EncipherBlock();
        // The ciphertext just made is xored into the next block, and it stays in the register for
        // the next call.
        copyBlock(reg, BlockBuffer.data(), bs);
        copyBlock(out + o, BlockBuffer.data(), bs);
    }
}

void TCrypto::DecryptCBC() {
    padToBlock();
    const std::size_t bs = BlockSize;
    const std::size_t length = InputLength;
    std::uint8_t* out = output();
    std::uint8_t* reg = IVRegister.get();
    for (std::size_t o = 0; o < length; o += bs) {
        copyBlock(BlockBuffer.data(), WorkBuffer.data() + o, bs);
        DecipherBlock();
        for (std::size_t i = 0; i < bs; ++i) {
            BlockBuffer[i] ^= reg[i];
        }
        // The ciphertext is taken before the output is written: both may be
        // the same area.
        copyBlock(reg, WorkBuffer.data() + o, bs);
        copyBlock(out + o, BlockBuffer.data(), bs);
    }
}

// Keeps the last BlockSize ciphertext bytes in the register. With blocks of 8 and n = 3, bytes 3
// to 7 move to 0 to 4 and the new ones fill 5 to 7. The ranges overlap, hence memmove.
void TCrypto::ShiftInRegister(std::size_t n, const std::uint8_t* source) {
    std::uint8_t* reg = IVRegister.get();
    std::memmove(reg, reg + n, BlockSize - n);
    std::memcpy(reg + BlockSize - n, source, n);
}

void TCrypto::EncryptCFB() {
    std::uint8_t* reg = IVRegister.get();
    std::size_t pos = 0;
    // No padding here: 13 bytes with blocks of 8 are taken as 8 and 5, and 13 are written. Each
    // chunk starts on a fresh enciphered register, so a stream split between calls at other than
    // whole blocks must be deciphered with the same splits.
    std::size_t chunk = std::min<std::size_t>(InputLength, BlockSize);
    while (chunk > 0) {
        std::memcpy(BlockBuffer.data(), reg, BlockSize);
        EncipherBlock();
        for (std::size_t i = 0; i < chunk; ++i) {
            output()[pos + i] = BlockBuffer[i] ^ WorkBuffer[pos + i];
        }
        if (chunk == BlockSize) {
            std::memcpy(reg, output() + pos, BlockSize);
        } else {
            ShiftInRegister(chunk, output() + pos);
        }
        pos += chunk;
        chunk = std::min<std::size_t>(InputLength - pos, BlockSize);
    }
}

void TCrypto::DecryptCFB() {
    std::uint8_t* reg = IVRegister.get();
    std::size_t pos = 0;
    std::size_t chunk = std::min<std::size_t>(InputLength, BlockSize);
    while (chunk > 0) {
        std::memcpy(BlockBuffer.data(), reg, BlockSize);
        // Deciphering also enciphers the register, because both directions need the same bytes to
        // xor with the data.
        EncipherBlock();
        // The register takes the ciphertext before the loop below writes, since the output may
        // replace it in WorkBuffer.
        if (chunk == BlockSize) {
            std::memcpy(reg, WorkBuffer.data() + pos, BlockSize);
        } else {
            ShiftInRegister(chunk, WorkBuffer.data() + pos);
        }
        for (std::size_t i = 0; i < chunk; ++i) {
            output()[pos + i] = BlockBuffer[i] ^ WorkBuffer[pos + i];
        }
        pos += chunk;
        chunk = std::min<std::size_t>(InputLength - pos, BlockSize);
    }
}

} // namespace bildax
