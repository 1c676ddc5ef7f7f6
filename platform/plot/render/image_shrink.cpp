#include "plot/render/image_shrink.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Kept pixels along one side: as many as wanted for the whole side, for the share kept.
int Kept_Along(int decoded, int kept_decoded, double wanted)
{
    const double share = wanted > 0.0 ? std::min(1.0, wanted / decoded) : 1.0;
    return std::clamp(int(std::ceil(kept_decoded * share - 1e-9)), 1, kept_decoded);
}

// Sums a row's run of pixels into the four sums of one kept column: colours (times alpha where
// the image has it) and alpha.
template <int Channels>
void Sum_Run(const uint8_t* p, int count, uint64_t* sums)
{
    uint64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (int i = 0; i < count; ++i, p += Channels) {
        if constexpr (Channels == 1) {
            s0 += p[0];
        } else if constexpr (Channels == 2) {
            s0 += uint32_t(p[0]) * p[1];
            s3 += p[1];
        } else if constexpr (Channels == 3) {
            s0 += p[0], s1 += p[1], s2 += p[2];
        } else {
            s0 += uint32_t(p[0]) * p[3], s1 += uint32_t(p[1]) * p[3], s2 += uint32_t(p[2]) * p[3];
            s3 += p[3];
        }
    }
    sums[0] += s0, sums[1] += s1, sums[2] += s2, sums[3] += s3;
}

// The white pixels of a run of a one-bit row (high bit first), times 255.
uint64_t Sum_Bits(const uint8_t* row, int x0, int x1)
{
    const int first = x0 >> 3, last = (x1 - 1) >> 3;
    const unsigned head = 0xFFu >> (x0 & 7);                   // x0 and on, in the first byte
    const unsigned tail = (0xFFu << (7 - ((x1 - 1) & 7))) & 0xFFu;  // up to x1 - 1, in the last
    if (first == last) return uint64_t(std::popcount(row[first] & head & tail)) * 255;
    uint64_t ones = uint64_t(std::popcount(row[first] & head)) + uint64_t(std::popcount(row[last] & tail));
    int b = first + 1;
    for (; b + 8 <= last; b += 8) {
        uint64_t word;
        std::memcpy(&word, row + b, sizeof word);
        ones += uint64_t(std::popcount(word));
    }
    for (; b < last; ++b) ones += uint64_t(std::popcount(unsigned(row[b])));
    return ones * 255;
}

}  // namespace

double Image_Shrink::decode_scale(int width, int height) const
{
    if (width <= 0 || height <= 0) return 1.0;
    const double across = mWindow.across > 0.0 ? mWindow.across / width : 1.0;
    const double up = mWindow.up > 0.0 ? mWindow.up / height : 1.0;
    return std::min(1.0, std::max(across, up));
}

bool Image_Shrink::begin(int width, int height, int channels, int bits)
{
    if (width <= 0 || height <= 0 || channels < 1 || channels > 4 || (bits != 8 && (bits != 1 || channels != 1)))
        return false;
    mWidth = width, mHeight = height, mChannels = channels;
    mBits = bits == 1;
    // The decoded pixels the window touches (by more than a rounding error).
    auto first = [](double at) { return int(std::floor(std::max(0.0, at) + 1e-6)); };
    auto end = [](double at, int size) { return std::min(size, int(std::ceil(std::min(double(size), at) - 1e-6))); };
    mC0 = first(mWindow.left * width);
    mC1 = end(mWindow.right * width, width);
    mR0 = first((1.0 - mWindow.top) * height);
    mR1 = end((1.0 - mWindow.bottom) * height, height);
    if (mC1 <= mC0 || mR1 <= mR0) {
        mR1 = 0;
        return false;
    }
    const int cw = mC1 - mC0, ch = mR1 - mR0;
    mOutWidth = Kept_Along(width, cw, mWindow.across);
    mOutHeight = Kept_Along(height, ch, mWindow.up);
    const double pixels = double(mOutWidth) * mOutHeight;
    if (pixels > kMaxPixels) {
        const double f = std::sqrt(kMaxPixels / pixels);
        mOutWidth = std::max(1, int(mOutWidth * f));
        mOutHeight = std::max(1, int(mOutHeight * f));
    }
    // Decoded column x goes into kept column (x - c0) * kept / decoded; rows alike.
    mColumnStart.resize(size_t(mOutWidth) + 1);
    for (int k = 0; k <= mOutWidth; ++k)
        mColumnStart[size_t(k)] = mC0 + int((int64_t(k) * cw + mOutWidth - 1) / mOutWidth);
    mSums.assign(size_t(mOutWidth) * 4, 0);
    mPixels.assign(size_t(mOutWidth) * size_t(mOutHeight), 0);
    mOutRow = 0;
    mRowsGathered = 0;
    return true;
}

