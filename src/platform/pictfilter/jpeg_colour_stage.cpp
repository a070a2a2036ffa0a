// Upsampling and colour conversion of libjpeg's raw samples on a helper
// thread. The arithmetic is libjpeg's (jdsample.c, jdcolor.c), which its
// SIMD code reproduces exactly, so both give the same pixels.
#include "platform/pictfilter/jpeg_colour_stage.h"

#include "platform/threads/helper_thread.h"

#include <algorithm>
#include <cstring>

namespace bildax::pictfilter::detail {

namespace {

// iMCU rows per strip, and strips in use: one being filled, one waiting for
// the rows below it, the rest converted or queued. While the target is being
// made more strips are taken, up to kMostStrips, rather than wait.
constexpr int kStripMcuRows = 4;
constexpr std::size_t kStrips = 4;
constexpr std::size_t kMostStrips = 12;
constexpr std::size_t kCacheLine = 64;
// Chroma rows in one iMCU row (its sampling factor down is 1).
constexpr int kChromaPerMcu = 8;

// What one row of the picture is made from.
struct RowJob {
    const SampleLayout* layout;
    const std::uint8_t* luma;
    const std::uint8_t* chromaNear[2]; // Cb and Cr: the chroma row at this row
    const std::uint8_t* chromaFar[2];  // and the next nearest (down 2 only)
    std::int16_t* sums;                // chromaWidth scratch values
    std::uint8_t* chroma[2];           // 2 * chromaWidth scratch samples each
    std::uint8_t* out;                 // width blue-green-red pixels
};

// Chroma at full width and height from two rows (2h2v "fancy" upsampling):
// 3/4 of the nearer plus 1/4 of the further row, then across the same, with
// libjpeg's rounding biases (8 and 7).
[[gnu::always_inline]] inline void upsampleDown2(const std::uint8_t* nearRow,
                                                 const std::uint8_t* farRow, int n,
                                                 std::int16_t* sums, std::uint8_t* out) {
    for (int x = 0; x < n; ++x) {
        sums[x] = static_cast<std::int16_t>(nearRow[x] * 3 + farRow[x]);
    }
    out[0] = static_cast<std::uint8_t>((sums[0] * 4 + 8) >> 4);
    out[1] = static_cast<std::uint8_t>((sums[0] * 3 + sums[1] + 7) >> 4);
    for (int x = 1; x < n - 1; ++x) {
        const int v = sums[x] * 3;
        out[2 * x] = static_cast<std::uint8_t>((v + sums[x - 1] + 8) >> 4);
        out[2 * x + 1] = static_cast<std::uint8_t>((v + sums[x + 1] + 7) >> 4);
    }
    const int last = n - 1;
    out[2 * last] = static_cast<std::uint8_t>((sums[last] * 3 + sums[last - 1] + 8) >> 4);
    out[2 * last + 1] = static_cast<std::uint8_t>((sums[last] * 4 + 7) >> 4);
}

// Chroma at full width from one row (2h1v "fancy" upsampling).
[[gnu::always_inline]] inline void upsampleAcross2(const std::uint8_t* in, int n,
                                                   std::uint8_t* out) {
    out[0] = in[0];
    out[1] = static_cast<std::uint8_t>((in[0] * 3 + in[1] + 2) >> 2);
    for (int x = 1; x < n - 1; ++x) {
        const int v = in[x] * 3;
        out[2 * x] = static_cast<std::uint8_t>((v + in[x - 1] + 1) >> 2);
        out[2 * x + 1] = static_cast<std::uint8_t>((v + in[x + 1] + 2) >> 2);
    }
    const int last = n - 1;
    out[2 * last] = static_cast<std::uint8_t>((in[last] * 3 + in[last - 1] + 1) >> 2);
    out[2 * last + 1] = in[last];
}

[[gnu::always_inline]] inline std::uint8_t clamped(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// YCbCr to blue, green, red as libjpeg's tables hold it: 16 fraction bits,
// R = Y + 1.402 Cr, G = Y - 0.34414 Cb - 0.71414 Cr, B = Y + 1.772 Cb, each
// rounded once.
[[gnu::always_inline]] inline void yccToBgr(const std::uint8_t* luma, const std::uint8_t* cb,
                                            const std::uint8_t* cr, int n, std::uint8_t* out) {
    constexpr int kHalf = 1 << 15;
    for (int x = 0; x < n; ++x) {
        const int y = luma[x];
        const int b = cb[x] - 128;
        const int r = cr[x] - 128;
        out[3 * x] = clamped(y + ((116130 * b + kHalf) >> 16));
        out[3 * x + 1] = clamped(y + ((-22554 * b - 46802 * r + kHalf) >> 16));
        out[3 * x + 2] = clamped(y + ((91881 * r + kHalf) >> 16));
    }
}

[[gnu::always_inline]] inline void convertRowBody(const RowJob& job) {
    const SampleLayout& l = *job.layout;
    const std::uint8_t* chroma[2];
    for (int k = 0; k < 2; ++k) {
        if (l.down == 2) {
            upsampleDown2(job.chromaNear[k], job.chromaFar[k], l.chromaWidth, job.sums,
                          job.chroma[k]);
            chroma[k] = job.chroma[k];
        } else if (l.across == 2) {
            upsampleAcross2(job.chromaNear[k], l.chromaWidth, job.chroma[k]);
            chroma[k] = job.chroma[k];
        } else {
            chroma[k] = job.chromaNear[k];
        }
    }
    yccToBgr(job.luma, chroma[0], chroma[1], l.width, job.out);
}

void convertRowPlain(const RowJob& job) { convertRowBody(job); }

#if defined(__x86_64__)
// The same loops, vectorised by the compiler for the wider registers.
__attribute__((target("avx2"))) void convertRowAvx2(const RowJob& job) { convertRowBody(job); }
#endif

using ConvertRow = void (*)(const RowJob&);

ConvertRow rowConverter() {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        return convertRowAvx2;
    }
#endif
    return convertRowPlain;
}

} // namespace

bool colourStageFits(const SampleLayout& l) {
    const bool sampling = (l.across == 1 && l.down == 1) || (l.across == 2 && l.down <= 2);
    return sampling && l.width > 0 && l.height > 0 && (l.across == 1 || l.chromaWidth > 2) &&
           l.chromaWidth * l.across >= l.width && l.chromaHeight * l.down >= l.height &&
           l.lumaStride >= static_cast<std::size_t>(l.width) &&
           l.chromaStride >= static_cast<std::size_t>(l.chromaWidth);
}

struct ColourStage::Strip {
    // One row of context above and one below the strip's own chroma rows.
    static constexpr int kChromaRows = kStripMcuRows * kChromaPerMcu + 2;

