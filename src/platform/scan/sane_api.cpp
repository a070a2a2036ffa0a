/*
 * Binds the SANE functions at run time and counts the users who need them. saneApi picks the
 * table, a replacement or the library's own; startSane calls its init for the first user and
 * stopSane its exit for the last. Device look-ups go through the same table. Two locks split the
 * work: `guard` covers the installed table and the user count, `lookup` the slow device calls, so
 * that saneRunning need not wait for a device search.
 */
#include "platform/scan/sane_api.h"

#include "platform/sharedlib/shared_library.h"

#include <mutex>
#include <utility>

namespace bildax::scan {

namespace {

constexpr const char* kSaneLibrary = BILDAX_SANE_LIBRARY;

// In place of a library that cannot be bound: SANE does not start.
const SaneApi kAbsent{
    [](SANE_Int*, SANE_Auth_Callback) { return SANE_STATUS_UNSUPPORTED; },
    [] {},
    [](const SANE_Device***, SANE_Bool) { return SANE_STATUS_UNSUPPORTED; },
    [](SANE_String_Const, SANE_Handle*) { return SANE_STATUS_UNSUPPORTED; },
    [](SANE_Handle) {},
    [](SANE_Handle) { return SANE_STATUS_UNSUPPORTED; },
    [](SANE_Handle, SANE_Parameters*) { return SANE_STATUS_UNSUPPORTED; },
    [](SANE_Handle, SANE_Byte*, SANE_Int, SANE_Int*) { return SANE_STATUS_UNSUPPORTED; },
    [](SANE_Handle) {}};

// All or nothing: one missing entry point gives the whole of kAbsent, so no caller gets a table
// that is bound in part.
SaneApi bind(const sharedlib::SharedLibrary& sane) {
    sharedlib::Entries e(sane);
    const SaneApi api{e.get<decltype(SaneApi::init)>("sane_init"),
                      e.get<decltype(SaneApi::exit)>("sane_exit"),
                      e.get<decltype(SaneApi::getDevices)>("sane_get_devices"),
                      e.get<decltype(SaneApi::open)>("sane_open"),
                      e.get<decltype(SaneApi::close)>("sane_close"),
                      e.get<decltype(SaneApi::start)>("sane_start"),
                      e.get<decltype(SaneApi::getParameters)>("sane_get_parameters"),
                      e.get<decltype(SaneApi::read)>("sane_read"),
                      e.get<decltype(SaneApi::cancel)>("sane_cancel")};
    return e.complete() ? api : kAbsent;
}

std::mutex guard;
const SaneApi* installed = nullptr;
const SaneApi* started = nullptr; // the table that initialised SANE
int users = 0;

// Device look-ups, one at a time.
std::mutex lookup;

} // namespace

const SaneApi& realSaneApi() {
    // Bound for the whole run on first use; never released, since a scan
    // thread may still be inside SANE when the program ends.
    static const auto* sane = new sharedlib::SharedLibrary(kSaneLibrary);
    static const SaneApi api = bind(*sane);
    return api;
}

const SaneApi& saneApi() {
    const std::lock_guard lock(guard);
    return installed != nullptr ? *installed : realSaneApi();
}

void setSaneApi(const SaneApi* replacement) {
    const std::lock_guard lock(guard);
    installed = replacement;
}

bool startSane() {
    // Fetched before the lock is taken: saneApi locks `guard` itself, and a std::mutex must not be
    // locked twice by one thread.
    const SaneApi& api = saneApi();
    const std::lock_guard lock(guard);
    if (users == 0) {
        SANE_Int version = 0;
        if (api.init(&version, nullptr) != SANE_STATUS_GOOD) {
            return false;
        }
        started = &api;
    }
    ++users;
    return true;
}

void stopSane() {
    const std::lock_guard lock(guard);
    // A stop too many changes nothing. With two users the first stop leaves 1, the second reaches
    // 0 and ends SANE.
    if (users > 0 && --users == 0) {
        // Runs under `guard`, so a startSane meanwhile waits for the exit and then initialises
        // SANE afresh.
        std::exchange(started, nullptr)->exit();
    }
}

bool saneRunning() {
    const std::lock_guard lock(guard);
    return users > 0;
}

std::vector<Device> listDevices() {
    std::vector<Device> devices;
    if (!saneRunning()) {
        return devices;
    }
    const std::lock_guard one(lookup);
    const SANE_Device** list = nullptr;
    if (saneApi().getDevices(&list, SANE_FALSE) != SANE_STATUS_GOOD || list == nullptr) {
        return devices;
    }
    const auto text = [](SANE_String_Const s) { return std::string(s != nullptr ? s : ""); };
    for (const SANE_Device** d = list; *d != nullptr; ++d) {
        // Without a name the device could not be opened later, so it is left out.
        if ((*d)->name == nullptr || *(*d)->name == '\0') {
            continue;
        }
        // SANE owns the list and its strings until the next sane_get_devices or sane_exit, hence
        // the copies, made while `lookup` is held.
        devices.push_back(
            {text((*d)->name), text((*d)->vendor), text((*d)->model), text((*d)->type)});
    }
    return devices;
}

SANE_Status openDevice(const std::string& name, SANE_Handle* handle) {
    const std::lock_guard one(lookup);
    return saneApi().open(name.c_str(), handle);
}

} // namespace bildax::scan
