/*
 * Reports a lock key's state from the X11 keyboard indicators, or from a replacement query when
 * one is set. The replacement is looked up on each call and takes precedence. Without an X11
 * display the answer is nullopt.
 */
#include "platform/keystate/key_state.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#endif

namespace bildax::keystate {

namespace {

// Built on first use, so it does not depend on the order in which statics are initialised.
LockKeyQuery& replacement() {
    static LockKeyQuery query;
    return query;
}

std::optional<bool> fromWindowSystem(LockKey key) {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        return std::nullopt;
    }
    const char* name = key == LockKey::CapsLock  ? "Caps Lock"
                       : key == LockKey::NumLock ? "Num Lock"
                                                 : "Scroll Lock";
    // True asks only for an atom that already exists; an unknown name gives None and is reported
    // as unknown, not as off.
    const Atom indicator = XInternAtom(display, name, True);
    Bool on = False;
    if (indicator == None ||
        !XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr)) {
        return std::nullopt;
    }
    return on != False;
#else
    (void)key;
    return std::nullopt;
#endif
}

} // namespace

std::optional<bool> lockKeyOn(LockKey key) {
    if (const LockKeyQuery& query = replacement()) {
        return query(key);
    }
    return fromWindowSystem(key);
}

void setLockKeyQuery(LockKeyQuery query) { replacement() = std::move(query); }

} // namespace bildax::keystate
