#include "plot/drivers/png_file.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>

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

}  // namespace platform
