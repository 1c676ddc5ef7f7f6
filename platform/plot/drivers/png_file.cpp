#include "plot/drivers/png_file.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "script/utf8.h"

namespace platform {

namespace {

// The signature and the IHDR chunk, which cairo writes first: 8 + 4 + 4 + 13 + 4 bytes.
constexpr size_t kHeadBytes = 33;

void Put_Be32(std::string& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) bytes += char((value >> shift) & 0xFF);
}

// pHYs: pixels per metre across and down, unit 1 (the metre).
std::string Resolution_Chunk(double dpi)
{
    const uint32_t per_metre = uint32_t(std::lround(dpi / 0.0254));
    std::string chunk;
    Put_Be32(chunk, 9);
    chunk += "pHYs";
    Put_Be32(chunk, per_metre);
    Put_Be32(chunk, per_metre);
    chunk += char(1);
    const auto* typed = reinterpret_cast<const Bytef*>(chunk.data() + 4);
    Put_Be32(chunk, uint32_t(crc32(crc32(0, nullptr, 0), typed, uInt(chunk.size() - 4))));
    return chunk;
}

// Passes cairo's PNG bytes on to the file, the resolution chunk right after the header.
struct Png_Stream {
    Safe_File_Write& out;
    std::string chunk;
    std::string head;
    bool placed = false;
    bool malformed = false;
};

cairo_status_t Write_Png_Bytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto& stream = *static_cast<Png_Stream*>(closure);
    if (!stream.placed) {
        stream.head.append(reinterpret_cast<const char*>(data), length);
        if (stream.head.size() < kHeadBytes) return CAIRO_STATUS_SUCCESS;
        stream.placed = true;
        if (stream.head.compare(12, 4, "IHDR") != 0) {
            stream.malformed = true;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        const bool ok = stream.out.write(stream.head.data(), kHeadBytes) &&
                        stream.out.write(stream.chunk.data(), stream.chunk.size()) &&
                        stream.out.write(stream.head.data() + kHeadBytes, stream.head.size() - kHeadBytes);
        return ok ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    }
    return stream.out.write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool Write_Png(cairo_surface_t* image, Safe_File_Write& out, double dpi, std::wstring& error)
{
    Png_Stream stream{out, Resolution_Chunk(dpi), {}, false, false};
    const bool written = cairo_surface_write_to_png_stream(image, Write_Png_Bytes, &stream) == CAIRO_STATUS_SUCCESS;
    if (written && stream.placed) return true;
    error = stream.malformed ? L"cairo wrote a PNG without its header first" : L"";
    return false;
}

namespace {

// What a read keeps across libpng's jumps: objects with destructors live here, outside them.
struct Png_Reading {
    std::string message;
    std::string warning;          // the last one: an error may only say what it stopped at
    std::vector<uint8_t> pixels;  // one row, or every row of an interlaced image
    std::vector<png_bytep> rows;
};

void On_Png_Error(png_structp png, png_const_charp message)
{
    static_cast<Png_Reading*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void On_Png_Warning(png_structp png, png_const_charp message)
{
    static_cast<Png_Reading*>(png_get_error_ptr(png))->warning = message;
}

// Kept out of the function that sets the jump, so that no string of its own lives across it.
[[gnu::noinline]] void Say_Too_Large_Interlaced(Png_Reading& reading, int width, int height)
{
    reading.message = "interlaced, " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels: too large to decode whole";
}

// Decodes what follows the signature: rows of 8-bit grey, grey and alpha, RGB or RGBA.
bool Decode_Png(png_structp png, png_infop info, Image_Shrink& into, Png_Reading& reading)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const int type = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
    const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Black and white stays packed, as most scans are.
    const bool bits = type == PNG_COLOR_TYPE_GRAY && depth == 1 && !transparent;
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8 && !bits) png_set_expand_gray_1_2_4_to_8(png);
    if (transparent) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
    const size_t row_bytes = png_get_rowbytes(png, info);
    if (!into.begin(width, height, png_get_channels(png, info), bits ? 1 : 8)) {
        reading.message = "no pixels";
        return false;
    }
    const int rows = std::min(height, into.end_row());
    if (passes == 1) {
        reading.pixels.resize(row_bytes);
        for (int y = 0; y < rows; ++y) {
            png_read_row(png, reading.pixels.data(), nullptr);
            into.add_row(y, reading.pixels.data());
        }
        return true;
    }
    // Its passes need all its rows at once.
    if (double(row_bytes) * height > Image_Shrink::kMaxWholeImageBytes) {
        Say_Too_Large_Interlaced(reading, width, height);
        return false;
    }
    reading.pixels.resize(row_bytes * size_t(height));
    for (int y = 0; y < height; ++y) reading.rows.push_back(reading.pixels.data() + row_bytes * size_t(y));
    png_read_image(png, reading.rows.data());
    for (int y = 0; y < rows; ++y) into.add_row(y, reading.rows[size_t(y)]);
    return true;
}

}  // namespace

bool Read_Png(FILE* file, Image_Shrink& into, std::wstring& why)
{
    unsigned char signature[8];
    if (std::fread(signature, 1, sizeof signature, file) != sizeof signature || png_sig_cmp(signature, 0, 8) != 0) {
        why = L"not a PNG image";
        return false;
    }
    Png_Reading reading;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, On_Png_Error, On_Png_Warning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool read = false;
    if (info != nullptr) {
        png_init_io(png, file);
        read = Decode_Png(png, info, into, reading);
    }
    png_destroy_read_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr, nullptr);
    if (!read) {
        std::string words = reading.message.empty() ? "out of memory" : reading.message;
        if (!reading.warning.empty()) words += ": " + reading.warning;
        why = L"unreadable PNG (" + From_Utf8(words) + L")";
    }
    return read;
}

}  // namespace platform
