// Scanning in place of the old DIB library's TWAIN front end, on SANE.
//
// TWAININITIALIZE starts SANE for a window; TWAINSELECTDS lets the user
// choose the scanner; TWAINAQUIRE scans from it on a thread of its own while
// a progress window with a cancel button is shown, and the event loop keeps
// running. The finished picture reaches the window as a posted ScanEvent
// (event type kScanMessage). TWAINISTWAINMESSAGE tells an application-wide
// event filter which events belong to the scanner layer itself (and handles
// them); TWAINTERMINATE ends it all.
//
// Nothing here waits for a device on the GUI thread: the device list is read
// and the scan runs on threads of their own, and a cancel reaches a device
// call that blocks through sane_cancel, called on a thread of its own (it may
// itself take as long as the device wants). A device that does not return even
// then is left to its thread after a bounded wait (kCancelWait, kEndWait):
// the thread keeps SANE up for itself and touches nothing of the layer's
// state once it was left, and what it still delivers is dropped.
//
// The picture's handle belongs to the ScanEvent that carries it: it is freed
// when Qt deletes the event after delivery (or undelivered, when the window
// or the scan ends first). A receiver that keeps the picture copies it and
// never frees the event's handle.
//
// Every function runs on the thread of the application object. Handles are
// numbers from 1 on and are never handed out twice; 0 is none.
#pragma once

#include "platform/globalmem/global_memory.h"

#include <QEvent>

#include <chrono>
#include <cstdint>

class QObject;
class QWidget;

namespace bildax::scan {

using TwainHandle = std::uint32_t;

// The message number with which a scanned picture arrives.
inline constexpr int kScanMessage = 0x242A;

// How long a cancelled scan may take to end before its progress window
// closes and the scan is left to end on its own thread.
inline constexpr std::chrono::milliseconds kCancelWait{5000};
// How long TWAINTERMINATE waits, in all, for the threads of its handle.
inline constexpr std::chrono::milliseconds kEndWait{3000};

class ScanEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(kScanMessage);
    // Takes over dib.
    explicit ScanEvent(mem::Handle dib);
    ~ScanEvent() override;
    ScanEvent(const ScanEvent&) = delete;
    ScanEvent& operator=(const ScanEvent&) = delete;

    // The scanned packed DIB: 24 bits for colour, 8-bit grey otherwise.
    mem::Handle dib() const { return dib_; }

private:
    mem::Handle dib_;
};

// Starts SANE for the window that is to receive the scans; the application
// name is the caption of the progress window. 0 when SANE cannot start.
TwainHandle TWAININITIALIZE(QWidget* window, const char* applicationName);

// For an application-wide event filter, with each event as it is about to
// be delivered: true when it is one of the scanner layer's own events, which
// has then been handled and must not be delivered further.
bool TWAINISTWAINMESSAGE(TwainHandle handle, QObject* receiver, QEvent* event, QWidget* window);

// Shows the German dialog listing the scanners SANE finds; it says that it
// searches until the list has come. The one chosen there is used by the next
// scans (else the first one found). False when the dialog was cancelled or
// closed by TWAINTERMINATE, or not shown (no such handle, a scan running,
// the dialog shown already). A search left running by a cancelled dialog is
// the one the next showing waits for.
bool TWAINSELECTDS(TwainHandle handle);

// Starts a scan and returns at once; true when it was started. Without a
// chosen scanner the scan looks for the first one (the progress says that
// it searches), and without any a German message says so. The scan ends
// with a ScanEvent, or with a German message when the device fails, or with
// nothing when the user cancels. False while another scan of this handle
// runs or its device dialog is shown.
bool TWAINAQUIRE(TwainHandle handle);

// Ends a running scan (cancelled, its picture dropped), closes the device
// dialog and ends SANE once no thread of the layer is in it; waits at most
// kEndWait for the handle's threads. Also for 0 and for a handle that has
// ended already, which do nothing.
void TWAINTERMINATE(TwainHandle handle);

} // namespace bildax::scan
