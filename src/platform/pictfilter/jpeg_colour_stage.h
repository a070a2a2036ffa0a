// The second stage of decoding a colour JPEG, run beside the first: libjpeg
// decodes the file into its raw samples (Y, Cb and Cr, the chroma at half or
// full width and height) strip by strip, and a helper thread turns each
// strip into blue-green-red rows with libjpeg's own arithmetic (its "fancy"
// triangle upsampling and its YCbCr conversion), so the pixels are exactly
// those of a decode in one go, while libjpeg goes on with the next strip.
// Only a few strips of samples exist at a time. The helper also makes the
// target of the pixels while libjpeg decodes the first strips.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace bildax::pictfilter::detail {

// How the samples of a picture lie, as libjpeg decodes them.
struct SampleLayout {
    int width = 0; // of the picture
    int height = 0;
    int across = 1; // luma samples per chroma sample across: 1 or 2
    int down = 1;   // and down: 1 or 2 (2 only with across 2)
    int chromaWidth = 0;
    int chromaHeight = 0;
    std::size_t lumaStride = 0; // bytes per row of samples (libjpeg's padded width)
    std::size_t chromaStride = 0;
};

// Whether the stage reproduces libjpeg's pixels for these samples: 4:4:4,
// 4:2:2 or 4:2:0 with chroma at least three samples wide (narrower chroma
// libjpeg upsamples without its triangle filter).
bool colourStageFits(const SampleLayout& layout);

class ColourStage {
public:
    // Makes the target of the pixels, without throwing: 0 when it is ready,
    // else a positive error that finish() passes on.
    using Prepare = std::function<int()>;
    // Row y of the picture, counted from the top, goes to row(y).
    using RowTarget = std::function<std::uint8_t*(int y)>;

    // prepare runs first, on the helper (or at once when no thread is to be
    // had); row is used only after it succeeded.
    ColourStage(const SampleLayout& layout, Prepare prepare, RowTarget row);
    ~ColourStage(); // stops the helper; a strip it is converting is finished first
    ColourStage(const ColourStage&) = delete;
    ColourStage& operator=(const ColourStage&) = delete;

    // Where the next row of libjpeg's iMCUs goes: the row pointers of Y, Cb
    // and Cr, as jpeg_read_raw_data takes them. Waits while every strip is
    // in use.
    std::uint8_t*** nextMcuRow();
    // That row has been filled.
    void mcuRowFilled();
    // True once prepare has failed: nothing more is converted.
    bool failed() const { return prepared_.load() > 0; }
    // Every row has been filled (or decoding stopped): converts what is left,
    // waits for it and gives prepare's result.
    int finish();

private:
    struct Strip;
    struct Scratch;

    Strip* newStrip();
    void handOver(Strip* strip);
    void convert(const Strip& strip, Scratch& scratch) const;
    void helperLoop();
    void release(Strip* strip);

    SampleLayout layout_;
    Prepare prepare_;
    RowTarget row_;
    std::atomic<int> prepared_{-1}; // prepare's result; -1 while it runs
    int mcuRows_ = 0;               // in the picture
    int lumaPerMcu_ = 0;            // rows of luma samples in one iMCU row
    int mcuRowsDone_ = 0;           // filled so far
    Strip* filling_ = nullptr;
    Strip* previous_ = nullptr; // filled, waiting for the first chroma row below it

    std::vector<std::unique_ptr<Strip>> strips_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Strip*> free_;
    std::deque<Strip*> queued_;
    int converting_ = 0;
    bool stopping_ = false;
    std::unique_ptr<Scratch> scratch_; // of whichever thread converts
    std::thread helper_;
};

} // namespace bildax::pictfilter::detail
