// The container reader on arbitrary bytes as a container file. Whatever the
// input, the window ends unlocked and the program folder ends as it began
// (empty), and whatever is handed to the open road is a file inside it.
#include "container/container_host.h"
#include "container/container_reader.h"
#include "support/temp_dir.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

class QuietHost : public bildax::ContainerHost {
public:
    explicit QuietHost(fs::path folder) : folder_(std::move(folder)) {}
    void setStatusbar(std::string_view) override {}
    void messageBox(std::string_view) override {}
    std::string passwortAbfrage() override { return "passwort123"; }
    void sperre_alles() override {
        locked = true;
        ++locks;
    }
    void gib_frei() override {
        locked = false;
        ++unlocks;
    }
    void spiele_Datei(const fs::path& name, const fs::path& contents) override {
        if (name.parent_path() != folder_ || !fs::is_regular_file(fs::symlink_status(name)) ||
            !fs::equivalent(name, contents)) {
            std::abort();
        }
    }
    fs::path programFolder() const override { return folder_; }
    std::string readSetting(std::string_view, std::string_view,
                            std::string_view defaultValue) const override {
        return std::string(defaultValue);
    }

    bool locked = false;
    int locks = 0;
    int unlocks = 0;

private:
    fs::path folder_;
};

// The work folder, with the program folder inside it.
struct WorkFolder {
    WorkFolder() { fs::create_directory(program); }
    bildax::test::TempDir root{"bildax-fuzz"};
    fs::path program = root / "programm";
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static WorkFolder work;
    const fs::path container = work.root / "eingabe.bxy";
    bildax::test::writeFile(container, std::string_view(reinterpret_cast<const char*>(data), size));
    QuietHost host(work.program);
    bildax::ContainerReader reader(host);
    reader.Decode_blow(container);
    if (host.locked || host.locks != host.unlocks || !fs::is_empty(work.program)) {
        std::abort();
    }
    return 0;
}
