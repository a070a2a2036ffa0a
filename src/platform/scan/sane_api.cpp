/*
 * Counts the users of SANE so that the first one initialises it and the last one shuts it down,
 * and sends the calls through a replaceable table. One mutex guards both the count and the
 * installed table.
 */
#include "platform/scan/sane_api.h"

#include <mutex>

namespace bildax::scan {

namespace {

const SaneApi kReal{sane_init,  sane_exit,           sane_get_devices, sane_open,  sane_close,
                    sane_start, sane_get_parameters, sane_read,        sane_cancel};

std::mutex guard;
const SaneApi* installed = nullptr;
int users = 0;

} // namespace

const SaneApi& realSaneApi() { return kReal; }

const SaneApi& saneApi() {
    const std::lock_guard lock(guard);
    return installed != nullptr ? *installed : kReal;
}

void setSaneApi(const SaneApi* replacement) {
    const std::lock_guard lock(guard);
    installed = replacement;
}

bool startSane() {
    // Fetched before the lock is taken: saneApi() locks the same non-recursive mutex and would
    // deadlock below.
    const SaneApi& api = saneApi();
    const std::lock_guard lock(guard);
    if (users == 0) {
        SANE_Int version = 0;
        if (api.init(&version, nullptr) != SANE_STATUS_GOOD) {
            return false;
        }
    }
    // Counted only after a successful init, so a failed start leaves 0 and the next caller tries
    // again.
    ++users;
    return true;
}

void stopSane() {
    const SaneApi& api = saneApi();
    const std::lock_guard lock(guard);
    if (users > 0 && --users == 0) {
        api.exit();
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
    const SANE_Device** list = nullptr;
    if (saneApi().getDevices(&list, SANE_FALSE) != SANE_STATUS_GOOD || list == nullptr) {
        return devices;
    }
    const auto text = [](SANE_String_Const s) { return std::string(s != nullptr ? s : ""); };
    // A null pointer ends the array. SANE owns it and its strings, so they are copied.
    for (const SANE_Device** d = list; *d != nullptr; ++d) {
        if ((*d)->name == nullptr || *(*d)->name == '\0') {
            continue;
        }
        devices.push_back(
            {text((*d)->name), text((*d)->vendor), text((*d)->model), text((*d)->type)});
    }
    return devices;
}

} // namespace bildax::scan
