// The client side of a conversation with another program's service and
// topic, as the program uses it: named, then opened on demand (starting the
// other program once when nobody serves the name), then sent one-way
// executes, and closed by the next request or at once.
//
// The contract, for every implementation:
// - setLink closes any conversation still held, then names service and topic.
// - openLink connects. When no server answers, the link's program is started
//   detached (not through bus activation) and, when the start succeeded,
//   exactly one more attempt follows at once, without waiting. With an
//   empty program path the program is the service name, given the topic
//   name as its one argument.
// - executeLines sends the lines as one asynchronous execute and returns at
//   once; the answer, if any, comes later as an execute on one of the
//   program's own topics. Without a conversation nothing is sent. A request
//   made while an earlier execute is still unacknowledged goes out as well.
// - Nothing here reports to the user; results only say what happened.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bildax::dde {

class ClientLink {
public:
    virtual ~ClientLink() = default;

    // The program started when no server answers (full path; may be empty).
    virtual void setProgram(std::string path) = 0;
    virtual const std::string& program() const = 0;
    virtual void setLink(std::string_view service, std::string_view topic) = 0;
    // True when a conversation is held afterwards.
    virtual bool openLink() = 0;
    // True when the execute went out. False without a conversation, or when
    // a line holds a CR, LF, NUL or Ctrl-Z, which the wire form cannot carry
    // (then nothing is sent).
    virtual bool executeLines(const std::vector<std::string>& lines) = 0;
    virtual void closeLink() = 0;
    virtual bool isOpen() const = 0;
};

// The program and arguments that openLink starts.
struct StartCommand {
    std::string program;
    std::vector<std::string> arguments;
    bool operator==(const StartCommand&) const = default;
};
StartCommand startCommand(std::string_view programPath, std::string_view service,
                          std::string_view topic);

// The opening rule: connect(); when that finds no server and start()
// succeeds, connect() exactly once more. Returns what the last connect()
// returned (the peer's address, or nullopt).
std::optional<std::string>
connectOrStart(const std::function<std::optional<std::string>()>& connect,
               const std::function<bool()>& start);

} // namespace bildax::dde
