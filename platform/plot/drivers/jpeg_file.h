// JPEG files (libjpeg): plot images written, image files of raster entities read.
#pragma once
#include <cairo.h>

#include <cstdio>
#include <string>

#include "plot/render/image_shrink.h"
#include "plot/render/plot_device.h"
#include "win/safe_file_write.h"

namespace platform {

// Writes an ARGB32/RGB24 image surface as a baseline JPEG with the given dots per inch to
// the file being written (the caller commits it); false with a message on failure.
bool Write_Jpeg(cairo_surface_t* image, Safe_File_Write& out, double dpi, int quality, std::wstring& error);
// The image's colours (alpha ignored) as baseline JPEG bytes; false when it cannot be compressed.
bool Jpeg_Bytes(const Plot_Image& image, int quality, std::string& bytes);
// Reads a JPEG file from its start row by row into the shrink (begun and fed; the caller finishes
// it), decoded at the smallest size the shrink allows; false with the reason when it cannot be read.
// The coefficients of an image of several scans (progressive), held whole before any row comes,
// go to a temporary file named after the file's name past the bound of memory.
bool Read_Jpeg(FILE* file, const std::wstring& name, Image_Shrink& into, std::wstring& why);

}  // namespace platform
