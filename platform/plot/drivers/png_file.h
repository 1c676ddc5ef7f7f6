// PNG files: plots written (by cairo) with the plot's resolution, as a JPG carries its own; image
// files of raster entities read (by libpng).
#pragma once
#include <cairo.h>

#include <cstdio>
#include <string>

#include "plot/render/image_shrink.h"
#include "win/safe_file_write.h"

namespace platform {

// Writes an image surface as a PNG whose physical pixel size (pHYs) is the given dots per inch,
// to the file being written (the caller commits it); false with a message on failure.
bool Write_Png(cairo_surface_t* image, Safe_File_Write& out, double dpi, std::wstring& error);
// Reads a PNG file from its start row by row into the shrink (begun and fed; the caller finishes
// it); false with the reason when it cannot be read.
bool Read_Png(FILE* file, Image_Shrink& into, std::wstring& why);

}  // namespace platform
