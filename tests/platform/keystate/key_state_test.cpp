// The lock keys' state: from X11's keyboard indicators, unknown where the
// window system does not tell (offscreen, as the tests run), and replaceable
// for tests of the windows that show it.
#include "platform/keystate/key_state.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace bildax::keystate {
namespace {

TEST(KeyState, AsTheWindowSystemReportsIt) {
    const bool x11 = QGuiApplication::platformName() == QStringLiteral("xcb");
    for (const LockKey key : {LockKey::CapsLock, LockKey::NumLock}) {
        EXPECT_EQ(lockKeyOn(key).has_value(), x11);
    }
}

TEST(KeyState, AQueryTakesTheWindowSystemsPlace) {
    const std::optional<bool> real = lockKeyOn(LockKey::NumLock);
    setLockKeyQuery([](LockKey key) { return std::optional<bool>(key == LockKey::NumLock); });
    EXPECT_EQ(lockKeyOn(LockKey::NumLock), true);
    EXPECT_EQ(lockKeyOn(LockKey::CapsLock), false);
    setLockKeyQuery({});
    EXPECT_EQ(lockKeyOn(LockKey::NumLock), real);
}

} // namespace
} // namespace bildax::keystate