void Image_Shrink::add_row(int y, const uint8_t* pixels)
{
    if (y < mR0 || y >= mR1 || mPixels.empty()) return;
    const int out_row = int(int64_t(y - mR0) * mOutHeight / (mR1 - mR0));
    if (out_row != mOutRow) {
        flush_row();
        mOutRow = out_row;
    }
    for (int k = 0; k < mOutWidth; ++k) {
        const int x0 = mColumnStart[size_t(k)], count = mColumnStart[size_t(k) + 1] - x0;
        const uint8_t* p = pixels + size_t(x0) * size_t(mChannels);
        uint64_t* sums = &mSums[size_t(k) * 4];
        if (mBits) {
            sums[0] += Sum_Bits(pixels, x0, x0 + count);
            continue;
        }
        switch (mChannels) {
        case 1: Sum_Run<1>(p, count, sums); break;
        case 2: Sum_Run<2>(p, count, sums); break;
        case 3: Sum_Run<3>(p, count, sums); break;
        default: Sum_Run<4>(p, count, sums); break;
        }
    }
    ++mRowsGathered;
}

void Image_Shrink::flush_row()
{
    if (mRowsGathered == 0) return;
    const bool alpha = mChannels == 2 || mChannels == 4;
    const bool grey = mChannels <= 2;
    uint32_t* out = mPixels.data() + size_t(mOutRow) * size_t(mOutWidth);
    for (int k = 0; k < mOutWidth; ++k) {
        uint64_t* s = &mSums[size_t(k) * 4];
        const uint64_t n = uint64_t(mRowsGathered) * uint64_t(mColumnStart[size_t(k) + 1] - mColumnStart[size_t(k)]);
        // Averages; colours premultiplied by alpha where the image has it.
        const uint64_t a = alpha ? (s[3] + n / 2) / n : 255;
        const uint64_t d = alpha ? n * 255 : n;
        uint32_t c[3];
        for (int i = 0; i < 3; ++i) c[i] = uint32_t(std::min<uint64_t>(a, (s[grey ? 0 : i] + d / 2) / d));
        out[k] = uint32_t(a) << 24 | c[0] << 16 | c[1] << 8 | c[2];
        s[0] = s[1] = s[2] = s[3] = 0;
    }
    mRowsGathered = 0;
}

void Image_Shrink::finish(Plot_Image& image)
{
    flush_row();
    // The decoded pixels kept, as fractions of the whole image along u and v.
    const double a0 = double(mC0) / mWidth, a1 = double(mC1) / mWidth;
    const double b0 = 1.0 - double(mR1) / mHeight, b1 = 1.0 - double(mR0) / mHeight;
    const Paper_Point u = image.u, v = image.v;
    image.origin = {image.origin.x + u.x * a0 + v.x * b0, image.origin.y + u.y * a0 + v.y * b0};
    image.u = {u.x * (a1 - a0), u.y * (a1 - a0)};
    image.v = {v.x * (b1 - b0), v.y * (b1 - b0)};
    image.width = mOutWidth;
    image.height = mOutHeight;
    image.pixels = std::move(mPixels);
    mPixels.clear();
}

}  // namespace platform
