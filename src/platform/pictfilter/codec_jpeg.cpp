// JPEG through libjpeg-turbo. Colour pictures decode into 24 bits, or
// through libjpeg's own two-pass colour quantisation with Floyd-Steinberg
// dithering into 256 colours; grey pictures decode into 8-bit grey DIBs;
// CMYK pictures always into 24 bits. Large colour pictures of the common
// samplings decode in two stages at once (jpeg_colour_stage.h).
#include "platform/pictfilter/codec.h"
#include "platform/pictfilter/jpeg_colour_stage.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <memory>
#include <unistd.h>

#include <jerror.h> // needs jpeglib.h first

namespace bildax::pictfilter::detail {
namespace {

// More scans than any encoder writes; a progressive file with thousands of
// tiny scans would otherwise take minutes to decode.
constexpr int kMaxScans = 500;

// base must stay the first member: libjpeg knows only a pointer to it, and onError casts that
// pointer back to the whole structure.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return. The jump lands at the setjmp of runDecode or
// runEncode, which then sees 1 instead of 0.
[[noreturn]] void onError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Negative levels are warnings, the others trace messages. Apart from the early end of the file
// they are dropped silently, and decoding goes on.
void onMessage(j_common_ptr cinfo, int level) {
    // A file that ends early would decode with grey in place of the missing
    // part: it counts as damaged, and decoding stops at once.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
        onError(cinfo);
    }
}

// base comes first for the same reason as in ErrorManager: onProgress casts cinfo->progress back.
struct ProgressMonitor {
    jpeg_progress_mgr base;
    Progress* progress = nullptr;
};

void onProgress(j_common_ptr cinfo) {
    // The scan limit is tested before the receiver, so it also holds when the caller wants no
    // progress. The encoder shares the error functions, but only a decompressor has a scan number.
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
        onError(cinfo);
    }
    auto* monitor = reinterpret_cast<ProgressMonitor*>(cinfo->progress);
    // total_passes is a divisor below. With 1 pass of 2 completed and the counter at 50 of 100,
    // the result is 100 * 1.5 / 2 = 75 percent.
    if (monitor->progress != nullptr && monitor->base.total_passes > 0) {
        const long limit = std::max(1L, monitor->base.pass_limit);
        const double done = monitor->base.completed_passes +
                            static_cast<double>(monitor->base.pass_counter) / limit;
        monitor->progress->percent(static_cast<int>(100.0 * done / monitor->base.total_passes));
    }
}

// Bytes read from an open file a piece at a time, after those already read.
constexpr std::size_t kFilePiece = std::size_t{64} << 10;

