// The cipher-independent part of the cipher component: its properties, the
// work buffer, the three chaining modes and the file loop. The block cipher
// itself comes from a subclass (EncipherBlock, DecipherBlock, InitKey).
//
// The properties are plain members and setting one never triggers work. A
// caller sets InputType, the input (InputPointer and InputLength, or
// InputFilePath), Key and the output (OutputPointer or OutputFilePath), then
// calls DecryptSource(false).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace bildax {

enum TSourceType : std::uint8_t { SourceFile = 0, SourceByteArray = 1, SourceString = 2 };
enum TCipherMode : std::uint8_t { ECBMode = 0, CBCMode = 1, CFBMode = 2 };

class PosixFile;
class TCrypto;

// The key: it can be assigned but never read back. Its characters' 8-bit
// codes are the key bytes. A value that is replaced or dropped is overwritten
// with zero bytes first, so no copy of a key stays behind in freed memory.
class WriteOnlyKey {
public:
    WriteOnlyKey(const WriteOnlyKey&) = delete;
    WriteOnlyKey& operator=(const WriteOnlyKey&) = delete;
    WriteOnlyKey& operator=(std::string_view text);

private:
    friend class TCrypto;
    WriteOnlyKey() = default;
    ~WriteOnlyKey();
    // Overwrites every character with 0; the length stays.
    void overwrite() noexcept;
    void clear() noexcept;

    std::string text_;
};

class TCrypto {
public:
    // Bytes of WorkBuffer that the operations use; the buffer has one more.
    static constexpr std::size_t WorkSize = 4096;

    TCrypto(const TCrypto&) = delete;
    TCrypto& operator=(const TCrypto&) = delete;
    virtual ~TCrypto();

    // Properties.
    WriteOnlyKey Key;
    TSourceType InputType = SourceFile;
    std::filesystem::path InputFilePath;
    std::filesystem::path OutputFilePath;
    std::string InputString; // no operation reads it
    std::uint16_t InputLength = 0;
    TCipherMode CipherMode = ECBMode;
    std::string IVector;

    // The caller's bytes for SourceByteArray, and where the buffer operations
    // write their result (the file loop points it at WorkBuffer).
    const void* InputPointer = nullptr;
    void* OutputPointer = nullptr;

    std::array<std::uint8_t, WorkSize + 1> WorkBuffer{};
    std::array<std::uint8_t, 65> BlockBuffer{};
    const std::uint8_t BlockSize;

    // Deciphers what InputType names, after preparing the cipher (tables from
    // Key, and in CBC and CFB the register from IVector) unless keyReady.
    // SourceFile: InputFilePath into OutputFilePath in pieces of 4096 bytes;
    // file errors are thrown as std::filesystem::filesystem_error, and both
    // files are closed again. SourceByteArray: InputLength bytes from
    // InputPointer into OutputPointer; an InputLength above 4096 is refused
    // with std::length_error before anything changes. SourceString: nothing.
    void DecryptSource(bool keyReady);

    // The file loop of SourceFile on files the caller has opened: deciphers
    // `input` from its position to its end into `output` at its position,
    // after preparing the cipher unless keyReady. No name is opened, so the
    // files written are the ones the caller created. File errors are thrown
    // as std::filesystem::filesystem_error; both files stay open.
    void DecryptFiles(PosixFile& input, PosixFile& output, bool keyReady);

    // Encipher or decipher the first InputLength bytes of WorkBuffer into
    // OutputPointer. ECB and CBC pad with zero bytes to a whole block and
    // leave the padded length in InputLength.
    virtual void EncryptBuffer();
    virtual void DecryptBuffer();

    // Transform the first BlockSize bytes of BlockBuffer in place.
    virtual void EncipherBlock() = 0;
    virtual void DecipherBlock() = 0;
    // Builds the key tables from Key.
    virtual void InitKey() = 0;

    // The chaining register of CBC and CFB; empty until first needed.
    std::span<const std::uint8_t> IVRegisterBytes() const;

    // Ends the component's work without leaving secrets in memory: the key
    // is emptied, the work buffer, the block buffer and the chaining
    // register are overwritten with zero bytes, and InputPointer,
    // OutputPointer and InputLength are cleared. A subclass also wipes its
    // key tables. The next DecryptSource(false) prepares everything anew.
    virtual void Wipe() noexcept;

protected:
    // blockSize: a power of two from 1 to 64.
    explicit TCrypto(std::uint8_t blockSize);

    std::string_view keyText() const { return Key.text_; }
    void emptyKey() noexcept { Key.clear(); }

    void PrepareCipher(bool keyReady);
    void SetupIV();
    void MakeRandomIVector();
    void DecryptFile();
    void DecryptPieces(PosixFile& input, PosixFile& output);
    void ShiftInRegister(std::size_t n, const std::uint8_t* source);

    void EncryptECB();
    void DecryptECB();
    void EncryptCBC();
    void DecryptCBC();
    void EncryptCFB();
    void DecryptCFB();

private:
    void checkBufferCall() const;
    void padToBlock();
    std::uint8_t* output() const { return static_cast<std::uint8_t*>(OutputPointer); }

    std::unique_ptr<std::uint8_t[]> IVRegister;
};

} // namespace bildax
