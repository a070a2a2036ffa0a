#include "platform/scan/sane_api.h"

#include <mutex>
#include <utility>

namespace bildax::scan {

namespace {

const SaneApi kReal{sane_init,  sane_exit,           sane_get_devices, sane_open,  sane_close,
                    sane_start, sane_get_parameters, sane_read,        sane_cancel};

std::mutex guard;
const SaneApi* installed = nullptr;
const SaneApi* started = nullptr; // the table that initialised SANE
int users = 0;

// Device look-ups, one at a time.
std::mutex lookup;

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
    if (users > 0 && --users == 0) {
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
        if ((*d)->name == nullptr || *(*d)->name == '\0') {
            continue;
        }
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
