// How the services and topics of a conversation appear on the D-Bus session
// bus. A service is the well-known bus name kBusNamePrefix + the service's
// name element; a topic is the object path kObjectPathPrefix + the topic's
// name element. An execute is the method kExecute of the interface
// kInterface on that object, with one argument of type "ay" holding the
// text in its wire form (dde_text.h); the empty reply is the
// acknowledgement.
//
// Name element of a name: its ASCII letters in lower case, its digits
// (except as the first character) as they are, and every other byte as "_"
// followed by its two lower-case hexadecimal digits; an empty name gives
// "_". So "ftk11" is served as de.bildax.dde.ftk11 and the topic "BILDAX12"
// as /de/bildax/dde/bildax12. Names are thus matched without regard to the
// case of their letters; a receiver also takes the topic element of a path
// in any case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bildax::dde {

inline constexpr std::string_view kBusNamePrefix = "de.bildax.dde.";
inline constexpr std::string_view kObjectPathPrefix = "/de/bildax/dde/";
inline constexpr std::string_view kInterface = "de.bildax.dde.Topic";
inline constexpr std::string_view kExecute = "Execute";

// The name element of a service or topic name (rule above).
std::string nameElement(std::string_view name);

// The well-known bus name of a service.
std::string busName(std::string_view service);

// The object path of a topic.
std::string objectPath(std::string_view topic);

// The topic element of an object path directly under kObjectPathPrefix,
// with its letters in lower case, as it is compared with nameElement() of a
// served topic; nullopt for any other path.
std::optional<std::string> topicElement(std::string_view path);

} // namespace bildax::dde
