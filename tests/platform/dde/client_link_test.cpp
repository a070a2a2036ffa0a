/*
 * Checks how a conversation is opened, with neither a bus nor a second program. startCommand is
 * compared directly, while connectOrStart gets both of its callbacks from OpenScript, which notes
 * their calls in order. The tests thus see the exact sequence as well as the result: connect,
 * start if nobody answered, connect once more.
 */
#include "platform/dde/client_link.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace bildax::dde {
namespace {

TEST(StartCommandTest, WithoutAPathTheServiceIsStartedWithTheTopic) {
    EXPECT_EQ(startCommand("", "ftk11", "fotek11"), (StartCommand{"ftk11", {"fotek11"}}));
}

// Records the calls of the opening rule; connect answers from a script.
struct OpenScript {
    explicit OpenScript(std::vector<std::optional<std::string>> connectAnswers, bool starts = true)
        : answers(std::move(connectAnswers)), startSucceeds(starts) {}

    std::vector<std::optional<std::string>> answers;
    bool startSucceeds;
    std::vector<std::string> calls;

    std::optional<std::string> run() {
        std::size_t next = 0;
        return connectOrStart(
            [&]() -> std::optional<std::string> {
                calls.emplace_back("connect");
                // Beyond the end of the script nobody answers, as with an explicit nullopt.
                return next < answers.size() ? answers[next++] : std::nullopt;
            },
            [&] {
                calls.emplace_back("start");
                return startSucceeds;
            });
    }
};

TEST(ConnectOrStartTest, ARunningServerIsNotStarted) {
    OpenScript script{{":1.7"}};
    EXPECT_EQ(script.run(), ":1.7");
    EXPECT_EQ(script.calls, (std::vector<std::string>{"connect"}));
}

TEST(ConnectOrStartTest, NoServerStartsTheProgramAndTriesExactlyOnceMore) {
    OpenScript late{{std::nullopt, ":1.9"}};
    EXPECT_EQ(late.run(), ":1.9");
    EXPECT_EQ(late.calls, (std::vector<std::string>{"connect", "start", "connect"}));

    // Not registered yet at the second attempt: the request is lost, and
    // there is no third attempt.
    OpenScript notYet{{std::nullopt, std::nullopt, ":1.9"}};
    // The third answer would succeed, so an extra attempt would change the result.
    EXPECT_EQ(notYet.run(), std::nullopt);
    EXPECT_EQ(notYet.calls, (std::vector<std::string>{"connect", "start", "connect"}));
}

TEST(ConnectOrStartTest, AFailedStartEndsWithoutAnotherAttempt) {
    // The second answer would succeed too; the empty result shows that it was not asked for after
    // the failed start.
    OpenScript script{{std::nullopt, ":1.9"}, false};
    EXPECT_EQ(script.run(), std::nullopt);
    EXPECT_EQ(script.calls, (std::vector<std::string>{"connect", "start"}));
}

} // namespace
} // namespace bildax::dde