    int firstMcuRow = 0;
    int mcuRows = 0; // filled
    std::size_t chromaStride = 0;
    std::vector<std::uint8_t> luma;
    std::vector<std::uint8_t> chroma[2];
    std::vector<std::uint8_t*> rows[3];
    std::uint8_t** planes[3] = {};

    std::uint8_t* chromaRow(int k, int index) {
        return chroma[k].data() + chromaStride * static_cast<std::size_t>(index);
    }
    const std::uint8_t* chromaRow(int k, int index) const {
        return chroma[k].data() + chromaStride * static_cast<std::size_t>(index);
    }
};

struct ColourStage::Scratch {
    std::vector<std::int16_t> sums;
    std::vector<std::uint8_t> chroma[2];

    explicit Scratch(const SampleLayout& l)
        : sums(static_cast<std::size_t>(l.chromaWidth)),
          chroma{std::vector<std::uint8_t>(2 * static_cast<std::size_t>(l.chromaWidth)),
                 std::vector<std::uint8_t>(2 * static_cast<std::size_t>(l.chromaWidth))} {}
};

ColourStage::ColourStage(const SampleLayout& layout, Prepare prepare, RowTarget row)
    : layout_(layout), prepare_(std::move(prepare)), row_(std::move(row)),
      lumaPerMcu_(kChromaPerMcu * layout.down) {
    mcuRows_ = (layout_.height + lumaPerMcu_ - 1) / lumaPerMcu_;
    while (strips_.size() < kStrips) {
        free_.push_back(newStrip());
    }
    scratch_ = std::make_unique<Scratch>(layout_);
    if (std::thread::hardware_concurrency() > 1) {
        try {
            helper_ = threads::startHelper(&ColourStage::helperLoop, this);
        } catch (...) {
            // No thread to be had: the strips are converted as they are handed over.
        }
    }
    if (!helper_.joinable()) {
        prepared_ = prepare_();
    }
}

ColourStage::~ColourStage() {
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (helper_.joinable()) {
        helper_.join();
    }
}

ColourStage::Strip* ColourStage::newStrip() {
    auto strip = std::make_unique<Strip>();
    strip->chromaStride = layout_.chromaStride;
    strip->luma.resize(layout_.lumaStride * static_cast<std::size_t>(kStripMcuRows) *
                       static_cast<std::size_t>(lumaPerMcu_));
    for (auto& plane : strip->chroma) {
        plane.resize(layout_.chromaStride * Strip::kChromaRows);
    }
    strip->rows[0].resize(static_cast<std::size_t>(lumaPerMcu_));
    strip->rows[1].resize(kChromaPerMcu);
    strip->rows[2].resize(kChromaPerMcu);
    strips_.push_back(std::move(strip));
    return strips_.back().get();
}

std::uint8_t*** ColourStage::nextMcuRow() {
    if (filling_ == nullptr) {
        std::unique_lock lock(mutex_);
        if (free_.empty() && prepared_ < 0 && strips_.size() < kMostStrips) {
            free_.push_back(newStrip());
        }
        changed_.wait(lock, [this] { return !free_.empty(); });
        filling_ = free_.back();
        free_.pop_back();
        filling_->firstMcuRow = mcuRowsDone_;
        filling_->mcuRows = 0;
        // The helper read this strip last. Writing a byte of every line in
        // order brings the lines back to this core at the pace of a stream;
        // libjpeg's writes in blocks would each wait for a line.
        for (std::vector<std::uint8_t>* samples :
             {&filling_->luma, &filling_->chroma[0], &filling_->chroma[1]}) {
            volatile std::uint8_t* const bytes = samples->data();
            for (std::size_t i = 0; i < samples->size(); i += kCacheLine) {
                bytes[i] = 0;
            }
        }
    }
    Strip& s = *filling_;
    const int i = s.mcuRows;
    for (int r = 0; r < lumaPerMcu_; ++r) {
        s.rows[0][static_cast<std::size_t>(r)] =
            s.luma.data() + layout_.lumaStride * static_cast<std::size_t>(i * lumaPerMcu_ + r);
    }
    for (int k = 0; k < 2; ++k) {
        for (int r = 0; r < kChromaPerMcu; ++r) {
            s.rows[k + 1][static_cast<std::size_t>(r)] = s.chromaRow(k, 1 + i * kChromaPerMcu + r);
        }
    }
    for (int c = 0; c < 3; ++c) {
        s.planes[c] = s.rows[c].data();
    }
    return s.planes;
}

void ColourStage::mcuRowFilled() {
    ++filling_->mcuRows;
    ++mcuRowsDone_;
    if (filling_->mcuRows == kStripMcuRows || mcuRowsDone_ == mcuRows_) {
        Strip* const strip = filling_;
        filling_ = nullptr;
        handOver(strip);
    }
}

void ColourStage::handOver(Strip* strip) {
    if (previous_ != nullptr) {
        // The chroma rows on either side of the border, for the rows next to
        // it (only 4:2:0 reads them).
        for (int k = 0; k < 2; ++k) {
            std::memcpy(previous_->chromaRow(k, Strip::kChromaRows - 1), strip->chromaRow(k, 1),
                        layout_.chromaStride);
            std::memcpy(strip->chromaRow(k, 0), previous_->chromaRow(k, Strip::kChromaRows - 2),
                        layout_.chromaStride);
        }
        Strip* const ready = previous_;
        previous_ = nullptr;
        release(ready);
    }
    if (mcuRowsDone_ == mcuRows_) {
        release(strip);
    } else {
        previous_ = strip;
    }
}

void ColourStage::release(Strip* strip) {
    if (!helper_.joinable()) {
        if (prepared_ == 0) {
            convert(*strip, *scratch_);
        }
        free_.push_back(strip);
        return;
    }
    {
        std::lock_guard guard(mutex_);
        queued_.push_back(strip);
    }
    changed_.notify_all();
}

int ColourStage::finish() {
    if (filling_ != nullptr && filling_->mcuRows > 0) {
        // libjpeg stopped early: what there is goes as the last strip.
        mcuRowsDone_ = mcuRows_;
        Strip* const strip = filling_;
        filling_ = nullptr;
        handOver(strip);
    } else if (previous_ != nullptr) {
        Strip* const ready = previous_;
        previous_ = nullptr;
        release(ready);
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return prepared_ >= 0 && queued_.empty() && converting_ == 0; });
    return prepared_;
}

