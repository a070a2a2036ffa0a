/*
 * Checks how the access password is stored, asked for and changed, all around the one INI entry
 * Suchen in [DDE]. That entry can be absent, hold the marker for no password, be empty
 * (destroyed), or hold a plain password or a digest, and the gate and the options page must agree
 * on what each state means. The gate takes its state from the entry in setUp and then asks through
 * callbacks, which the tests script instead of showing a window. The options functions turn the
 * entry into a field text and write the changed field back. Each test works on an INI file in its
 * own temporary folder.
 */
#include "common/access_password.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <deque>

using namespace bildax;
using bildax::test::readFile;
using bildax::test::TempDir;
using bildax::test::writeFile;

namespace {

TEST(PasswordDigest, FormCannotBeAPlainValue) {
    const std::string digest = passwordDigest("Geheim");
    ASSERT_FALSE(digest.empty());
    EXPECT_GT(digest.size(), 255u); // earlier versions stored at most 255 characters
    EXPECT_TRUE(digest.starts_with("$argon2id$"));
    EXPECT_TRUE(isPasswordDigest(digest));
    EXPECT_EQ(digest.find_first_of("\r\n"), std::string::npos); // fits on an INI line

    // Every salt is new.
    EXPECT_NE(passwordDigest("Geheim"), digest);

    // Plain values of every length an earlier version could store, even ones
    // that look like a digest, are no digests.
    EXPECT_FALSE(isPasswordDigest(digest.substr(0, 255)));
    // The prefix has 10 characters, so 245 dots make 255, the longest plain value that could have
    // been stored. The right beginning alone must not make it a digest.
    EXPECT_FALSE(isPasswordDigest(std::string("$argon2id$") + std::string(245, '.')));
    EXPECT_FALSE(isPasswordDigest(""));
    EXPECT_FALSE(isPasswordDigest(kNoPasswordMarker));
}

TEST(PasswordDigest, VerifiesOnlyTheExactPassword) {
    const std::string digest = passwordDigest("Geheim!Ä");
    EXPECT_TRUE(passwordMatches(digest, "Geheim!Ä"));
    // One near miss each: first letter in the wrong case, umlaut in the wrong case, last character
    // missing, a space too many, and nothing typed.
    const char* wrong[] = {"geheim!Ä", "Geheim!ä", "Geheim!", "Geheim!Ä ", ""};
    for (const char* typed : wrong) {
        EXPECT_FALSE(passwordMatches(digest, typed)) << typed;
    }
    std::string damaged = digest;
    // The letter is chosen by what stands there, so the digest really changes: a fixed 'A' would
    // leave it intact whenever position 20 already held one. A damaged digest has to give a plain
    // false.
    damaged[20] = damaged[20] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(passwordMatches(damaged, "Geheim!Ä"));
}

TEST(PasswordDigest, PlainValuesCompareExactly) {
    struct Case {
        const char* stored;
        const char* typed;
        bool match;
    };
    // An empty stored value matches nothing, not even empty input. It stands for a destroyed
    // entry, and a match would let an empty answer through.
    const Case cases[] = {
        {"Geheim", "Geheim", true}, {"Geheim", "geheim", false}, {"Geheim", "Geheim ", false},
        {"Geheim", "Gehei", false}, {"Geheim", "", false},       {"", "", false},
        {"", "x", false},           {"ÄÖÜ", "ÄÖÜ", true},        {"x=y;z", "x=y;z", true},
    };
    for (const auto& [stored, typed, match] : cases) {
        EXPECT_EQ(passwordMatches(stored, typed), match) << stored << " / " << typed;
    }
}

// A gate with scripted prompt answers that records what it showed.
class GateTest : public ::testing::Test {
protected:
    TempDir dir;
    // Initialised from dir, so dir has to stay declared before it.
    IniFile ini{dir / "pikt12.ini"};
    AccessGate gate;
    std::deque<std::string> answers;
    int prompts = 0;
    std::vector<std::string> messages;
    std::vector<std::string> statuses;