// Where libjpeg takes its bytes from: a block in memory, followed by at most
// `rest` bytes of an open file when there is one. At the end, as with
// libjpeg's own memory source, it warns of the early end (a failure here,
// see onMessage) and hands libjpeg an end marker.
struct JpegSource {
    jpeg_source_mgr base{};
    int fd = -1;
    std::size_t rest = 0;
    std::vector<std::uint8_t> piece;
    bool readFailed = false; // the file could not be read on: not bad data
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void startSource(j_decompress_ptr) {}
void endSource(j_decompress_ptr) {}

boolean fillSource(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<JpegSource*>(cinfo->src);
    ssize_t got = 0;
    if (src->fd >= 0 && src->rest > 0) {
        do {
            got = ::read(src->fd, src->piece.data(), std::min(src->piece.size(), src->rest));
        } while (got < 0 && errno == EINTR);
        src->readFailed = got < 0;
    }
    if (got <= 0) {
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->base.next_input_byte = kEndOfImage;
        src->base.bytes_in_buffer = sizeof kEndOfImage;
        return TRUE;
    }
    src->rest -= static_cast<std::size_t>(got);
    src->base.next_input_byte = src->piece.data();
    src->base.bytes_in_buffer = static_cast<std::size_t>(got);
    return TRUE;
}

void skipSource(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* src = cinfo->src;
    if (count <= 0) {
        return;
    }
    while (static_cast<std::size_t>(count) > src->bytes_in_buffer) {
        count -= static_cast<long>(src->bytes_in_buffer);
        fillSource(cinfo);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<std::size_t>(count);
}

// Everything the decoder touches after setjmp lives here, outside the frame
// that longjmp leaves.
struct JpegDecode {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    ProgressMonitor monitor{};
    JpegSource source;
    DibBuilder out;
    std::unique_ptr<ColourStage> colour; // goes before out: it writes into out
    // As a local of runDecode this vector would leak, because longjmp runs no destructors.
    std::vector<std::uint8_t> cmykRow;
    // Starts as a failure, so the jump out of libjpeg needs to set nothing.
    int result = kBadData;
    bool created = false;
};

// How libjpeg lays out the raw samples of a picture of that size (the
// unscaled one before jpeg_start_decompress, the output after it).
SampleLayout sampleLayout(const jpeg_decompress_struct& cinfo, JDIMENSION width,
                          JDIMENSION height) {
    SampleLayout l;
    l.width = static_cast<int>(width);
    l.height = static_cast<int>(height);
    const jpeg_component_info& luma = cinfo.comp_info[0];
    const jpeg_component_info& chroma = cinfo.comp_info[1];
    l.across = luma.h_samp_factor;
    l.down = luma.v_samp_factor;
    l.chromaWidth = static_cast<int>(chroma.downsampled_width);
    l.chromaHeight = static_cast<int>(chroma.downsampled_height);
    l.lumaStride = static_cast<std::size_t>(luma.width_in_blocks) * DCTSIZE;
    l.chromaStride = static_cast<std::size_t>(chroma.width_in_blocks) * DCTSIZE;
    return l;
}

// Whether a colour picture decodes in two stages: sequential YCbCr with both
// chroma components sampled alike at 4:4:4, 4:2:2 or 4:2:0, unscaled, and
// large enough for a second thread to pay.
bool inTwoStages(const jpeg_decompress_struct& cinfo, const DecodeOptions& options) {
    if (cinfo.progressive_mode || cinfo.num_components != 3 ||
        cinfo.jpeg_color_space != JCS_YCbCr || cinfo.CCIR601_sampling ||
        static_cast<std::uint64_t>(cinfo.image_width) * cinfo.image_height <
            options.jpegTwoStagesFrom) {
        return false;
    }
    const jpeg_component_info* c = cinfo.comp_info;
    if (c[0].h_samp_factor != cinfo.max_h_samp_factor ||
        c[0].v_samp_factor != cinfo.max_v_samp_factor) {
        return false;
    }
    for (int k = 1; k < 3; ++k) {
        if (c[k].h_samp_factor != 1 || c[k].v_samp_factor != 1) {
            return false;
        }
    }
    return colourStageFits(sampleLayout(cinfo, cinfo.image_width, cinfo.image_height));
}

// Works on amounts of light, where 255 means no ink; inverted says the file already stores them
// so. Plain C = 255 with M, Y and K = 0 turns into c = 0 and the rest 255, giving red 0, green
// 255, blue 255.
void cmykToBgr(const std::uint8_t* cmyk, std::uint8_t* bgr, int width, bool inverted) {
    for (int x = 0; x < width; ++x) {
        unsigned c = cmyk[4 * x], m = cmyk[4 * x + 1], y = cmyk[4 * x + 2], k = cmyk[4 * x + 3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Adding 127 rounds to the nearest value: 200 * 103 / 255 is 80.8 and gives 81, where
        // plain division would give 80.
        bgr[3 * x] = static_cast<std::uint8_t>((y * k + 127) / 255);
        bgr[3 * x + 1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        bgr[3 * x + 2] = static_cast<std::uint8_t>((c * k + 127) / 255);
    }
}

// Sets s.result to kOk or a FilterResult; on a libjpeg error it stays kBadData.
// s.source holds the bytes after the first `size` ones at `data`.
void runDecode(JpegDecode& s, const std::uint8_t* data, std::size_t size,
               const DecodeOptions& options) {
    j_decompress_ptr cinfo = &s.cinfo;
    cinfo->err = jpeg_std_error(&s.err.base);
    s.err.base.error_exit = onError;
    s.err.base.emit_message = onMessage;
    if (setjmp(s.err.jump) != 0) {
        return;
    }
    jpeg_create_decompress(cinfo);
    s.created = true;
    cinfo->mem->max_memory_to_use = static_cast<long>(options.maxDibBytes);
    s.monitor.base.progress_monitor = onProgress;
    s.monitor.progress = options.progress;
    cinfo->progress = &s.monitor.base;
    s.source.base.init_source = startSource;
    s.source.base.fill_input_buffer = fillSource;
    s.source.base.skip_input_data = skipSource;
    s.source.base.resync_to_restart = jpeg_resync_to_restart;
    s.source.base.term_source = endSource;
    s.source.base.next_input_byte = data;
    s.source.base.bytes_in_buffer = size;
    cinfo->src = &s.source.base;
    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) {
        return;
    }

    const bool grey = cinfo->jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    const bool quantise = !options.jpegTrueColour && !grey && !cmyk;
    const bool twoStages = !grey && !cmyk && !quantise && inTwoStages(*cinfo, options);
    const int bits = grey || quantise ? 8 : 24;
    if (const int check =
            checkDibSize(cinfo->image_width, cinfo->image_height, bits, options.maxDibBytes);
        check != kOk) {
        s.result = check;
        return;
    }
    if (grey) {
        cinfo->out_color_space = JCS_GRAYSCALE;
    } else if (cmyk) {
        cinfo->out_color_space = JCS_CMYK;
    } else if (quantise) {
        cinfo->out_color_space = JCS_RGB;
        cinfo->quantize_colors = TRUE;
        cinfo->desired_number_of_colors = 256;
        cinfo->two_pass_quantize = TRUE;
        cinfo->dither_mode = JDITHER_FS;
    } else if (twoStages) {
        cinfo->raw_data_out = TRUE;
    } else {
        cinfo->out_color_space = JCS_EXT_BGR;
    }
    jpeg_start_decompress(cinfo);
    if (twoStages) {
        // The DIB is made by the colour stage's helper while libjpeg decodes
        // the first strips.
        s.colour = std::make_unique<ColourStage>(
            sampleLayout(*cinfo, cinfo->output_width, cinfo->output_height),
            [&s, width = cinfo->output_width, height = cinfo->output_height,
             maxBytes = options.maxDibBytes] { return s.out.create(width, height, 24, maxBytes); },
            [&out = s.out](int y) { return out.row(y); });
        const auto lines = static_cast<JDIMENSION>(cinfo->max_v_samp_factor * DCTSIZE);
        while (cinfo->output_scanline < cinfo->output_height && !s.colour->failed()) {
            if (jpeg_read_raw_data(cinfo, s.colour->nextMcuRow(), lines) == 0) {
                break; // suspended: our sources never suspend
            }
            s.colour->mcuRowFilled();
        }
        if (const int r = s.colour->finish(); r != kOk) {
            s.result = r;
            jpeg_abort_decompress(cinfo);
            return;
        }
        jpeg_finish_decompress(cinfo);
        s.result = kOk;
        return;
    }
    if (const int r =
            s.out.create(cinfo->output_width, cinfo->output_height, bits, options.maxDibBytes);
        r != kOk) {
        s.result = r;
        jpeg_abort_decompress(cinfo);
        return;
    }
    if (grey) {
        s.out.setGreyRamp(256);
    } else if (quantise) {
        for (int i = 0; i < cinfo->actual_number_of_colors; ++i) {
            s.out.setColour(static_cast<std::uint32_t>(i), cinfo->colormap[0][i],
                            cinfo->colormap[1][i], cinfo->colormap[2][i]);
        }
    }
    if (cmyk) {
        s.cmykRow.resize(4 * static_cast<std::size_t>(cinfo->output_width));
    }
    const bool inverted = cinfo->saw_Adobe_marker != 0;
    while (cinfo->output_scanline < cinfo->output_height) {
        const auto y = static_cast<int>(cinfo->output_scanline);
        JSAMPROW rows[16];
        const int count = std::min<int>(cmyk ? 1 : 16, static_cast<int>(cinfo->output_height) - y);
        for (int i = 0; i < count; ++i) {
            rows[i] = cmyk ? s.cmykRow.data() : s.out.row(y + i);
        }
        const JDIMENSION got = jpeg_read_scanlines(cinfo, rows, static_cast<JDIMENSION>(count));
        if (got == 0) {
            break; // suspended: our sources never suspend
        }
        if (cmyk) {
            cmykToBgr(s.cmykRow.data(), s.out.row(y), s.out.width(), inverted);
        }
    }
    jpeg_finish_decompress(cinfo);
    s.result = kOk;
}

// Everything the encoder touches after setjmp.
struct JpegEncode {
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    // Null and size 0 make libjpeg allocate the buffer itself with malloc and grow it as needed;
    // encodeJpeg releases it with free.
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    std::vector<std::uint8_t> row;
    bool created = false;
    bool done = false;
};

void runEncode(JpegEncode& s, const DibView& dib) {
    j_compress_ptr cinfo = &s.cinfo;
    cinfo->err = jpeg_std_error(&s.err.base);
    s.err.base.error_exit = onError;
    s.err.base.emit_message = onMessage;
    if (setjmp(s.err.jump) != 0) {
        return;
    }
    jpeg_create_compress(cinfo);
    s.created = true;
    jpeg_mem_dest(cinfo, &s.buffer, &s.bufferSize);
    const bool grey = dib.greyPalette();
    cinfo->image_width = static_cast<JDIMENSION>(dib.width());
    cinfo->image_height = static_cast<JDIMENSION>(dib.height());
    cinfo->input_components = grey ? 1 : 3;
    cinfo->in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    // Chooses the file's colour space and sampling from in_color_space, so the input fields must
    // be set before it, and the quality after it.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, kJpegQuality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    // Sized for three bytes a pixel; a grey picture uses only the first third.
    s.row.resize(3 * static_cast<std::size_t>(dib.width()));
    while (cinfo->next_scanline < cinfo->image_height) {
        const auto y = static_cast<int>(cinfo->next_scanline);
        if (grey) {
            dib.indices(y, s.row.data());
            for (int x = 0; x < dib.width(); ++x) {
                // Replaces each index by its grey level in place: index 5 whose palette entry has
                // red 80 becomes 80. Without this, a palette that is not a plain ramp would give
                // wrong greys.
                s.row[static_cast<std::size_t>(x)] =
                    dib.colour(s.row[static_cast<std::size_t>(x)]).rgbRed;
            }
        } else {
            dib.bgr(y, s.row.data());
        }
        JSAMPROW rows[1] = {s.row.data()};
        jpeg_write_scanlines(cinfo, rows, 1);
    }
    // Writes what is still held back and sets buffer and bufferSize to their final values, so done
    // may become true only after it.
    jpeg_finish_compress(cinfo);
    s.done = true;
}

} // namespace

Decoded decodeJpeg(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
    return decodeJpegFile(data, size, -1, 0, options);
}

Decoded decodeJpegFile(const std::uint8_t* first, std::size_t size, int fd, std::size_t rest,
                       const DecodeOptions& options) {
    JpegDecode s;
    try {
        if (fd >= 0 && rest > 0) {
            s.source.fd = fd;
            s.source.rest = rest;
            s.source.piece.resize(kFilePiece);
        }
        runDecode(s, first, size, options);
    } catch (const std::bad_alloc&) {
        s.result = kTooLarge;
    }
    if (s.result != kOk && s.source.readFailed) {
        s.result = kCannotRead;
    }
    if (s.created) {
        jpeg_destroy_decompress(&s.cinfo);
    }
    return s.result == kOk ? s.out.release() : Decoded::failure(s.result);
}

int encodeJpeg(const DibView& dib, std::vector<std::uint8_t>& out) {
    JpegEncode s;
    try {
        runEncode(s, dib);
    } catch (const std::bad_alloc&) {
        s.done = false;
    }
    if (s.created) {
        jpeg_destroy_compress(&s.cinfo);
    }
    // A partly written file is never appended; out changes only after a complete run.
    if (s.done && s.buffer != nullptr) {
        out.insert(out.end(), s.buffer, s.buffer + s.bufferSize);
    }
    // Runs on failure too, where libjpeg may have left a buffer; free accepts null.
    std::free(s.buffer);
    return s.done ? kOk : kConvertFailed;
}

} // namespace bildax::pictfilter::detail
