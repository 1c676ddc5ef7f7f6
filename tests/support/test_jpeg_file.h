// JPEG files written for the tests and benchmarks by libjpeg, row by row (big scans cost only
// their rows): RGB ones, progressive or not, and scans of four-colour ink as the kinds of
// scanner and program store them.
#pragma once
#include <cstdio>  // before jpeglib.h, which needs FILE
// XMD_H: INT16 and INT32 are types of the Windows stand-in where tests include it.
#ifndef XMD_H
#define XMD_H
#endif
#include <jpeglib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace korvel_test {

enum class Ink_Jpeg {
    Cmyk,        // the amounts of ink, without Adobe's marker
    Adobe_Cmyk,  // Adobe's marker, the inks stored inverted (255 = none)
    Ycck,        // Adobe's YCCK: the inverted inks' colours as luma and chroma, black as it is
};

struct Jpeg_Layout {
    int width = 0, height = 0;
    bool ink = false;  // four-colour ink stored as ink_kind has it; else RGB
    Ink_Jpeg ink_kind = Ink_Jpeg::Cmyk;
    bool grey = false;  // one sample a pixel
    bool progressive = false;
    int quality = 95;
    // Called on the compressor once it is made (a memory manager of the caller's, for one).
    std::function<void(j_common_ptr)> prepare = {};
};

// Writes the file; row(y, samples) fills row y (from the top): 3 samples a pixel (RGB), 1 for
// grey, or 4 for ink (the samples as stored: inverted for Adobe's kinds). False when it cannot be
// written.
inline bool Write_Test_Jpeg(const std::filesystem::path& path, const Jpeg_Layout& layout,
                            const std::function<void(int, JSAMPLE*)>& row)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    if (layout.prepare) layout.prepare(reinterpret_cast<j_common_ptr>(&info));
    jpeg_stdio_dest(&info, f);
    info.image_width = JDIMENSION(layout.width);
    info.image_height = JDIMENSION(layout.height);
    info.input_components = layout.ink ? 4 : (layout.grey ? 1 : 3);
    info.in_color_space = layout.ink ? JCS_CMYK : (layout.grey ? JCS_GRAYSCALE : JCS_RGB);
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, layout.quality, TRUE);
    if (layout.ink) {
        jpeg_set_colorspace(&info, layout.ink_kind == Ink_Jpeg::Ycck ? JCS_YCCK : JCS_CMYK);
        info.write_Adobe_marker = layout.ink_kind == Ink_Jpeg::Cmyk ? FALSE : TRUE;
    }
    if (layout.progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> samples(size_t(layout.width) * size_t(info.input_components));
    for (int y = 0; y < layout.height; ++y) {
        row(y, samples.data());
        JSAMPROW rows[1] = {samples.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(f) == 0;
}

// A width x height scan of one ink: amounts of cyan, magenta, yellow and black (0..255).
inline bool Write_Ink_Jpeg(const std::filesystem::path& path, Ink_Jpeg kind, int width, int height,
                           const uint8_t (&ink)[4])
{
    const bool inverted = kind != Ink_Jpeg::Cmyk;
    return Write_Test_Jpeg(path, {width, height, true, kind}, [&](int, JSAMPLE* samples) {
        for (int x = 0; x < width; ++x)
            for (int i = 0; i < 4; ++i) samples[x * 4 + i] = JSAMPLE(inverted ? 255 - ink[i] : ink[i]);
    });
}

}  // namespace korvel_test
