#include "container/container_reader.h"

#include "common/ansi_text.h"
#include "common/path_names.h"
#include "container/cipher/crc32.h"
#include "container/cipher/posix_file.h"
#include "container/header_fields.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string.h> // explicit_bzero
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace bildax {

namespace fs = std::filesystem;

namespace {

// The header: magic and version, method, comment, file name, CRC 2, CRC 1,
// size; the payload follows.
constexpr std::string_view Magic = "BXCRYPT100";
constexpr char MethodBlowfish = 'B';
constexpr std::size_t TextFieldSize = 255;
constexpr std::size_t NumberFieldSize = 16;
constexpr std::size_t HeaderSize =
    Magic.size() + 1 + 2 * TextFieldSize + 3 * NumberFieldSize; // 569
// An enciphered text field is deciphered with one zero byte appended.
constexpr std::size_t CipherFieldSize = TextFieldSize + 1;
constexpr std::size_t StoredNameLimit = 240;
// Longest file name the file systems take, in bytes.
constexpr std::size_t NameMax = 255;

constexpr std::string_view ReadError = "Fehler beim Lesen !!";
constexpr std::string_view TempError = "Fehler bei Tempfile";
constexpr std::string_view TempErrorStatus = "Tempfile konnte nicht geschrieben werden..";
constexpr std::string_view DecipherError = "Fehler beim Entschlüsseln !!";
constexpr std::string_view DecipherErrorStatus = "Datei konnte nicht entschlüsselt werden..";
constexpr std::string_view SizeError = "Ungültige Dateigrösse !!";
constexpr std::string_view SizeErrorStatus = "Fehler beim Lesen (Dateigrösse)";
constexpr std::string_view CrcError = "CRC-Fehler bei Entschlüsselung";

// A text that is overwritten with zero bytes when it goes (the password).
struct Secret {
    explicit Secret(std::string value) : text(std::move(value)) {}
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    ~Secret() { explicit_bzero(text.data(), text.size()); }
    std::string text;
};

template <class F> class ScopeExit {
public:
    explicit ScopeExit(F f) : f_(std::move(f)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { f_(); }

private:
    F f_;
};

bool removeQuietly(const fs::path& file) {
    std::error_code ignored;
    return fs::remove(file, ignored);
}

// Who a file is: device and inode.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

// The file a name stands for, without following a symbolic link.
std::optional<FileId> idOfName(const fs::path& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) < 0) {
        return std::nullopt;
    }
    return FileId{info.st_dev, info.st_ino};
}

// A file this reading has created exclusively and keeps open: every write
// goes through the descriptor, so whatever is put under its name meanwhile
// (a symbolic link, another file) is never written, opened or removed.
struct MadeFile {
    static MadeFile create(const fs::path& name) {
        MadeFile made{name, PosixFile::createExclusive(name, 0600), {}};
        struct stat info {};
        if (::fstat(made.file.fd(), &info) < 0) {
            throw fs::filesystem_error("stat failed", name,
                                       std::error_code(errno, std::generic_category()));
        }
        made.id = FileId{info.st_dev, info.st_ino};
        return made;
    }

    // True while the name still stands for this file.
    bool stillNamed() const { return idOfName(name) == id; }

    // Removes the name when it still stands for this file; true when it did.
    bool remove() {
        const bool removed = stillNamed() && removeQuietly(name);
        file = PosixFile();
        return removed;
    }

    fs::path name;
    PosixFile file;
    FileId id;
};

// The files this reading has made; whatever is still held here when the
// reading ends is removed without a message.
struct MadeFiles {
    MadeFiles() = default;
    MadeFiles(const MadeFiles&) = delete;
    MadeFiles& operator=(const MadeFiles&) = delete;
    ~MadeFiles() {
        if (output) {
            output->remove();
        }
        if (temp) {
            temp->remove();
        }
    }
    std::optional<MadeFile> temp;
    std::optional<MadeFile> output;
};

enum class NameState { Free, Taken, Unknown };

// A name is taken when anything stands there, a dangling symbolic link
// included; Unknown when its state cannot be told.
NameState nameState(const fs::path& file) {
    std::error_code error;
    const auto status = fs::symlink_status(file, error);
    if (status.type() == fs::file_type::not_found) {
        return NameState::Free;
    }
    return error ? NameState::Unknown : NameState::Taken;
}

// Cuts a UTF-8 text to at most `limit` bytes without splitting a character.
std::string cutUtf8(std::string text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text;
}

// A name in the folder that does not exist yet and ends with the extension
// of `part` (the text from its last "."): the stem, "_" and a number, cut so
// that the name fits the file system. When the folder cannot be examined the
// first candidate is taken, and creating it reports the problem.
fs::path freshName(const fs::path& folder, const std::string& part, const fs::path& tempFile) {
    const auto dot = part.rfind('.');
    const std::string extension =
        dot == std::string::npos ? std::string() : cutUtf8(part.substr(dot), NameMax / 2);
    std::string stem = dot == std::string::npos ? part : part.substr(0, dot);
    if (stem.empty()) {
        stem = "blfsh";
    }
    fs::path candidate;
    for (unsigned n = 1; n <= 10000; ++n) {
        std::string suffix(1, '_');
        suffix += std::to_string(n);
        suffix += extension;
        candidate = folder / (cutUtf8(stem, NameMax - suffix.size()) + suffix);
        if (candidate == tempFile) {
            continue;
        }
        const NameState state = nameState(candidate);
        if (state == NameState::Free || state == NameState::Unknown) {
            break;
        }
    }
    return candidate;
}

} // namespace