    bool open() {
        return gate.Zugangssperre(
            [this] {
                ++prompts;
                // An unplanned prompt is recorded as a failure but still gets an answer, because
                // front() on an empty deque is undefined. The empty answer counts as cancelling.
                EXPECT_FALSE(answers.empty()) << "unexpected prompt";
                std::string answer = answers.empty() ? "" : answers.front();
                if (!answers.empty()) {
                    answers.pop_front();
                }
                return answer;
            },
            [this](std::string_view text) { messages.emplace_back(text); },
            [this](std::string_view text) { statuses.emplace_back(text); });
    }
    void store(std::string_view value) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(settings::write(ini, settings::kDdeSuchen, value));
    }
};

TEST_F(GateTest, NoPasswordAsksNothing) {
    // The first round has no entry at all, the second has the marker. Both must leave the gate
    // open, and the same gate is set up again for the second round.
    for (bool withMarker : {false, true}) {
        if (withMarker) {
            store(kNoPasswordMarker);
        }
        EXPECT_FALSE(gate.setUp(ini));
        EXPECT_EQ(gate.state(), AccessGate::State::Open);
        EXPECT_TRUE(open());
        EXPECT_TRUE(open());
    }
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(statuses.empty());
}

TEST_F(GateTest, DestroyedEntryLocksTheGate) {
    store("");
    EXPECT_TRUE(gate.setUp(ini)); // the caller shows "Passwort zerstört. Kein Zugang !!"
    EXPECT_EQ(gate.state(), AccessGate::State::Locked);
    // The marker is typed as a password here: the text that means "no password" in the file must
    // not open a locked gate.
    answers = {"", std::string(kNoPasswordMarker), "irgendwas"};
    EXPECT_FALSE(open()); // empty: silently
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(open());
    EXPECT_FALSE(open());
    // Three prompts but two messages, since the empty answer counts as cancelled and is refused
    // without one.
    EXPECT_EQ(messages, (std::vector<std::string>(2, "Zugang verweigert !!")));
    EXPECT_EQ(prompts, 3);
    EXPECT_EQ(gate.state(), AccessGate::State::Locked);
}

TEST_F(GateTest, ClosedGateOpensOnTheRightPasswordOnly) {
    store(passwordDigest("Geheim"));
    EXPECT_FALSE(gate.setUp(ini));
    EXPECT_EQ(gate.state(), AccessGate::State::Closed);
    answers = {"", "geheim", "Geheim"};
    EXPECT_FALSE(open()); // cancelled: no message, asks again next time
    EXPECT_FALSE(open()); // one letter in the wrong case
    EXPECT_EQ(messages, (std::vector<std::string>{"Zugang verweigert !!"}));
    EXPECT_TRUE(open());
    EXPECT_TRUE(gate.zugangFrei());
    EXPECT_TRUE(open()); // asks nothing any more
    // Four calls but three prompts: the right password leaves the gate open, so the fourth call
    // returns true without asking. The status text likewise appears once per prompt, the cancelled
    // one included.
    EXPECT_EQ(prompts, 3);
    EXPECT_EQ(statuses, (std::vector<std::string>(3, "Warte auf Passwort..")));
}

TEST_F(GateTest, PlainPasswordOfAnEarlierVersionIsAccepted) {
    store("AltesPasswort");
    EXPECT_FALSE(gate.setUp(ini));
    answers = {"altespasswort", "AltesPasswort"};
    EXPECT_FALSE(open());
    EXPECT_TRUE(open());
    EXPECT_EQ(messages.size(), 1u);
}

TEST(PasswordOptionsPage, FieldShowsPlaceholderWhileAPasswordIsStored) {
    TempDir dir;
    IniFile ini(dir / "pikt12.ini");
    // No entry has been written yet, and this must look the same as the marker: an empty field.
    EXPECT_EQ(PasswordOptions::fieldText(ini), "");
    const std::pair<std::string, std::string> cases[] = {
        {std::string(kNoPasswordMarker), ""},
        {"AltesPasswort", std::string(kPasswordPlaceholder)},
        {"", std::string(kPasswordPlaceholder)}, // destroyed: the field is not empty
        {passwordDigest("x"), std::string(kPasswordPlaceholder)},
    };
    // Each round overwrites the same entry. A plain password and a digest give the same
    // placeholder, so the field tells that something is stored but not what.
    for (const auto& [stored, field] : cases) {
        ASSERT_TRUE(ini.WriteString("DDE", "Suchen", stored));
        EXPECT_EQ(PasswordOptions::fieldText(ini), field) << stored;
    }
}

