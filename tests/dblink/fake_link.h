// Recording doubles for the database link's logic: a client link that
// keeps every call and every sent request, and the two hosts, which keep
// every call in order with the lock state at that moment.
#pragma once

#include "dblink/search_link_host.h"
#include "dblink/viewer_link_host.h"
#include "platform/dde/client_link.h"

#include <functional>
#include <string>
#include <vector>

namespace bildax::test {

// Plays the link without a bus. calls logs attempts in order, while sent holds only the lines that
// went out over an open link, so a test can tell a refused execute from a delivered one.
class FakeClientLink : public dde::ClientLink {
public:
    void setProgram(std::string path) override {
        program_ = std::move(path);
        // Reads the member, because path has been moved from by now.
        calls.push_back("program:" + program_);
    }
    const std::string& program() const override { return program_; }
    void setLink(std::string_view service, std::string_view topic) override {
        // Setting a link drops an open one, so executeLines() fails until openLink() is called
        // again.
        open_ = false;
        calls.push_back("set:" + std::string(service) + "/" + std::string(topic));
    }
    bool openLink() override {
        // Read at every call, so a test can turn the server off and on between two opens.
        open_ = serverAnswers;
        calls.push_back("open");
        return open_;
    }
    bool executeLines(const std::vector<std::string>& lines) override {
        // Logged before the check: on a closed link calls gains "execute" but sent stays as it
        // was.
        calls.emplace_back("execute");
        if (!open_) {
            return false;
        }
        sent.push_back(lines);
        return true;
    }
    void closeLink() override {
        open_ = false;
        calls.emplace_back("close");
    }
    bool isOpen() const override { return open_; }

    bool serverAnswers = true;
    std::vector<std::string> calls;
    std::vector<std::vector<std::string>> sent;

private:
    std::string program_;
    bool open_ = false;
};

class FakeViewerHost : public dblink::ViewerLinkHost {
public:
    std::string fotekPfad() const override { return pfad; }
    std::string aktDateiname() const override { return datei; }
    void message(std::string_view text) override {
        log("message:" + std::string(text));
        if (onMessage) {
            onMessage();
        }
    }
    void sperre_alles() override {
        ++locks;
        locked = true;
        log("lock");
    }
    void gib_frei() override {
        locked = false;
        log("unlock");
    }
    void openForUser(const std::string& name, bool gesperrt) override {
        log(std::string(gesperrt ? "open-locked:" : "open:") + name);
    }
    void showMotivInfo(const dblink::MotivInfo& info) override {
        shown.push_back(info);
        log(locked ? "info(locked)" : "info");
        if (onInfo) {
            onInfo();
        }
    }
    std::string pickFromSearch() override {
        log("search");
        return picked;
    }

    std::string pfad = "/opt/fotek/fotek";
    std::string datei;
    std::string picked;
    // Run while the information dialog or the message box is shown.
    std::function<void()> onInfo;
    std::function<void()> onMessage;

    std::vector<std::string> events;
    std::vector<dblink::MotivInfo> shown;
    int locks = 0;
    bool locked = false;

private:
    void log(std::string event) { events.push_back(std::move(event)); }
};

class FakeSearchHost : public dblink::SearchLinkHost {
public:
    bool askYesNo(std::string_view text) override {
        events.push_back("ask:" + std::string(text));
        return answerYes;
    }
    void message(std::string_view text) override {
        events.push_back("message:" + std::string(text));
        if (onMessage) {
            onMessage();
        }
    }
    void clearHitsAndPreview() override {
        hits.clear();
        preview.clear();
        events.emplace_back("clear");
    }
    void setHits(const std::vector<std::string>& newHits) override {
        hits = newHits;
        events.emplace_back("hits");
    }
    void loadPreview(const std::string& name, dblink::Vorschauart art) override {
        events.push_back("preview:" + name + ":" + std::to_string(static_cast<int>(art)));
        preview = name;
    }

    bool answerYes = true;
    // Runs while the message box is shown.
    std::function<void()> onMessage;
    std::vector<std::string> events;
    std::vector<std::string> hits;
    std::string preview;
};

} // namespace bildax::test
