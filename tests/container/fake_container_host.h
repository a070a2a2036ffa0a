// A ContainerHost that records what the reader does: status texts, message
// boxes, the lock, and each file handed to the open road with the contents
// the road reads at that moment.
#pragma once

#include "container/container_host.h"
#include "support/temp_dir.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bildax::test {

class FakeContainerHost : public ContainerHost {
public:
    struct Opened {
        std::filesystem::path name;     // what the road dispatches by and shows
        std::filesystem::path contents; // what it reads
        std::string content;
        bool lockedWhileOpen = false;
    };

    explicit FakeContainerHost(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void setStatusbar(std::string_view text) override {
        statuses.emplace_back(text);
        events.push_back("status:" + std::string(text));
        if (onStatus) {
            onStatus(std::string(text));
        }
    }
    void messageBox(std::string_view text) override {
        messages.emplace_back(text);
        events.push_back("message:" + std::string(text));
    }
    std::string passwortAbfrage() override {
        ++prompts;
        events.emplace_back("prompt");
        return password;
    }
    void sperre_alles() override {
        ++locks;
        locked = true;
        events.emplace_back("lock");
    }
    void gib_frei() override {
        ++unlocks;
        locked = false;
        events.emplace_back("unlock");
    }
    void spiele_Datei(const std::filesystem::path& name,
                      const std::filesystem::path& contents) override {
        events.push_back("open:" + name.filename().string());
        if (onHandedOver) {
            onHandedOver(name);
        }
        opened.push_back({name, contents, readFile(contents), locked});
        if (onOpen) {
            onOpen(name, contents);
        }
    }
    std::filesystem::path programFolder() const override { return folder_; }
    std::string readSetting(std::string_view section, std::string_view key,
                            std::string_view defaultValue) const override {
        const auto found = settings.find(std::string(section) + "/" + std::string(key));
        return found == settings.end() ? std::string(defaultValue) : found->second;
    }

    std::string lastStatus() const { return statuses.empty() ? std::string() : statuses.back(); }

    std::string password = "passwort123";
    // "Section/key" -> value.
    std::map<std::string, std::string> settings;
    // Runs as the open road is handed a file, before it reads it.
    std::function<void(const std::filesystem::path& name)> onHandedOver;
    // Runs after the open road has read the file.
    std::function<void(const std::filesystem::path& name, const std::filesystem::path& contents)>
        onOpen;
    std::function<void(const std::string&)> onStatus;

    std::vector<std::string> statuses;
    std::vector<std::string> messages;
    std::vector<std::string> events;
    std::vector<Opened> opened;
    int prompts = 0;
    int locks = 0;
    int unlocks = 0;
    bool locked = false;

private:
    std::filesystem::path folder_;
};

} // namespace bildax::test
