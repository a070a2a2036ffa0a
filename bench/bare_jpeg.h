// Plain libjpeg-turbo decoding, the peer the picture filter library and the
// slide show are measured against: a JPEG file into an RGB buffer,
// optionally quantised to 256 colours with two-pass Floyd-Steinberg
// dithering.
#pragma once

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace bildax::bench {

namespace detail {

struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] inline void jpegFailed(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

} // namespace detail

// Plain libjpeg-turbo: the file into an RGB buffer, optionally quantised.
inline bool bareJpeg(const std::string& file, bool quantise, std::vector<std::uint8_t>& buffer) {
    FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        return false;
    }
    jpeg_decompress_struct cinfo{};
    detail::JpegError err{};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = detail::jpegFailed;
    if (setjmp(err.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(in);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, in);
    jpeg_read_header(&cinfo, TRUE);
    if (quantise) {
        cinfo.quantize_colors = TRUE;
        cinfo.desired_number_of_colors = 256;
        cinfo.two_pass_quantize = TRUE;
        cinfo.dither_mode = JDITHER_FS;
    }
    jpeg_start_decompress(&cinfo);
    const std::size_t rowBytes = static_cast<std::size_t>(cinfo.output_width) *
                                 static_cast<std::size_t>(cinfo.output_components);
    buffer.assign(rowBytes * cinfo.output_height, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[16];
        const int count =
            std::min<int>(16, static_cast<int>(cinfo.output_height - cinfo.output_scanline));
        for (int i = 0; i < count; ++i) {
            rows[i] = buffer.data() + rowBytes * (cinfo.output_scanline + static_cast<unsigned>(i));
        }
        jpeg_read_scanlines(&cinfo, rows, static_cast<JDIMENSION>(count));
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(in);
    return true;
}

} // namespace bildax::bench
