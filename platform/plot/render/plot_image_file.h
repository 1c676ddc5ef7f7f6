// Image files of raster image entities, read for a page (PNG and JPEG): only the part that can
// show, no finer than the device shows it.
#pragma once
#include <string>

#include "plot/render/image_shrink.h"
#include "plot/render/plot_device.h"

namespace platform {

// Of the image placed by image's origin, u and v: the part inside the box (page millimetres) and
// inside clip (a polygon on the page; none when empty), and the pixels worth keeping at pixel_mm
// a pixel. False when none of it can show.
bool Image_Window_On_Page(const Plot_Image& image, const Paper_Point& box_min, const Paper_Point& box_max,
                          const Paper_Ring& clip, double pixel_mm, Image_Window& window);

// Reads the window of the image file; image comes placed as the whole image and leaves holding
// the part read, placed; fade 0..100 blends it towards white. False with the reason when the file
// cannot be drawn (missing, neither PNG nor JPEG, unreadable).
bool Load_Plot_Image(const std::wstring& path, const Image_Window& window, int fade, Plot_Image& image,
                     std::wstring& why);

}  // namespace platform
