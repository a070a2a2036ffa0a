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

#include <cstdint>

class QObject;
class QWidget;

namespace bildax::scan {

using TwainHandle = std::uint32_t;

// The message number with which a scanned picture arrives.
inline constexpr int kScanMessage = 0x242A;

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

// Shows the German dialog listing the scanners SANE finds; the one chosen
// there is used by the next scans (else the first one found). False when
// the dialog was cancelled, or not shown (no such handle, a scan running).
bool TWAINSELECTDS(TwainHandle handle);

// Starts a scan and returns at once; true when it was started. Without any
// scanner a German message says so. The scan ends with a ScanEvent, or with
// a German message when the device fails, or with nothing when the user
// cancels. False also while another scan of this handle runs.
bool TWAINAQUIRE(TwainHandle handle);

// Ends a running scan (its picture is dropped) and SANE; also for 0 and
// for a handle that has ended already, which do nothing.
void TWAINTERMINATE(TwainHandle handle);

} // namespace bildax::scan
