// Whole scans against SANE's "test" backend, and SANE standing in where the
// backend cannot show a case.
#include "platform/dib/dib_fixtures.h"
#include "platform/scan/sane_api.h"
#include "platform/scan/scan_job.h"
#include "support/sane_test_backend.h"
#include "support/stuck_sane.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace bildax::scan {
namespace {

using dib::fixtures::info;
using dib::fixtures::Owned;
using dib::fixtures::pixel;

// Fixture for scans through SANE's own "test" backend. A test calls start() with the backend's
// options. TearDown stops SANE only while started_ is set, so a test that calls stopSane() itself
// must also clear the flag.
class ScanJob : public ::testing::Test {
protected:
    // The options must be in place before startSane(). A failed ASSERT_TRUE leaves only this
    // helper, with started_ still false, so TearDown then does not call stopSane().
    void start(const std::string& settings) {
        test::SaneTestBackend::instance().enable(settings);
        ASSERT_TRUE(startSane());
        started_ = true;
    }
    void TearDown() override {
        if (started_) {
            stopSane();
        }
        // The test body's locals, its Owned pictures included, are gone by now, so a handle still
        // counted here was left behind by a scan.
        EXPECT_FALSE(saneRunning());
        EXPECT_EQ(mem::GlobalLiveCount(), 0u);
    }

    // What the backend announces for its next picture.
    static SANE_Parameters announced(const char* device = "test:0") {
        // Needs a running SANE, so start() comes first. The device is opened and closed again
        // here, before the scan under test opens it. No sane_start has happened yet, so the values
        // are the backend's forecast.
        SANE_Handle h = nullptr;
        SANE_Parameters p{};
        EXPECT_EQ(sane_open(device, &h), SANE_STATUS_GOOD);
        EXPECT_EQ(sane_get_parameters(h, &p), SANE_STATUS_GOOD);
        sane_close(h);
        return p;
    }

    // Scans with a stop that is never requested. The DIB in the result belongs to the caller,
    // which wraps it in Owned; with a null progress the percentages are dropped.
    static ScanResult scan(std::vector<int>* progress = nullptr, const char* device = "test:0") {
        ScanStop stop;
        return scanPicture(device, stop, [progress](int percent) {
            if (progress != nullptr) {
                progress->push_back(percent);
            }
        });
    }

    bool started_ = false;
};

TEST_F(ScanJob, FindsTheBackendsTwoDevices) {
    start("");
    const std::vector<Device> devices = listDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "test:0");
    EXPECT_EQ(devices[1].name, "test:1");
    EXPECT_FALSE(devices[0].model.empty());
}

TEST_F(ScanJob, EveryModeGivesAPictureOfTheAnnouncedSize) {
    struct Case {
        const char* settings;
        int bits;
        int lines; // -1: as announced
    };
    // Each string holds one backend option per line. Both colour depths end as 24 bits (3 x 8),
    // and grey of 1, 8 or 16 bits ends as 8. Three passes send the colours as separate frames,
    // here green first; ppl-loss leaves unused pixels at the end of each line; a read limit of 100
    // bytes lets a line arrive in pieces.
    const std::vector<Case> cases = {
        {"mode Color\ndepth 8\n", 24, -1},
        {"mode Color\ndepth 16\n", 24, -1},
        {"mode Color\ndepth 8\nthree-pass true\nthree-pass-order GBR\n", 24, -1},
        {"mode Gray\ndepth 8\n", 8, -1},
        {"mode Gray\ndepth 16\n", 8, -1},
        {"mode Gray\ndepth 1\n", 8, -1},
        {"mode Gray\ndepth 8\nppl-loss 7\n", 8, -1},
        {"mode Gray\ndepth 8\nread-limit true\nread-limit-size 100\n", 8, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        start(c.settings);
        const SANE_Parameters p = announced();
        std::vector<int> progress;
        const ScanResult r = scan(&progress);
        const Owned d(r.dib);
        ASSERT_EQ(r.error, ScanError::None) << scanErrorText(r);
        const auto h = info(d.get());
        EXPECT_EQ(h.biWidth, p.pixels_per_line);
        EXPECT_EQ(h.biHeight, p.lines);
        EXPECT_EQ(h.biBitCount, c.bits);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 100);
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        // The next case needs a fresh start with its own options. Clearing the flag keeps TearDown
        // from stopping SANE a second time; a case that fails an ASSERT earlier leaves it set, and
        // TearDown does the stopping.
        stopSane();
        started_ = false;
    }
}