std::string ContainerReader::Trim(std::string_view text) {
    text = text.substr(0, StoredNameLimit);
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

void ContainerReader::Decode_blow(const fs::path& containerName) {
    auto fail = [this](std::string_view message, std::string_view status) {
        host_.messageBox(message);
        host_.setStatusbar(status);
    };

    // 1. The password.
    host_.setStatusbar("Warte auf Passwort..");
    const Secret password(host_.passwortAbfrage());
    if (password.text.empty()) {
        return;
    }
    // The key bytes are the password's characters in the container's code
    // page; a password with characters outside it is used as typed.
    const Secret key(utf8ToCp1252(password.text).value_or(password.text));

    // 2. Lock the window; it is unlocked on every way out, and neither the
    // password nor what the cipher component made from it (key tables,
    // chaining register, work buffer) stays in the component.
    host_.sperre_alles();
    const ScopeExit unlock([this] {
        BlowFish1.Wipe();
        host_.gib_frei();
    });
    host_.setStatusbar("Starte Entschlüsselung..");

    // 3. The temporary file of an earlier reading goes.
    const fs::path folder = host_.programFolder();
    const fs::path tempFile = folder / ContainerTempFileName;
    removeQuietly(tempFile);
    MadeFiles made;

    // 4. The container.
    PosixFile container;
    try {
        container = PosixFile::openRead(containerName);
    } catch (const fs::filesystem_error&) {
        return fail(TempError, TempErrorStatus);
    }
    auto readExactly = [&container](void* buffer, std::size_t size) {
        std::error_code error;
        return container.readFully(buffer, size, error) == size && !error;
    };

    // 5. Magic and version.
    std::array<char, 10> magic{};
    if (!readExactly(magic.data(), magic.size())) {
        return fail(ReadError, "Fehler beim Lesen (Header)");
    }
    if (std::string_view(magic.data(), magic.size()) != Magic) {
        return fail("Keine BXCRYPT Datei !!", "Fehler beim Lesen (Version)");
    }
    host_.setStatusbar("Richtiger Dateityp erkannt..");

    // 6. Method.
    char method = 0;
    if (!readExactly(&method, 1)) {
        return fail(ReadError, "Fehler beim Lesen (Typ)");
    }
    if (method != MethodBlowfish) {
        return fail("Falsches Verfahren !!", "Falsches Verfahren...");
    }
    host_.setStatusbar("Blowfish erkannt..");

    // 7. and 8. Comment and file name, each deciphered as 256 bytes (the
    // stored 255 and a zero byte).
    auto decipherField = [this](const std::array<std::uint8_t, CipherFieldSize>& field,
                                const std::string& fieldKey) {
        std::array<std::uint8_t, CipherFieldSize> plain{};
        BlowFish1.InputType = SourceByteArray;
        BlowFish1.InputLength = CipherFieldSize;
        BlowFish1.InputPointer = field.data();
        BlowFish1.Key = fieldKey;
        BlowFish1.OutputPointer = plain.data();
        BlowFish1.DecryptSource(false);
        return plain;
    };
    std::array<std::uint8_t, CipherFieldSize> comment{};
    if (!readExactly(comment.data(), TextFieldSize)) {
        return fail(ReadError, "Fehler beim Lesen (Kommentar)");
    }
    decipherField(comment, host_.readSetting(ContainerSettingsSection, KommentarSchluesselKey,
                                             DefaultKommentarSchluessel));
    std::array<std::uint8_t, CipherFieldSize> nameField{};
    if (!readExactly(nameField.data(), TextFieldSize)) {
        return fail(ReadError, "Fehler beim Lesen (Dateiname)");
    }
    const auto plainName = decipherField(nameField, host_.readSetting(ContainerSettingsSection,
                                                                      DateinamenSchluesselKey,
                                                                      DefaultDateinamenSchluessel));

    // 9. The output file: the last part of the stored name, in the program
    // folder; a fresh name when that part is empty or already taken.
    std::string_view storedText(reinterpret_cast<const char*>(plainName.data()), plainName.size());
    storedText = storedText.substr(0, storedText.find('\0'));
    const std::string part = utf8OrCp1252(lastNameComponent(Trim(storedText)));
    fs::path outputFile;
    if (!part.empty() && part.size() <= NameMax) {
        outputFile = folder / part;
    }
    if (outputFile.empty() || outputFile == tempFile || nameState(outputFile) != NameState::Free) {
        outputFile = freshName(folder, part, tempFile);
    }
    host_.setStatusbar("Dateiname.." + outputFile.string());

    // 10. to 12. The number fields.
    auto readNumber = [&readExactly](std::string& text) -> std::optional<std::int32_t> {
        std::array<char, NumberFieldSize + 1> field{};
        if (!readExactly(field.data(), NumberFieldSize)) {
            return std::nullopt;
        }
        text = numberFieldText(std::string_view(field.data(), NumberFieldSize));
        return headerNumber(text);
    };
    std::string text;
    if (!readNumber(text)) {
        return fail(ReadError, "Fehler beim Lesen (CRC 2)");
    }
    const std::optional<std::int32_t> crc1 = readNumber(text);
    if (!crc1) {
        return fail(ReadError, "Fehler beim Lesen (CRC 1)");
    }
    host_.setStatusbar("CRC1 =" + text);
    const std::optional<std::int32_t> size = readNumber(text);
    if (!size) {
        return fail(ReadError, "Fehler beim Lesen (Dateigrösse)");
    }
    host_.setStatusbar("Dateigrösse =" + text);
    if (*size < 0) {
        return fail(SizeError, SizeErrorStatus);
    }

    // 13. and 14. The payload into the temporary file, which this reading
    // creates exclusively, never through a link planted under its name. The
    // payload comes through the descriptor the header came through: the
    // container is not opened again, so both are of the same file whatever
    // its name stands for meanwhile.
    try {
        made.temp = MadeFile::create(tempFile);
        container.seek(HeaderSize);
        std::vector<unsigned char> buffer(1 << 16);
        for (;;) {
            const std::size_t count = container.readFully(buffer.data(), buffer.size());
            made.temp->file.writeAll(buffer.data(), count);
            if (count < buffer.size()) {
                break;
            }
        }
        made.temp->file.seek(0);
    } catch (const fs::filesystem_error&) {
        return fail(TempError, TempErrorStatus);
    }
    container = PosixFile();

    // 15. Deciphering into the output file, created the same way; both files
    // are used through their descriptors only.
    std::uintmax_t deciphered = 0;
    try {
        made.output = MadeFile::create(outputFile);
        BlowFish1.Key = key.text;
        BlowFish1.DecryptFiles(made.temp->file, made.output->file, false);
        deciphered = made.output->file.size();
    } catch (const fs::filesystem_error&) {
        return fail(DecipherError, DecipherErrorStatus);
    }
    host_.setStatusbar("Datei entschlüsselt..");

    // A size beyond the deciphered data would lengthen the file.
    if (static_cast<std::uintmax_t>(*size) > deciphered) {
        return fail(SizeError, SizeErrorStatus);
    }

    // 17. The cut to the stored size.
    PosixFile& output = made.output->file;
    try {
        output.seek(static_cast<std::uint64_t>(*size));
    } catch (const fs::filesystem_error&) {
        return fail(ReadError, "Fehler beim Lesen (SEEK1)");
    }
    try {
        output.truncate(static_cast<std::uint64_t>(*size));
    } catch (const fs::filesystem_error&) {
        return fail(ReadError, "Fehler beim Lesen (TRUNCATE)");
    }

    // 16. The checksum of the enclosed file, taken after the cut: "CRC 1"
    // holds the CRC-32 of the file as it was put into the container.
    std::uint32_t checksum = 0;
    try {
        output.seek(0);
        checksum = FileCrc32(output);
    } catch (const fs::filesystem_error&) {
        return fail(DecipherError, DecipherErrorStatus);
    }

    // 18. The CRC check.
    if (checksum != static_cast<std::uint32_t>(*crc1)) {
        host_.messageBox(CrcError);
        host_.setStatusbar(CrcError);
        if (made.output->remove()) {
            host_.setStatusbar("Datei entfernt..");
        }
        made.output.reset();
        if (made.temp->remove()) {
            host_.setStatusbar("Tempfile entfernt..");
        }
        made.temp.reset();
        return;
    }
    host_.setStatusbar("CRC-Prüfung fehlerfrei...");

    // 19. The temporary file goes.
    if (made.temp->remove()) {
        host_.setStatusbar("Tempfile entfernt..");
    }
    made.temp.reset();

    // The open road dispatches by the name and shows it: only while the name
    // still stands for the file deciphered here.
    if (!made.output->stillNamed()) {
        return fail(DecipherError, DecipherErrorStatus);
    }

    // 20. The user's open road for the deciphered file (inside the lock). It
    // reads the file through the descriptor it was written through, so that
    // nothing put under its name after the look above is read.
    host_.spiele_Datei(outputFile, made.output->file.descriptorPath());

    // 21. The deciphered file goes.
    if (made.output->remove()) {
        host_.setStatusbar("Datei entfernt..");
    }
    made.output.reset();
    // 22. The unlock runs as the reading ends.
}

} // namespace bildax
