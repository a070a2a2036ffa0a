// Destroying a file: its bytes are overwritten in 100 passes, each with a
// byte value of its own and each flushed to the disk, before it is deleted,
// so that its old content cannot be brought back.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace bildax::filetools {

inline constexpr int kDestroyPasses = 100;
// Pass p writes the byte p + kFirstPassByte: 27 (0x1B) first, 126 (0x7E) last.
inline constexpr int kFirstPassByte = 27;
// The file is written in pieces of this many bytes, so any size needs no
// more memory.
inline constexpr std::size_t kDestroyPiece = 8192;

// Told after each pass (0 to 99) has reached the disk.
using PassDone = std::function<void(int pass)>;

enum class DestroyResult {
    kDestroyed,   // every pass made and flushed, the file deleted
    kCannotOpen,  // nothing was written; `reason` and `error` say why
    kPieceFailed, // a piece could not be written or a pass not flushed; not deleted
    kNotDeleted,  // overwritten 100 times, but the name could not be removed
    // Overwritten 100 times, but the name now names another file (put there
    // meanwhile), which is kept.
    kNameReplaced,
};

// Why a file could not be opened for the destroy.
enum class OpenRefusal {
    kNone,
    kLink,           // a symbolic link: never followed
    kNotRegular,     // a folder, device, pipe or socket
    kWriteProtected, // no write right for the user (file_rights.h)
    kSystem,         // the system refused; `error` holds its errno
};

struct DestroyOutcome {
    DestroyResult result = DestroyResult::kDestroyed;
    OpenRefusal reason = OpenRefusal::kNone;
    int error = 0;  // errno of what failed, 0 when none applies
    int passes = 0; // passes made and flushed
};

// Destroys the regular file `name`: opens it once (without following a
// link, relative to a descriptor of its folder), writes each pass's byte
// over its whole length in kDestroyPiece pieces, flushes the pass with
// fdatasync, tells `passDone`, and after the last pass deletes the name,
// but only while it still names the file overwritten (same device and
// inode); otherwise kNameReplaced and nothing is removed. The file's length
// never changes. A file that cannot be opened is left alone; after a failed
// piece or flush no further pass is made and the file stays. `passDone` may
// be empty.
DestroyOutcome zerstoere_Datei(const std::filesystem::path& name, const PassDone& passDone);

// The German message for a failed destroy of the file `name` (empty for
// kDestroyed): for kCannotOpen and kNameReplaced a sentence naming the file
// and why.
std::string destroyMessage(const DestroyOutcome& outcome, const std::string& name);

// The texts the dialogs show.
inline constexpr const char* kTextPieceFailed = "Fehler beim Zerstören der Datei";
inline constexpr const char* kTextNotDeleted = "Datei konnte nicht gelöscht werden !!";

} // namespace bildax::filetools