TEST_F(ScanJob, PixelsComeThrough) {
    start("mode Color\ndepth 8\ntest-picture \"Solid white\"\n");
    const Owned white(scan().dib);
    ASSERT_TRUE(white);
    EXPECT_EQ(pixel(white.get(), 0, 0), 0xFFFFFFu);
    EXPECT_EQ(pixel(white.get(), info(white.get()).biWidth - 1, 0), 0xFFFFFFu);
    stopSane();
    started_ = false;

    // The grid (white top-left square, black next to it) is the same in
    // line art as in grey: a set bit is black.
    start("mode Gray\ndepth 8\ntest-picture \"Grid\"\n");
    const Owned grey(scan().dib);
    // The picture is used further down, after SANE has stopped: a finished DIB does not depend on
    // the backend.
    stopSane();
    started_ = false;
    start("mode Gray\ndepth 1\ntest-picture \"Grid\"\n");
    const Owned lineArt(scan().dib);
    ASSERT_TRUE(grey);
    ASSERT_TRUE(lineArt);
    const auto h = info(grey.get());
    ASSERT_EQ(info(lineArt.get()).biWidth, h.biWidth);
    ASSERT_EQ(info(lineArt.get()).biHeight, h.biHeight);
    // Row 0 is the bottom one, so biHeight - 1 is the top row; column 25 already lies in the
    // second square of the grid.
    EXPECT_EQ(pixel(grey.get(), 0, h.biHeight - 1), 0xFFFFFFu);
    EXPECT_EQ(pixel(grey.get(), 25, h.biHeight - 1), 0u);
    for (int y = 0; y < h.biHeight; y += 7) {
        for (int x = 0; x < h.biWidth; x += 3) {
            ASSERT_EQ(pixel(lineArt.get(), x, y), pixel(grey.get(), x, y)) << x << "," << y;
        }
    }
}

TEST_F(ScanJob, AHandScannerGivesTheLinesItSent) {
    start("mode Gray\ndepth 8\nhand-scanner true\n");
    // In SANE, -1 lines means the height is not known in advance. No percentage can be worked out
    // then, so the first progress value is -1 as well, and the height has to come from the data
    // received.
    EXPECT_EQ(announced().lines, -1);
    std::vector<int> progress;
    const ScanResult r = scan(&progress);
    const Owned d(r.dib);
    ASSERT_EQ(r.error, ScanError::None);
    EXPECT_GT(info(d.get()).biHeight, 0);
    EXPECT_EQ(progress.front(), -1);
}

TEST_F(ScanJob, DeviceErrorsAreReportedInGerman) {
    // The option makes the backend's reads end with this status, which must arrive unchanged in
    // the result next to the general Device error.
    start("mode Gray\nread-status-code \"SANE_STATUS_JAMMED\"\n");
    const ScanResult jammed = scan();
    EXPECT_EQ(jammed.dib, 0u);
    EXPECT_EQ(jammed.error, ScanError::Device);
    EXPECT_EQ(jammed.status, SANE_STATUS_JAMMED);
    EXPECT_EQ(scanErrorText(jammed), "Im Scanner hat sich das Papier gestaut.");

    // The backend offers only test:0 and test:1, so this name cannot be opened. SANE is still
    // running after the failed scan before it.
    const ScanResult unknown = scan(nullptr, "test:7");
    EXPECT_EQ(unknown.error, ScanError::Device);
    EXPECT_FALSE(scanErrorText(unknown).empty());
}

TEST_F(ScanJob, AStopEndsTheScanWithoutAPicture) {
    // Reads of at most 64 bytes spread the picture over many calls, so the third progress report
    // comes long before the end.
    start("mode Color\ndepth 8\nread-limit true\nread-limit-size 64\n");
    ScanStop stop;
    int calls = 0;
    const ScanResult r = scanPicture("test:0", stop, [&](int) {
        // Compares with ==, so the stop is requested once, from inside the progress callback, even
        // if more reports follow.
        if (++calls == 3) {
            stop.request();
        }
    });
    EXPECT_EQ(r.dib, 0u);
    EXPECT_EQ(r.error, ScanError::Cancelled);
    EXPECT_EQ(scanErrorText(r), "");

    // The device is free again afterwards.
    const Owned next(scan().dib);
    EXPECT_TRUE(next);
}

TEST_F(ScanJob, WithoutABackendThereIsNoDevice) {
    // This way in bypasses start(), so the flag is set by hand for TearDown to stop SANE.
    test::SaneTestBackend::instance().enableWithoutDevices();
    ASSERT_TRUE(startSane());
    started_ = true;
    EXPECT_TRUE(listDevices().empty());
}