void ColourStage::helperLoop() {
    const int prepared = prepare_();
    std::unique_lock lock(mutex_);
    prepared_ = prepared;
    changed_.notify_all();
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) {
            return;
        }
        Strip* const strip = queued_.front();
        queued_.pop_front();
        ++converting_;
        lock.unlock();
        if (prepared_ == 0) {
            convert(*strip, *scratch_);
        }
        lock.lock();
        --converting_;
        free_.push_back(strip);
        changed_.notify_all();
    }
}

void ColourStage::convert(const Strip& strip, Scratch& scratch) const {
    static const ConvertRow convertRow = rowConverter();
    RowJob job{};
    job.layout = &layout_;
    job.sums = scratch.sums.data();
    job.chroma[0] = scratch.chroma[0].data();
    job.chroma[1] = scratch.chroma[1].data();
    const int top = strip.firstMcuRow * lumaPerMcu_;
    const int end = std::min(layout_.height, top + strip.mcuRows * lumaPerMcu_);
    // The strip's chroma row c lies at index c - firstChroma + 1.
    const int firstChroma = strip.firstMcuRow * kChromaPerMcu;
    auto chromaAt = [&](int k, int c) {
        return strip.chromaRow(k, std::clamp(c, 0, layout_.chromaHeight - 1) - firstChroma + 1);
    };
    for (int y = top; y < end; ++y) {
        job.luma = strip.luma.data() + layout_.lumaStride * static_cast<std::size_t>(y - top);
        const int nearest = layout_.down == 2 ? y / 2 : y;
        const int further = (y & 1) != 0 ? nearest + 1 : nearest - 1;
        for (int k = 0; k < 2; ++k) {
            job.chromaNear[k] = chromaAt(k, nearest);
            job.chromaFar[k] = chromaAt(k, further);
        }
        job.out = row_(y);
        convertRow(job);
    }
}

} // namespace bildax::pictfilter::detail
