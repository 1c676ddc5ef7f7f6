#include "plot/drivers/jpeg_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <setjmp.h>
#include <string>
#include <vector>

#include "plot/drivers/jpeg_block_store.h"
#include "script/utf8.h"

namespace platform {

namespace {

// Bytes of an image's coefficients held in memory when they are more than the bound together.
constexpr double kBlockWindowBytes = 64.0 * 1024 * 1024;

struct Jpeg_Error {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    std::string* message = nullptr;  // gets libjpeg's words for the error when set
};

void On_Jpeg_Error(j_common_ptr info)
{
    auto* err = reinterpret_cast<Jpeg_Error*>(info->err);
    if (err->message != nullptr) {
        char words[JMSG_LENGTH_MAX] = "";
        (*info->err->format_message)(info, words);
        *err->message = words;
    }
    longjmp(err->jump, 1);
}

// What a read keeps across libjpeg's jumps: objects with destructors live here, outside them.
struct Jpeg_Reading {
    explicit Jpeg_Reading(const std::wstring& name) : store(name, Image_Shrink::kMaxWholeImageBytes, kBlockWindowBytes) {}
    Jpeg_Error err;
    std::string message;
    std::vector<unsigned char> row;
    std::vector<unsigned char> rgb;  // a row of four-colour ink turned into RGB
    Jpeg_Block_Store store;          // the coefficients of an image of several scans
};

// Four-colour ink (CMYK, or YCCK which libjpeg gives as CMYK) as RGB. Adobe's files store the
// inks inverted (255 = no ink); the others store the amounts of ink.
void Ink_To_Rgb(const unsigned char* cmyk, int width, bool inverted, unsigned char* rgb)
{
    for (int x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        for (int i = 0; i < 3; ++i) {
            const unsigned c = inverted ? cmyk[i] : 255u - cmyk[i];
            rgb[i] = static_cast<unsigned char>((c * k + 127u) / 255u);
        }
    }
}

// Decodes at the smallest of libjpeg's eighths that keeps what the shrink wants: grey stays
// grey, other colours (four-colour ink too) come as RGB.
bool Decode_Jpeg(jpeg_decompress_struct& info, FILE* f, Image_Shrink& into, Jpeg_Reading& reading)
{
    if (setjmp(reading.err.jump)) return false;
    jpeg_create_decompress(&info);
    reading.store.install(reinterpret_cast<j_common_ptr>(&info));
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    const double scale = into.decode_scale(int(info.image_width), int(info.image_height));
    info.scale_num = unsigned(std::clamp(int(std::ceil(scale * 8.0 - 1e-9)), 1, 8));
    info.scale_denom = 8;
    const bool ink = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : (ink ? JCS_CMYK : JCS_RGB);
    jpeg_start_decompress(&info);
    const int channels = ink ? 3 : info.output_components;
    if (!into.begin(int(info.output_width), int(info.output_height), channels)) {
        reading.message = "no pixels";
        return false;
    }
    const JDIMENSION rows = std::min(info.output_height, JDIMENSION(into.end_row()));
    reading.row.resize(size_t(info.output_width) * size_t(info.output_components));
    if (ink) reading.rgb.resize(size_t(info.output_width) * 3);
    while (info.output_scanline < rows) {
        const int y = int(info.output_scanline);
        JSAMPROW row[1] = {reading.row.data()};
        jpeg_read_scanlines(&info, row, 1);
        if (ink) Ink_To_Rgb(reading.row.data(), int(info.output_width), info.saw_Adobe_marker, reading.rgb.data());
        into.add_row(y, ink ? reading.rgb.data() : reading.row.data());
    }
    return true;
}

}  // namespace

bool Read_Jpeg(FILE* file, const std::wstring& name, Image_Shrink& into, std::wstring& why)
{
    jpeg_decompress_struct info{};  // destroying it is harmless whatever happened
    Jpeg_Reading reading(name);
    info.err = jpeg_std_error(&reading.err.mgr);
    reading.err.mgr.error_exit = On_Jpeg_Error;
    reading.err.message = &reading.message;
    const bool read = Decode_Jpeg(info, file, into, reading);
    if (!read && !reading.store.failure().empty())
        why = (info.progressive_mode ? L"progressive, " : L"several scans, ") + std::to_wstring(info.image_width) +
              L" x " + std::to_wstring(info.image_height) + L" pixels: " + reading.store.failure();
    else if (!read)
        why = L"unreadable JPEG (" + From_Utf8(reading.message) + L")";
    jpeg_destroy_decompress(&info);
    return read;
}

namespace {

// Compresses 32-bit xRGB rows (the alpha byte ignored) into baseline JPEG bytes.
bool Compress_Jpeg(const unsigned char* data, int w, int h, size_t stride, double dpi, int quality, std::string& out)
{
    jpeg_compress_struct cinfo;
    Jpeg_Error err;
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = On_Jpeg_Error;  // not the library's exit()
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(bytes);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &bytes, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1;  // dots per inch
    cinfo.X_density = cinfo.Y_density = UINT16(dpi > 0 && dpi < 65536 ? dpi : 72);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(size_t(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* px = reinterpret_cast<const uint32_t*>(data + size_t(cinfo.next_scanline) * stride);
        for (int x = 0; x < w; ++x) {
            row[size_t(x) * 3 + 0] = (px[x] >> 16) & 0xFF;
            row[size_t(x) * 3 + 1] = (px[x] >> 8) & 0xFF;
            row[size_t(x) * 3 + 2] = px[x] & 0xFF;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    out.assign(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return true;
}

}  // namespace

bool Write_Jpeg(cairo_surface_t* image, Safe_File_Write& out, double dpi, int quality, std::wstring& error)
{
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    if (data == nullptr || w <= 0 || h <= 0) {
        error = L"no image to write";
        return false;
    }
    std::string bytes;
    if (!Compress_Jpeg(data, w, h, size_t(stride), dpi, quality, bytes)) {
        error = L"cannot write " + out.path() + L": the image cannot be compressed";
        return false;
    }
    const bool written = out.write(bytes.data(), bytes.size());
    if (!written) error = out.error();
    return written;
}

bool Jpeg_Bytes(const Plot_Image& image, int quality, std::string& bytes)
{
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() < size_t(image.width) * size_t(image.height))
        return false;
    return Compress_Jpeg(reinterpret_cast<const unsigned char*>(image.pixels.data()), image.width, image.height,
                         size_t(image.width) * 4, 72, quality, bytes);
}

}  // namespace platform