// A SANE that cannot start, and devices that send what no picture is made of.
namespace fake {
SANE_Status failingInit(SANE_Int*, SANE_Auth_Callback) { return SANE_STATUS_IO_ERROR; }
SANE_Status goodInit(SANE_Int*, SANE_Auth_Callback) { return SANE_STATUS_GOOD; }
void exitSane() {}
// The address of a static int serves as a handle that is not null; none of the fakes looks behind
// it.
SANE_Status open(SANE_String_Const, SANE_Handle* h) {
    static int device;
    *h = &device;
    return SANE_STATUS_GOOD;
}
// Fills two places in the table, those of sane_close and sane_cancel, which share this signature.
void nothing(SANE_Handle) {}
SANE_Status start(SANE_Handle) { return SANE_STATUS_GOOD; }
SANE_Parameters announced{};
// Full buffers still to be delivered, set by scanWith before each scan. With 2, two reads fill the
// buffer, the third finds 0 and reports the end; the count then goes negative, and further reads
// report the end too.
int reads = 0;
SANE_Status parameters(SANE_Handle, SANE_Parameters* p) {
    *p = announced;
    return SANE_STATUS_GOOD;
}
SANE_Status read(SANE_Handle, SANE_Byte* data, SANE_Int max, SANE_Int* length) {
    if (reads-- <= 0) {
        *length = 0;
        return SANE_STATUS_EOF;
    }
    *length = max;
    std::fill(data, data + max, SANE_Byte{0x55});
    return SANE_STATUS_GOOD;
}
// Reports success with one byte more than was asked for and leaves the buffer untouched.
SANE_Status badLength(SANE_Handle, SANE_Byte*, SANE_Int max, SANE_Int* length) {
    *length = max + 1;
    return SANE_STATUS_GOOD;
}
SANE_Status devices(const SANE_Device*** list, SANE_Bool) {
    // SANE ends its device list with a null pointer, so a list of that alone is an empty one.
    static const SANE_Device* none[] = {nullptr};
    *list = none;
    return SANE_STATUS_GOOD;
}
} // namespace fake

// Fixture for scans against the fakes above. Each test has its own table and may replace a
// function in it before setSaneApi receives its address; TearDown withdraws that address before
// the table is destroyed.
class FakeSane : public ::testing::Test {
protected:
    SaneApi api{fake::goodInit, fake::exitSane,   fake::devices, fake::open,   fake::nothing,
                fake::start,    fake::parameters, fake::read,    fake::nothing};
    void TearDown() override {
        setSaneApi(nullptr);
        EXPECT_FALSE(saneRunning());
        EXPECT_EQ(mem::GlobalLiveCount(), 0u);
    }
    ScanResult scanWith(const SANE_Parameters& p, int reads) {
        // The fakes are plain functions without a context argument, so their data goes through
        // these variables and must be set before the scan starts.
        fake::announced = p;
        fake::reads = reads;
        setSaneApi(&api);
        EXPECT_TRUE(startSane());
        ScanStop stop;
        ScanResult r = scanPicture("fake", stop, {});
        stopSane();
        return r;
    }
};

TEST_F(FakeSane, ASaneThatCannotStartIsNotRunning) {
    api.init = fake::failingInit;
    setSaneApi(&api);
    EXPECT_FALSE(startSane());
    EXPECT_FALSE(saneRunning());
    EXPECT_TRUE(listDevices().empty());
}

TEST_F(FakeSane, FramesOfNoReadableFormAreReportedAsSuch) {
    // A frame format beyond the enumeration (a JPEG frame of newer backends).
    SANE_Parameters jpeg{SANE_FRAME_GRAY, SANE_TRUE, 10, 10, 10, 8};
    const int jpegFormat = 11;
    // The enumeration ends at SANE_FRAME_BLUE, 4, so its values reach only to 7 and a cast of 11
    // would be undefined. Copying the bytes puts the number there as a backend would.
    std::memcpy(&jpeg.format, &jpegFormat, sizeof jpegFormat);
    const ScanResult r = scanWith(jpeg, 1);
    EXPECT_EQ(r.error, ScanError::Format);
    EXPECT_EQ(scanErrorText(r), "Der Scanner hat kein Bild in einer lesbaren Form geliefert.");

    // Height unknown and no data at all: the first read reports the end, which leaves no line to
    // make a picture of.
    const SANE_Parameters empty{SANE_FRAME_GRAY, SANE_TRUE, 10, 10, -1, 8};
    EXPECT_EQ(scanWith(empty, 0).error, ScanError::Format);
}

