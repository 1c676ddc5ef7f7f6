// Image files read at the size a page needs: only the part of the image that can show, averaged
// down row by row while a reader decodes the file, so memory follows the page, not the file.
#pragma once
#include <cstdint>
#include <vector>

#include "plot/render/plot_device.h"

namespace platform {

// Which part of an image to keep and how finely.
struct Image_Window {
    // The part that can show: fractions of the width from the left, of the height from the bottom.
    double left = 0.0, right = 1.0, bottom = 0.0, top = 1.0;
    // Pixels worth keeping across and up the whole image (0: as many as it has); never more than
    // the image has.
    double across = 0.0, up = 0.0;
};

class Image_Shrink {
public:
    // Pixels one image keeps at most; a finer result is kept coarser, evenly both ways.
    static constexpr double kMaxPixels = 32.0 * 1024 * 1024;
    // Bytes a reader may hold for an image it can only decode whole, whatever part of it is
    // kept: a larger interlaced PNG is left out with its reason; a progressive JPEG's
    // coefficients past it go to a temporary file.
    static constexpr double kMaxWholeImageBytes = 256.0 * 1024 * 1024;

    explicit Image_Shrink(const Image_Window& window) : mWindow(window) {}
    // The share of its size (at most 1) an image of width x height pixels may be decoded at and
    // still give every pixel kept.
    double decode_scale(int width, int height) const;
    // Starts on an image decoded at width x height with channels 1 (grey), 2 (grey, alpha), 3
    // (RGB) or 4 (RGBA) of 8 bits, or 1 channel of 1 bit (black and white, 8 pixels a byte from
    // the high bit); false when none of it is kept.
    bool begin(int width, int height, int channels, int bits = 8);
    // The rows from the top past the last one kept (rows from here on need not be decoded).
    int end_row() const { return mR1; }
    // Row y from the top, rows in order: alpha not premultiplied.
    void add_row(int y, const uint8_t* pixels);
    // The pixels kept; image comes placed as the whole image and leaves placed as the part kept.
    void finish(Plot_Image& image);

private:
    void flush_row();

    Image_Window mWindow;
    int mWidth = 0, mHeight = 0, mChannels = 0;
    bool mBits = false;  // one bit a pixel
    int mC0 = 0, mC1 = 0, mR0 = 0, mR1 = 0;  // the decoded pixels kept, rows from the top
    int mOutWidth = 0, mOutHeight = 0;
    std::vector<int> mColumnStart;           // first decoded column of each kept column, and the end
    std::vector<uint64_t> mSums;             // four sums a kept column for the row being gathered
    int mOutRow = 0, mRowsGathered = 0;
    std::vector<uint32_t> mPixels;
};

}  // namespace platform
