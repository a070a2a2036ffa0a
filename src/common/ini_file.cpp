/*
 * Keeps an INI file as a list of its raw lines, each marked with what was found in it, so that
 * text an edit does not touch can be written back as it stood. No parsed contents are held between
 * calls: the object stores only the path, and each lookup or edit loads the file anew. Reads go
 * through loadDocument and findKey. Edits hand a lambda to modify, which reads, parses, changes,
 * serializes and writes. Lines are addressed by index, so an index found before a line is inserted
 * or erased must not be used after it.
 */
#include "common/ini_file.h"

#include "common/file_io.h"
#include "common/text_utils.h"

#include <charconv>
#include <optional>

namespace bildax {

namespace {

// One line of the file as it stands, with what the parser found in it.
struct Line {
    // Other covers blank lines, comments and lines that fit neither form; they are kept only for
    // writing back.
    enum class Kind { Other, Section, Key };
    std::string text;
    Kind kind = Kind::Other;
    std::string name;        // section or key name, trimmed
    std::size_t valueAt = 0; // Key: offset of the text after '='
};

struct Document {
    // The texts carry no line ends; parse strips them and serialize adds them again.
    std::vector<Line> lines;
    bool bom = false;  // the file began with a UTF-8 byte order mark
    bool crlf = false; // the file's first line ended in CR LF
};

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Returns a view into the caller's text, so that text must outlive the result; a text of blanks
// alone gives an empty view.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// The text is moved into the line before it is trimmed, because the trimmed view must point at the
// string that stays. The name is a copy, so the line can be moved afterwards.
Line classify(std::string text) {
    Line line;
    line.text = std::move(text);
    const std::string_view t = trim(line.text);
    if (t.empty() || t.front() == ';' || t.front() == '#') {
        return line;
    }
    if (t.front() == '[') {
        const auto close = t.find(']');
        // A '[' line without ']' stays Other, even when it holds a '='. Text after the first ']'
        // is kept in the line but does not count towards the name: "[ a ] x" is section "a".
        if (close != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            line.name = std::string(trim(t.substr(1, close - 1)));
        }
        return line;
    }
    // The first '=' divides the line, so "a=b=c" is key "a" with value "b=c". The search runs on
    // the untrimmed text because valueAt is an offset into it: "  a = 1" has its '=' at 4 and
    // valueAt 5.
    const auto eq = line.text.find('=');
    if (eq == std::string::npos) {
        return line;
    }
    const std::string_view key = trim(std::string_view(line.text).substr(0, eq));
    if (key.empty()) {
        return line;
    }
    line.kind = Line::Kind::Key;
    line.name = std::string(key);
    line.valueAt = eq + 1;
    return line;
}

Document parse(std::string_view bytes) {
    Document doc;
    if (bytes.starts_with(kBom)) {
        doc.bom = true;
        bytes.remove_prefix(kBom.size());
    }
    bool first = true;
    while (!bytes.empty()) {
        const auto nl = bytes.find('\n');
        std::string_view text = bytes.substr(0, nl);
        // Every CR before the line feed belongs to the line end: a value must
        // read the same before and after the file is written back with
        // its own line ends.
        bool cr = false;
        while (text.ends_with('\r')) {
            text.remove_suffix(1);
            cr = true;
        }
        // Only the first line decides; serialize then gives this one line end to the whole file.
        if (first && cr) {
            doc.crlf = true;
        }
        first = false;
        doc.lines.push_back(classify(std::string(text)));
        // Reached when the last line has no line feed. A file that ends in one leaves the loop
        // through the empty remainder instead, so no extra blank line is added.
        if (nl == std::string_view::npos) {
            break;
        }
        bytes.remove_prefix(nl + 1);
    }
    return doc;
}

std::string serialize(const Document& doc) {
    std::string out;
    if (doc.bom) {
        out += kBom;
    }
    const std::string_view eol = doc.crlf ? "\r\n" : "\n";
    for (const Line& line : doc.lines) {
        out += line.text;
        out += eol;
    }
    return out;
}

// A file that could not be read looks like an empty one here, which gives readers their defaults.
// Edits must not use this function, since they have to tell the two apart; see modify.
Document loadDocument(const std::filesystem::path& file) {
    const FileBytes loaded = readWholeFile(file);
    return loaded.bytes ? parse(*loaded.bytes) : Document{};
}

// Names and values must stay on their one line and keep the line's shape;
// a line break in a value would otherwise add keys or sections of its own.
bool fitsOnLine(std::string_view text) {
    // The length 3 is given explicitly because the set contains a NUL, at which a plain literal
    // would end.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Outer blanks are refused because classify trims names: a key written as " a" would be read back
// as "a" and not be found under the name given.
bool validName(std::string_view name, std::string_view forbidden) {
    return !trim(name).empty() && trim(name) == name && fitsOnLine(name) &&
           name.find_first_of(forbidden) == std::string_view::npos;
}

bool validSection(std::string_view section) { return validName(section, "]"); }

// A leading ';' or '#' would turn the line into a comment, a leading '[' into a section header.
// front() needs a non-empty key, so validName has to come first.
bool validKey(std::string_view key) {
    return validName(key, "=[") && key.front() != ';' && key.front() != '#';
}

// Index of the first line of every occurrence of the section, header included,
// and one past its last line.
struct Range {
    std::size_t header;
    std::size_t end;
};

// A range stays open, with its end at the line count, until the next header of whatever name
// closes it. For "[A]", "x=1", "[B]", "[a]", "y=2" the section "A" gives {0, 2} and {3, 5}.
std::vector<Range> sectionRanges(const Document& doc, std::string_view section) {
    std::vector<Range> ranges;
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const Line& line = doc.lines[i];
        if (line.kind != Line::Kind::Section) {
            continue;
        }
        if (!ranges.empty() && ranges.back().end == doc.lines.size()) {
            ranges.back().end = i;
        }
        if (equalsIgnoreCase(line.name, section)) {
            ranges.push_back({i, doc.lines.size()});
        }
    }
    return ranges;
}

// The line of the key: the first one in file order, also when the section
// appears more than once.
std::optional<std::size_t> findKey(const Document& doc, std::string_view section,
                                   std::string_view key) {
    // Keys in front of the first header lie in no range and are therefore never found.
    for (const Range& range : sectionRanges(doc, section)) {
        for (std::size_t i = range.header + 1; i < range.end; ++i) {
            const Line& line = doc.lines[i];
            if (line.kind == Line::Kind::Key && equalsIgnoreCase(line.name, key)) {
                return i;
            }
        }
    }
    return std::nullopt;
}

// A key with nothing after '=' gives an empty text, not nullopt, so the caller's default does not
// replace it.
std::optional<std::string> readValue(const std::filesystem::path& file, std::string_view section,
                                     std::string_view key) {
    const Document doc = loadDocument(file);
    const auto at = findKey(doc, section, key);
    if (!at) {
        return std::nullopt;
    }
    const Line& line = doc.lines[*at];
    return std::string(trim(std::string_view(line.text).substr(line.valueAt)));
}

// Applies a change to the file's current contents and writes the result back;
// an unchanged document is not written again.
template <typename Change> bool modify(const std::filesystem::path& file, Change change) {
    const FileBytes loaded = readWholeFile(file);
    // Stopping here keeps a file that exists but could not be read from being replaced by one that
    // holds just the new change.
    if (loaded.error) {
        return false;
    }
    Document doc = loaded.bytes ? parse(*loaded.bytes) : Document{};
    change(doc);
    const std::string bytes = serialize(doc);
    // Bytes are compared, not lines, so a change of line ends made by serialize also counts as a
    // difference.
    if (loaded.bytes && *loaded.bytes == bytes) {
        return true;
    }
    return writeFileAtomically(file, bytes);
}

// Expects text without outer blanks, as readValue delivers it. The number is read unsigned and its
// sign applied at the end, so that the whole negative range fits.
std::optional<std::int32_t> parseInteger(std::string_view text) {
    std::uint32_t magnitude = 0;
    bool negative = false;
    std::from_chars_result result{};
    const char* end = text.data() + text.size();
    // A bare "0x" is too short for this branch and fails below, where the decimal reader stops at
    // the 'x'. A sign before "0x" fails the same way.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Hexadecimal takes the full 32 bits: 0xFFFFFFFF is -1.
        result = std::from_chars(text.data() + 2, end, magnitude, 16);
        if (result.ec != std::errc() || result.ptr != end) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(magnitude);
    }
    // The sign is taken off by hand because std::from_chars accepts no '+', and no '-' for an
    // unsigned type.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    result = std::from_chars(text.data(), end, magnitude, 10);
    // The error code catches numbers beyond 32 bits, the end pointer trailing text such as "12a".
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    if (negative) {
        // One more than the positive limit is allowed: "-2147483648" has the magnitude 0x80000000,
        // and 0u minus that is 0x80000000 again, the smallest int32.
        if (magnitude > 0x80000000u) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(0u - magnitude);
    }
    if (magnitude > 0x7FFFFFFFu) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(magnitude);
}

} // namespace