TEST_F(FakeSane, AReadLongerThanAskedForIsADeviceError) {
    api.read = fake::badLength;
    const SANE_Parameters p{SANE_FRAME_GRAY, SANE_TRUE, 10, 10, 10, 8};
    EXPECT_EQ(scanWith(p, 1).error, ScanError::Device);
}

TEST_F(FakeSane, APictureHigherThanTheLargestDibIsTooLarge) {
    // One byte per line and no announced height, so every byte received adds a row.
    const SANE_Parameters p{SANE_FRAME_GRAY, SANE_TRUE, 1, 1, -1, 8};
    const ScanResult r = scanWith(p, 2); // 128 KiB of one-byte lines
    EXPECT_EQ(r.error, ScanError::TooLarge);
    EXPECT_EQ(scanErrorText(r), "Das gescannte Bild ist zu groß.");
}

// A stop from another thread while the device blocks in sane_start or
// sane_read: sane_cancel is called at once and ends the blocked call.
TEST(StuckDevice, AStopFromAnotherThreadCancelsACallThatBlocks) {
    using Stuck = test::StuckSane;
    Stuck& sane = Stuck::instance();
    for (const Stuck::Where where : {Stuck::Where::Start, Stuck::Where::Read}) {
        SCOPED_TRACE(where == Stuck::Where::Start ? "sane_start" : "sane_read");
        sane.reset(where);
        setSaneApi(&sane.api());
        ASSERT_TRUE(startSane());
        ScanStop stop;
        ScanResult result;
        // The scan blocks, so it needs its own thread. That thread writes result, which is read
        // only after join().
        std::thread scanning([&] { result = scanPicture("stuck:0", stop, {}); });
        // Waits until the device call really hangs; otherwise the stop could come before it and
        // the test would not show a blocked call being ended.
        ASSERT_TRUE(sane.waitBlocked());
        stop.request();
        scanning.join();
        EXPECT_TRUE(sane.cancelEndedBlock());
        EXPECT_EQ(result.error, ScanError::Cancelled);
        EXPECT_EQ(result.dib, 0u);
        stopSane();
        setSaneApi(nullptr);
    }
    // Unstuck, the same device gives its picture.
    sane.reset(Stuck::Where::Nowhere);
    setSaneApi(&sane.api());
    ASSERT_TRUE(startSane());
    ScanStop stop;
    {
        // The inner block releases the picture before the live handles are counted at the end.
        const Owned picture(scanPicture("stuck:0", stop, {}).dib);
        EXPECT_EQ(info(picture.get()).biWidth, Stuck::kSide);
    }
    stopSane();
    setSaneApi(nullptr);
    EXPECT_EQ(mem::GlobalLiveCount(), 0u);
}

// A stop whose first sane_cancel reaches the device just before its
// sane_start, which begins the frame afresh: the cancel is repeated while the
// device stays open, and the blocking start ends.
namespace late {
// sane_start takes only a handle, so the replacement below finds the test's objects through these
// pointers.
ScanStop* stop = nullptr;
std::thread* canceller = nullptr;
SANE_Status (*realStart)(SANE_Handle) = nullptr;
SANE_Status start(SANE_Handle h) {
    *canceller = std::thread([] { stop->requestUntilClosed(std::chrono::seconds(20)); });
    // Holds the start back until the first cancel has arrived, which fixes the order of the two;
    // only then does the real start begin and block.
    EXPECT_TRUE(test::StuckSane::instance().waitCancels(1));
    return realStart(h);
}
} // namespace late

TEST(StuckDevice, ACancelJustBeforeSaneStartIsRepeatedUntilTheDeviceCloses) {
    using Stuck = test::StuckSane;
    Stuck& sane = Stuck::instance();
    sane.reset(Stuck::Where::Start);
    SaneApi api = sane.api();
    // The original must be saved before its place is overwritten, or late::start would call
    // itself. api is a copy, so the shared device's own table stays as it was.
    late::realStart = api.start;
    api.start = late::start;
    setSaneApi(&api);
    ASSERT_TRUE(startSane());
    ScanStop stop;
    std::thread canceller;
    late::stop = &stop;
    late::canceller = &canceller;
    const ScanResult result = scanPicture("stuck:0", stop, {});
    // The thread was started inside late::start and uses stop, so it must end before the locals
    // go.
    canceller.join();
    EXPECT_EQ(result.error, ScanError::Cancelled);
    EXPECT_TRUE(sane.cancelEndedBlock()); // a later cancel, not the backstop
    // One cancel came before the start and had no effect on it; at least one more was needed to
    // end the block.
    EXPECT_GE(sane.cancels(), 2);
    stopSane();
    setSaneApi(nullptr);
}

} // namespace
} // namespace bildax::scan
