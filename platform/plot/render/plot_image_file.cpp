#include "plot/render/plot_image_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "plot/drivers/jpeg_file.h"
#include "plot/drivers/png_file.h"
#include "win/win_files.h"

namespace platform {

namespace {

enum class Image_Kind { Png, Jpeg, Other };

// By its first bytes; the file is read from its start again after.
Image_Kind Kind_Of(FILE* file)
{
    unsigned char head[8] = {};
    const size_t n = std::fread(head, 1, sizeof head, file);
    std::rewind(file);
    if (n == 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) return Image_Kind::Png;
    if (n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return Image_Kind::Jpeg;
    return Image_Kind::Other;
}

// Blends premultiplied pixels towards white of the same alpha.
void Fade(std::vector<uint32_t>& pixels, int fade)
{
    const uint32_t f = uint32_t(std::min(fade, 100));
    for (uint32_t& p : pixels) {
        const uint32_t a = p >> 24;
        uint32_t q = p & 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            uint32_t c = (p >> shift) & 0xFF;
            c += (a - c) * f / 100;
            q |= c << shift;
        }
        p = q;
    }
}

}  // namespace

bool Image_Window_On_Page(const Plot_Image& image, const Paper_Point& box_min, const Paper_Point& box_max,
                          const Paper_Ring& clip, double pixel_mm, Image_Window& window)
{
    const Paper_Point o = image.origin, u = image.u, v = image.v;
    const double det = u.x * v.y - u.y * v.x;
    if (!(std::fabs(det) > 0.0) || !std::isfinite(det) || !(pixel_mm > 0.0)) return false;
    // Where points of the page lie on the image: p = o + a u + b v.
    auto narrow_to = [&](const Paper_Point* points, size_t count, double& a0, double& a1, double& b0, double& b1) {
        double lo_a = HUGE_VAL, hi_a = -HUGE_VAL, lo_b = HUGE_VAL, hi_b = -HUGE_VAL;
        for (size_t i = 0; i < count; ++i) {
            const double dx = points[i].x - o.x, dy = points[i].y - o.y;
            const double a = (dx * v.y - dy * v.x) / det, b = (u.x * dy - u.y * dx) / det;
            lo_a = std::min(lo_a, a), hi_a = std::max(hi_a, a);
            lo_b = std::min(lo_b, b), hi_b = std::max(hi_b, b);
        }
        a0 = std::max(a0, lo_a), a1 = std::min(a1, hi_a);
        b0 = std::max(b0, lo_b), b1 = std::min(b1, hi_b);
    };
    double a0 = 0.0, a1 = 1.0, b0 = 0.0, b1 = 1.0;
    const Paper_Point box[4] = {box_min, {box_max.x, box_min.y}, box_max, {box_min.x, box_max.y}};
    narrow_to(box, 4, a0, a1, b0, b1);
    if (!clip.empty()) narrow_to(clip.data(), clip.size(), a0, a1, b0, b1);
    if (!(a0 < a1) || !(b0 < b1)) return false;
    window.left = a0, window.right = a1, window.bottom = b0, window.top = b1;
    window.across = std::hypot(u.x, u.y) / pixel_mm;
    window.up = std::hypot(v.x, v.y) / pixel_mm;
    return true;
}

bool Load_Plot_Image(const std::wstring& path, const Image_Window& window, int fade, Plot_Image& image,
                     std::wstring& why)
{
    const std::filesystem::path host = To_Host_Path(path);
    FILE* file = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
    if (file == nullptr) {
        why = L"the file is not found or cannot be opened";
        return false;
    }
    Image_Shrink shrink(window);
    bool read = false;
    switch (Kind_Of(file)) {
    case Image_Kind::Other: why = L"neither a PNG nor a JPEG image"; break;
    case Image_Kind::Png: read = Read_Png(file, shrink, why); break;
    case Image_Kind::Jpeg: read = Read_Jpeg(file, path.substr(path.find_last_of(L"\\/") + 1), shrink, why); break;
    }
    std::fclose(file);
    if (!read) return false;
    shrink.finish(image);
    if (fade > 0) Fade(image.pixels, fade);
    return true;
}

}  // namespace platform
