// The SANE entry points the scanner layer calls, as one table, so that a
// test can stand in for SANE (one that cannot start, a device that fails)
// where the real library and its "test" backend cannot show it.
#pragma once

#include <sane/sane.h>

#include <string>
#include <vector>

namespace bildax::scan {

struct SaneApi {
    SANE_Status (*init)(SANE_Int* version, SANE_Auth_Callback authorize);
    void (*exit)();
    SANE_Status (*getDevices)(const SANE_Device*** list, SANE_Bool localOnly);
    SANE_Status (*open)(SANE_String_Const name, SANE_Handle* handle);
    void (*close)(SANE_Handle handle);
    SANE_Status (*start)(SANE_Handle handle);
    SANE_Status (*getParameters)(SANE_Handle handle, SANE_Parameters* parameters);
    SANE_Status (*read)(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length);
    void (*cancel)(SANE_Handle handle);
};

// The table in use: the one set last, else the real library.
const SaneApi& saneApi();
// Installs a replacement (not owned; nullptr returns to the real library).
// Only while SANE is not started.
void setSaneApi(const SaneApi* replacement);
// The real library, bound at the first call (by any thread) rather than when
// the program is loaded: SANE and the libraries it brings cost a start
// about 0.6 ms. When it cannot be bound, a table whose init fails.
const SaneApi& realSaneApi();

// SANE for one user more: the first user initialises it. False when SANE
// cannot start (nothing to stop then). A thread that calls into SANE is a
// user of its own, so that SANE is not ended under it.
bool startSane();
// One user less: the last one ends SANE, with the table that started it.
void stopSane();
// True while SANE runs.
bool saneRunning();

struct Device {
    std::string name; // what sane_open takes
    std::string vendor;
    std::string model;
    std::string type;
};

// The devices SANE finds now, local and on the network; empty when there
// are none or SANE is not running. Asks every backend, which may take
// seconds: not for the GUI thread.
std::vector<Device> listDevices();

// sane_open through the table. This and listDevices run one at a time,
// whichever threads call them: a backend's device list need not stand
// being read and changed at once.
SANE_Status openDevice(const std::string& name, SANE_Handle* handle);

} // namespace bildax::scan
