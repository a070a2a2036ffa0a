/*
 * Holds the decisions of opening a link that need no transport: what to start and how often to
 * connect.
 */
#include "platform/dde/client_link.h"

namespace bildax::dde {

StartCommand startCommand(std::string_view programPath, std::string_view service,
                          std::string_view topic) {
    if (programPath.empty()) {
        return {std::string(service), {std::string(topic)}};
    }
    return {std::string(programPath), {}};
}

std::optional<std::string>
connectOrStart(const std::function<std::optional<std::string>()>& connect,
               const std::function<bool()>& start) {
    if (auto peer = connect()) {
        return peer;
    }
    if (!start()) {
        return std::nullopt;
    }
    // The second answer is final, so a program still starting up gives nullopt.
    return connect();
}

} // namespace bildax::dde
