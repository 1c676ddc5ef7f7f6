// PNG files of plots: the image with the plot's resolution, as a JPG carries its own.
#pragma once
#include <cairo.h>

#include <string>

#include "win/safe_file_write.h"

namespace platform {

// Writes an image surface as a PNG whose physical pixel size (pHYs) is the given dots per inch,
// to the file being written (the caller commits it); false with a message on failure.
bool Write_Png(cairo_surface_t* image, Safe_File_Write& out, double dpi, std::wstring& error);

}  // namespace platform