IniFile::IniFile(std::filesystem::path file) : file_(std::move(file)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    auto value = readValue(file_, section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const {
    const auto value = readValue(file_, section, key);
    if (!value) {
        return defaultValue;
    }
    return parseInteger(*value).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // Words such as "true" are no integers and so give the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (!validSection(section) || !validKey(key) || !fitsOnLine(value)) {
        return false;
    }
    return modify(file_, [&](Document& doc) {
        // An existing key is changed in its own line; only a key that is not found leads to an
        // insertion below.
        if (const auto at = findKey(doc, section, key)) {
            Line& line = doc.lines[*at];
            // Keep the key as spelled in the file and the blanks after '='.
            std::size_t keep = line.valueAt;
            while (keep < line.text.size() && kBlanks.find(line.text[keep]) != std::string::npos) {
                ++keep;
            }
            // With no old value the blanks are not kept: "a=   " set to 5 becomes "a=5", whereas
            // "a = 1" becomes "a = 5".
            if (keep == line.text.size()) {
                keep = line.valueAt;
            }
            line.text.resize(keep);
            line.text += value;
            return;
        }
        Line fresh = classify(std::string(key) + "=" + std::string(value));
        const auto ranges = sectionRanges(doc, section);
        if (ranges.empty()) {
            // Sets a new section off with one blank line, unless the file is empty or already ends
            // in a blank line.
            if (!doc.lines.empty() && !trim(doc.lines.back().text).empty()) {
                doc.lines.push_back(Line{});
            }
            doc.lines.push_back(classify("[" + std::string(section) + "]"));
            doc.lines.push_back(std::move(fresh));
            return;
        }
        // After the section's last key, so that comments and blank lines that
        // lead into the next section stay in front of it.
        const Range& range = ranges.front();
        // Without a key in the section the new line goes directly below the header. If the section
        // occurs several times, the first occurrence takes it.
        std::size_t insertAt = range.header + 1;
        for (std::size_t i = range.header + 1; i < range.end; ++i) {
            if (doc.lines[i].kind == Line::Kind::Key) {
                insertAt = i + 1;
            }
        }
        doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                         std::move(fresh));
    });
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
    const Document doc = loadDocument(file_);
    std::vector<std::string> keys;
    for (const Range& range : sectionRanges(doc, section)) {
        for (std::size_t i = range.header + 1; i < range.end; ++i) {
            const Line& line = doc.lines[i];
            if (line.kind != Line::Kind::Key) {
                continue;
            }
            // A repeated key is listed once, in the spelling of its first occurrence, which is
            // also the one findKey reads.
            bool known = false;
            for (const std::string& k : keys) {
                known = known || equalsIgnoreCase(k, line.name);
            }
            if (!known) {
                keys.push_back(line.name);
            }
        }
    }
    return keys;
}

bool IniFile::SectionExists(std::string_view section) const {
    return !sectionRanges(loadDocument(file_), section).empty();
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    return findKey(loadDocument(file_), section, key).has_value();
}

bool IniFile::EraseSection(std::string_view section) {
    return modify(file_, [&](Document& doc) {
        const auto ranges = sectionRanges(doc, section);
        // Runs from the last range to the first, because erasing lines shifts the indexes of those
        // behind them.
        for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
            doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(it->header),
                            doc.lines.begin() + static_cast<std::ptrdiff_t>(it->end));
        }
    });
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    return modify(file_, [&](Document& doc) {
        // Loops until no occurrence is left; otherwise a later duplicate would take effect once
        // the first was gone. The search starts afresh each time because the indexes have moved.
        while (const auto at = findKey(doc, section, key)) {
            doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(*at));
        }
    });
}

} // namespace bildax
