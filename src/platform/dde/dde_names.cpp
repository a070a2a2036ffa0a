/*
 * Turns arbitrary service and topic names into elements D-Bus accepts, and object paths back into
 * lookup keys. busName() and objectPath() put a fixed prefix before the result of nameElement();
 * topicElement() strips the prefix but does not decode, because topics are compared in encoded
 * form.
 */
#include "platform/dde/dde_names.h"

namespace bildax::dde {

namespace {

// Plain ASCII ranges, because the <cctype> functions depend on the locale.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

std::string nameElement(std::string_view name) {
    if (name.empty()) {
        return "_";
    }
    static constexpr std::string_view kHex = "0123456789abcdef";
    std::string element;
    element.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // A bus name element may not begin with a digit, so "1a" gives "_31a". The underscore is
        // escaped as well, "a_b" giving "a_5fb", which keeps it distinct from an escape.
        if (isLetter(c) || (isDigit(c) && i > 0)) {
            element += lower(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            element += '_';
            element += kHex[byte >> 4];
            element += kHex[byte & 0x0F];
        }
    }
    return element;
}

std::string busName(std::string_view service) {
    return std::string(kBusNamePrefix) + nameElement(service);
}

std::string objectPath(std::string_view topic) {
    return std::string(kObjectPathPrefix) + nameElement(topic);
}

std::optional<std::string> topicElement(std::string_view path) {
    if (!path.starts_with(kObjectPathPrefix)) {
        return std::nullopt;
    }
    const std::string_view element = path.substr(kObjectPathPrefix.size());
    if (element.empty() || element.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string key;
    key.reserve(element.size());
    for (const char c : element) {
        key += lower(c);
    }
    return key;
}

} // namespace bildax::dde
