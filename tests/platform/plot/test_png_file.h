// PNG files written for the plot tests by libpng, row by row (big scans cost only their rows).
#pragma once
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace render_test {

struct Png_Layout {
    int width = 0, height = 0;
    int color_type = PNG_COLOR_TYPE_GRAY;  // PNG_COLOR_TYPE_*
    int bit_depth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;        // for PNG_COLOR_TYPE_PALETTE
    std::vector<png_byte> palette_alpha;   // tRNS of the palette entries
};

// Writes the file; row(y, bytes) fills row y (from the top) as the layout packs it. False when
// the file cannot be written.
inline bool Write_Test_Png(const std::filesystem::path& path, const Png_Layout& layout,
                           const std::function<void(int, png_bytep)>& row)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bit_depth,
                 layout.color_type, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty()) png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
    if (!layout.palette_alpha.empty())
        png_set_tRNS(png, info, layout.palette_alpha.data(), int(layout.palette_alpha.size()), nullptr);
    png_write_info(png, info);
    const size_t row_bytes = png_get_rowbytes(png, info);
    const int passes = png_set_interlace_handling(png);
    std::vector<png_byte> bytes(row_bytes);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < layout.height; ++y) {
            row(y, bytes.data());
            png_write_row(png, bytes.data());
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

}  // namespace render_test
