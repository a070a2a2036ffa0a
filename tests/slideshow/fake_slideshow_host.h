// A SlideshowHost that records what the runner and the shows do, on a clock
// of its own: waitForEvents moves the clock on to the next scheduled event
// (a typed key, say) or to the end of the wait, so a ten-second wait costs
// nothing. Header-only and free of Qt and GoogleTest, for the fuzz targets too.
#pragma once

#include "common/text_utils.h"
#include "slideshow/slideshow_host.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bildax::slideshow::test {

class FakeSlideshowHost : public SlideshowHost {
public:
    struct Opened {
        std::string name;
        int effect = 0;    // the effect the picture was shown with
        bool user = false; // on the user's road
        bool lockedWhileOpen = false;
    };

    explicit FakeSlideshowHost(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}

    // ---- Pictures
    void zeige_Datei(const std::string& name, bool keepEffect) override {
        if (!keepEffect) {
            effect_ =
                roadEffects.empty() ? roadEffect : roadEffects[opened.size() % roadEffects.size()];
        }
        opened.push_back({name, effect_, false, locked});
        events.push_back("show:" + name);
        shown = true;
        if (onOpen) {
            onOpen(name);
        }
    }
    void spiele_Datei(const std::string& name) override {
        opened.push_back({name, effect_, true, locked});
        events.push_back("open:" + name);
        shown = true;
        if (onOpen) {
            onOpen(name);
        }
    }
    void leere_Anzeige() override {
        events.emplace_back("clear");
        shown = false;
    }
    int effect() const override { return effect_; }
    void setEffect(int effect) override {
        effect_ = effect;
        events.push_back("effect:" + std::to_string(effect));
    }

    // ---- Time and the stop request
    std::int64_t nowMs() const override { return now; }
    void waitForEvents(std::int64_t untilMs) override {
        ++eventWaits;
        if (!scheduled.empty() && scheduled.begin()->first <= untilMs) {
            auto next = scheduled.begin();
            now = std::max(now, next->first);
            const auto action = next->second;
            scheduled.erase(next);
            action();
            return;
        }
        now = std::max(now, untilMs);
    }
    bool stopRequested() const override { return abbruchTaste != 0; }
    void clearStopRequest() override { abbruchTaste = 0; }

    // A key typed at clock time t (ms); it arrives while events are processed.
    void typeKeyAt(std::int64_t t, char key = 'x') {
        scheduled.emplace(t, [this, key] { abbruchTaste = key; });
    }

    // ---- The window
    void setDocksVisible(bool visible) override {
        docksVisible = visible;
        events.push_back(visible ? "docks:on" : "docks:off");
    }
    bool docksHidden() const override { return !docksVisible; }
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
    void setStatusbar(std::string_view text) override { statuses.emplace_back(text); }
    void messageBox(std::string_view text) override {
        messages.emplace_back(text);
        events.push_back("message:" + std::string(text));
    }
    std::optional<std::filesystem::path> holeskripte() override { return chosenScript; }

    // ---- Files and settings
    std::string importExtensions() const override { return patterns; }
    std::filesystem::path programFolder() const override { return folder_; }
    bool setting(ShowSetting which) const override {
        const auto found = settings.find(which);
        return found == settings.end() || found->second;
    }
    std::int32_t warten() const override { return wartenSeconds; }
    int compareNames(std::string_view a, std::string_view b) const override {
        const std::string x = toUpperAscii(a);
        const std::string y = toUpperAscii(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }

    // Effect the quiet road chooses (or, when set, one per picture in turn).
    int roadEffect = 7;
    std::vector<int> roadEffects;
    std::function<void(const std::string&)> onOpen;
    std::optional<std::filesystem::path> chosenScript;
    std::string patterns = "*.BMP;*.DIB;*.JPG;*.JPEG;*.GIF;*.PNG";
    std::map<ShowSetting, bool> settings; // missing: true, as by default
    std::int32_t wartenSeconds = 1;

    std::int64_t now = 0;
    std::multimap<std::int64_t, std::function<void()>> scheduled;
    char abbruchTaste = 0;
    int eventWaits = 0;

    std::vector<Opened> opened;
    std::vector<std::string> events;
    std::vector<std::string> statuses;
    std::vector<std::string> messages;
    int locks = 0;
    int unlocks = 0;
    bool locked = false;
    bool docksVisible = true;
    bool shown = false;

private:
    int effect_ = 41;
    std::filesystem::path folder_;
};

} // namespace bildax::slideshow::test
