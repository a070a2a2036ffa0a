// Whether the toggle of a lock key is on, as the window system reports it:
// on X11 its keyboard indicators; other window systems (Wayland, offscreen)
// do not tell a program, and the answer is then "unknown".
#pragma once

#include <functional>
#include <optional>

namespace bildax::keystate {

enum class LockKey { CapsLock, NumLock, ScrollLock };

// nullopt when the window system does not report it.
std::optional<bool> lockKeyOn(LockKey key);

// Replaces the window system's answer (tests); an empty function puts it back.
using LockKeyQuery = std::function<std::optional<bool>(LockKey)>;
void setLockKeyQuery(LockKeyQuery query);

} // namespace bildax::keystate