class OptionsApplyTest : public ::testing::Test {
protected:
    TempDir dir;
    IniFile ini{dir / "pikt12.ini"};
    // The default "<fehlt>" keeps a missing entry apart from one that is present but empty.
    std::string stored() const { return ini.ReadString("DDE", "Suchen", "<fehlt>"); }
};

TEST_F(OptionsApplyTest, UnchangedFieldKeepsTheValue) {
    EXPECT_TRUE(PasswordOptions::apply(ini, false, ""));
    EXPECT_FALSE(ini.ValueExists("DDE", "Suchen"));

    const std::string digest = passwordDigest("Geheim");
    // The empty value is among them on purpose: applying the page without touching the field must
    // not turn a destroyed entry, which locks the gate, into an open one.
    for (const std::string& value : {std::string(kNoPasswordMarker), std::string(), digest}) {
        ASSERT_TRUE(ini.WriteString("DDE", "Suchen", value));
        EXPECT_TRUE(PasswordOptions::apply(ini, false, kPasswordPlaceholder));
        EXPECT_EQ(stored(), value);
    }
}

TEST_F(OptionsApplyTest, UnchangedFieldUpgradesAPlainPassword) {
    // Written as raw bytes, with CR LF and a second key, so that the comparison of the whole file
    // below shows that only the value after "Suchen=" changes.
    writeFile(ini.fileName(), "[DDE]\r\nSuchen=AltesPasswort\r\nFotek=/opt/fotek\r\n");
    EXPECT_TRUE(PasswordOptions::apply(ini, false, kPasswordPlaceholder));
    const std::string upgraded = stored();
    EXPECT_TRUE(isPasswordDigest(upgraded));
    EXPECT_EQ(readFile(ini.fileName()), "[DDE]\r\nSuchen=" + upgraded + "\r\nFotek=/opt/fotek\r\n");

    AccessGate gate;
    gate.setUp(ini);
    // The gate must accept the old password against the new digest. The message callback fails the
    // test, since it would be called only on a refusal.
    EXPECT_TRUE(gate.Zugangssperre([] { return std::string("AltesPasswort"); },
                                   [](std::string_view) { FAIL() << "refused"; },
                                   [](std::string_view) {}));
}

TEST_F(OptionsApplyTest, ChangedFieldSetsOrRemovesThePassword) {
    const std::string old = passwordDigest("Alt");
    ASSERT_TRUE(ini.WriteString("DDE", "Suchen", old));

    EXPECT_TRUE(PasswordOptions::apply(ini, true, "Neu"));
    const std::string fresh = stored();
    EXPECT_NE(fresh, old);
    EXPECT_TRUE(passwordMatches(fresh, "Neu"));
    EXPECT_FALSE(passwordMatches(fresh, "Alt"));

    // The same text again gets a new salt.
    EXPECT_TRUE(PasswordOptions::apply(ini, true, "Neu"));
    EXPECT_NE(stored(), fresh);

    EXPECT_TRUE(PasswordOptions::apply(ini, true, ""));
    // Removing the password writes the marker and not an empty value, because an empty value would
    // lock the gate at the next setUp.
    EXPECT_EQ(stored(), kNoPasswordMarker);
}

TEST_F(OptionsApplyTest, NewKeyIsSpelledLowerCase) {
    EXPECT_TRUE(PasswordOptions::apply(ini, true, ""));
    // The lower-case spelling holds only for a key that is newly added: an existing "Suchen=" is
    // found and keeps its spelling, as the upgrade test shows. The new file gets bare LF line
    // ends, while a file with CR LF keeps them.
    EXPECT_EQ(readFile(ini.fileName()), "[DDE]\nsuchen=offenerzugang\n");
}

TEST_F(OptionsApplyTest, WriteErrorLeavesTheValue) {
    // The folder "fehlt" is never created, so the file cannot be written. apply has to report this
    // by false, both when setting and when removing a password.
    IniFile lost(dir / "fehlt" / "pikt12.ini");
    EXPECT_FALSE(PasswordOptions::apply(lost, true, "Neu"));
    EXPECT_FALSE(PasswordOptions::apply(lost, true, ""));
}

} // namespace
