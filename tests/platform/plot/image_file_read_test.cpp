// Image files read for the page: every PNG layout reads as cairo reads it, images shrink to the
// pixels the page can show by averaging, only the part that shows is kept, JPEGs decode at
// libjpeg's reduced sizes, and a file that cannot be read says why.
#include <gtest/gtest.h>

#include <cairo.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "plot/drivers/jpeg_file.h"
#include "plot/render/plot_image_file.h"
#include "render_test_drawing.h"
#include "script/utf8.h"
#include "test_jpeg_file.h"
#include "test_png_file.h"
#include "win/host_path_text.h"

namespace fs = std::filesystem;

namespace {

// A byte that changes from pixel to pixel and channel to channel.
png_byte Pattern(int x, int y, int channel) { return png_byte((x * 37 + y * 91 + channel * 53 + x * y) & 0xFF); }

// Reads the whole file at its own size, placed on a 100 x 50 mm box at (10, 20).
bool Read_Whole(const fs::path& file, platform::Plot_Image& image, std::wstring& why, platform::Image_Window window = {})
{
    // The image is reset first so nothing from an earlier read survives, then placed on a 100 x 50
    // mm box at (10, 20); the tests check how the reader moves and shrinks this box to the part of
    // the image it keeps.
    image = {};
    image.origin = {10, 20};
    image.u = {100, 0};
    image.v = {0, 50};
    return platform::Load_Plot_Image(platform::Text_From_Host_Path(file), window, 0, image, why);
}

// The start of a PNG that claims the size and layout: its signature, header and the first
// data chunk's head (no data).
std::string Png_Head(uint32_t width, uint32_t height, int color_type, bool interlaced)
{
    // PNG stores its integers big-endian, most significant byte first.
    auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    // The IHDR fields in PNG's order: width, height, bit depth 8, colour type, compression 0,
    // filter 0, then interlace 1 for Adam7 or 0 for none.
    const std::string header = "IHDR" + be32(width) + be32(height) + char(8) + char(color_type) + char(0) + char(0) +
                               char(interlaced ? 1 : 0);
    const auto* bytes = reinterpret_cast<const Bytef*>(header.data());
    // The length 13 counts the IHDR data after its four-byte type, and the CRC covers type and
    // data as PNG requires, so the header is accepted and the reader's complaint is about the size
    // it claims.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + header + be32(uint32_t(crc32(0, bytes, uInt(header.size())))) +
           be32(100) + "IDAT" + std::string(100, '\0');
}

// Each test writes its files into a folder whose name holds CJK characters and a space, so every
// path passes through Text_From_Host_Path with non-ASCII text; TearDown removes the folder after
// each test.
class ImageFileRead : public ::testing::Test {
protected:
    fs::path dir = render_test::Output_Folder("图像 读取");
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(ImageFileRead, EveryPngLayoutReadsAsCairoReadsIt)
{
    std::vector<png_color> palette;
    std::vector<png_byte> palette_alpha;
    // Sixteen entries cover every 4-bit index 0..15, and the alpha i * 17 runs from 0 for entry 0
    // to 255 for entry 15, so both transparent and opaque entries are read.
    for (int i = 0; i < 16; ++i) {
        palette.push_back({png_byte(i * 16), png_byte(255 - i * 9), png_byte(i * 5)});
        palette_alpha.push_back(png_byte(i * 17));
    }
    struct Case {
        const char* name;
        int color_type, bit_depth;
        bool interlaced;
    };
    const Case cases[] = {
        {"black and white", PNG_COLOR_TYPE_GRAY, 1, false},
        {"grey 4 bits", PNG_COLOR_TYPE_GRAY, 4, false},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"RGB", PNG_COLOR_TYPE_RGB, 8, false},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
        {"RGBA 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
        {"palette with alpha", PNG_COLOR_TYPE_PALETTE, 4, false},
        {"interlaced RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 37 x 23 makes rows end inside a byte at packed depths: 37 one-bit pixels take 5 bytes,
        // and 37 four-bit pixels take 19.
        render_test::Png_Layout layout{37, 23, c.color_type, c.bit_depth, c.interlaced, {}, {}};
        if (c.color_type == PNG_COLOR_TYPE_PALETTE) layout.palette = palette, layout.palette_alpha = palette_alpha;
        // Grey and palette layouts count as one channel per pixel.
        const int channels = c.color_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                             : c.color_type == PNG_COLOR_TYPE_RGB      ? 3
                             : c.color_type == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                                                                         : 1;
        const fs::path file = dir / (std::string(c.name) + ".png");
        ASSERT_TRUE(render_test::Write_Test_Png(file, layout, [&](int y, png_bytep row) {
            // Rows are filled byte by byte rather than pixel by pixel: at 16-bit RGBA a row is (37
            // * 64 + 7) / 8 = 296 bytes; at packed depths each byte holds several pixels, and
            // every 4-bit palette index stays within the 16 entries.
            const int bits = c.bit_depth * channels, per_row = (layout.width * bits + 7) / 8;
            for (int i = 0; i < per_row; ++i) row[i] = Pattern(i, y, 0);
        }));
        platform::Plot_Image image;
        std::wstring why;
        ASSERT_TRUE(Read_Whole(file, image, why)) << platform::To_Utf8(why);
        // cairo reads the same file and serves as the reference the reader is held to.
        cairo_surface_t* oracle = cairo_image_surface_create_from_png(file.c_str());
        ASSERT_EQ(cairo_surface_status(oracle), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(image.width, 37);
        ASSERT_EQ(image.height, 23);
        // For files without alpha cairo picks a format whose top byte is unused, so the wanted
        // pixel gets alpha 0xFF; with alpha it is ARGB32, premultiplied, so matching it means the
        // reader's pixels are premultiplied ARGB as well.
        const bool opaque = cairo_image_surface_get_format(oracle) != CAIRO_FORMAT_ARGB32;
        int differing = 0;
        for (int y = 0; y < 23; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(oracle) +
                                                                y * cairo_image_surface_get_stride(oracle));
            for (int x = 0; x < 37; ++x) {
                const uint32_t want = opaque ? (row[x] | 0xFF000000u) : row[x], got = image.pixels[size_t(y * 37 + x)];
                // Each of the four bytes may differ by 1 for rounding; any channel off by more
                // counts.
                for (int shift = 0; shift < 32; shift += 8)
                    differing += std::abs(int((want >> shift) & 0xFF) - int((got >> shift) & 0xFF)) > 1;
            }
        }
        EXPECT_EQ(differing, 0);
        cairo_surface_destroy(oracle);
        // Placed where the whole image was.
        EXPECT_DOUBLE_EQ(image.origin.x, 10);
        EXPECT_DOUBLE_EQ(image.u.x, 100);
        EXPECT_DOUBLE_EQ(image.v.y, 50);
    }
}

// Black and white stripes, two pixels a stripe, read packed and as bytes, at a third of their
// width: both give the same averages; a window keeps only its part, placed where it lies.
TEST_F(ImageFileRead, ImagesShrinkByAveragingAndKeepOnlyTheWindow)
{
    // 301 is a multiple of neither 3 nor 8, so packed rows end in a part byte and a third of the
    // width is not whole.
    const int width = 301, height = 40;
    // Columns 0 and 1 are black, 2 and 3 white, 4 and 5 black, and so on.
    auto white = [](int x) { return (x / 2) % 2 == 1; };
    const fs::path packed = dir / "条纹 1.png", bytes = dir / "条纹 8.png";
    ASSERT_TRUE(render_test::Write_Test_Png(packed, {width, height, PNG_COLOR_TYPE_GRAY, 1, false, {}, {}},
                                            [&](int, png_bytep row) {
                                                // The row is cleared first because the loop only ORs
                                                // bits in, which also leaves the padding bits of the
                                                // last byte zero.
                                                std::fill(row, row + (width + 7) / 8, 0);
                                                // PNG puts the leftmost pixel of a byte in its high
                                                // bit.
                                                for (int x = 0; x < width; ++x)
                                                    if (white(x)) row[x / 8] |= png_byte(0x80 >> (x % 8));
                                            }));
    ASSERT_TRUE(render_test::Write_Test_Png(bytes, {width, height, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}},
                                            [&](int, png_bytep row) {
                                                for (int x = 0; x < width; ++x) row[x] = white(x) ? 255 : 0;
                                            }));
    platform::Image_Window third;
    // The window asks for pixel counts, not a scale: 301 / 3 and 40 / 3 give images of 101 x 14,
    // each kept pixel averaging about three decoded ones each way.
    third.across = width / 3.0, third.up = height / 3.0;
    platform::Plot_Image a, b;
    std::wstring why;
    ASSERT_TRUE(Read_Whole(packed, a, why, third)) << platform::To_Utf8(why);
    ASSERT_TRUE(Read_Whole(bytes, b, why, third)) << platform::To_Utf8(why);
    EXPECT_EQ(a.width, 101);
    EXPECT_EQ(a.height, 14);
    // Equal pixels show that one-bit black and white expand to 0 and 255 exactly as the byte file
    // stores them.
    EXPECT_EQ(a.pixels, b.pixels);
    // Kept pixel 1 holds decoded 3..5: white, black, black.
    EXPECT_EQ(a.pixels[1], 0xFF555555u);

    // Every other pixel of the right quarter, from the bottom half up.
    platform::Image_Window part;
    // left and bottom are fractions of the image: 0.75 of 301 starts at column 225, and 76 columns
    // to 300 halve to 38; bottom 0.5 keeps the lower 20 rows, and with up unset they are kept at
    // full height.
    part.left = 0.75, part.bottom = 0.5, part.across = width / 2.0;
    ASSERT_TRUE(Read_Whole(packed, a, why, part)) << platform::To_Utf8(why);
    EXPECT_EQ(a.width, 38);  // decoded columns 225..300
    EXPECT_EQ(a.height, 20);
    // The box follows the decoded columns kept, not the fractional window: it starts 225 columns
    // in and spans 76 of the 301, in millimetres of the 100 mm width.
    EXPECT_NEAR(a.origin.x, 10 + 100.0 * 225 / width, 1e-9);
    // The bottom half of a 50 mm box starts 25 mm above the origin.
    EXPECT_NEAR(a.origin.y, 20 + 25, 1e-9);
    EXPECT_NEAR(a.u.x, 100.0 * 76 / width, 1e-9);
    EXPECT_NEAR(a.v.y, 25, 1e-9);
    EXPECT_EQ(a.pixels[0], 0xFF808080u);  // 225 black, 226 white
}

// An 800 x 400 JPEG, red left and blue right, wanted 100 pixels across: decoded at an eighth.
TEST_F(ImageFileRead, JpegsDecodeAtTheSmallestEighthThatKeepsThePixelsWanted)
{
    platform::Plot_Image source;
    // Red fills columns 0..399 and blue 400..799.
    source.width = 800, source.height = 400;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 800; ++x) source.pixels.push_back(x < 400 ? 0xFFFF0000u : 0xFF0000FFu);
    std::string jpeg;
    ASSERT_TRUE(platform::Jpeg_Bytes(source, 90, jpeg));
    const fs::path file = dir / "照片.jpg";
    // The temporary stream is closed, and so flushed, at the end of this statement, before the
    // file is read.
    std::ofstream(file, std::ios::binary) << jpeg;
    struct Case {
        double across;
        int width, height;
    };
    // 100 across is exactly an eighth of 800; 150 needs a quarter, 200, averaged down to 150; 0
    // asks for no shrinking, and 5000 is more than the file has, so both keep 800 x 400.
    for (const Case& c : {Case{100, 100, 50}, Case{150, 150, 75}, Case{0, 800, 400}, Case{5000, 800, 400}}) {
        SCOPED_TRACE(c.across);
        platform::Image_Window window;
        window.across = c.across, window.up = c.across / 2;
        platform::Plot_Image image;
        std::wstring why;
        ASSERT_TRUE(Read_Whole(file, image, why, window)) << platform::To_Utf8(why);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        // Sampling at a quarter and three quarters of the width stays clear of the seam, where
        // JPEG compression blends red into blue.
        const uint32_t left = image.pixels[size_t(image.width / 4)], right = image.pixels[size_t(image.width * 3 / 4)];
        EXPECT_GT((left >> 16) & 0xFF, 200u);
        EXPECT_LT(left & 0xFF, 50u);
        EXPECT_GT(right & 0xFF, 200u);
        EXPECT_LT((right >> 16) & 0xFF, 50u);
    }
}

// Four-colour ink as scanners and programs store it: the amounts of ink (no Adobe marker),
// Adobe's inverted inks, and YCCK; read whole and at an eighth.
TEST_F(ImageFileRead, FourColourJpegsReadAsTheColoursOfTheirInk)
{
    struct Case {
        const char* name;
        korvel_test::Ink_Jpeg kind;
        uint8_t ink[4];
        double across;  // pixels wanted across 64
        uint32_t rgb;
    };
    // Each colour is what remains of white under the inks: (255 - ink) (255 - black) / 255.
    const Case cases[] = {
        {"青.jpg", korvel_test::Ink_Jpeg::Cmyk, {255, 0, 0, 0}, 0, 0x00FFFF},
        {"灰.jpg", korvel_test::Ink_Jpeg::Cmyk, {0, 0, 0, 128}, 0, 0x7F7F7F},
        {"品红 Adobe.jpg", korvel_test::Ink_Jpeg::Adobe_Cmyk, {0, 255, 0, 0}, 0, 0xFF00FF},
        {"混合 Adobe.jpg", korvel_test::Ink_Jpeg::Adobe_Cmyk, {64, 128, 0, 64}, 8, 0x8F5FBF},
        {"黄 YCCK.jpg", korvel_test::Ink_Jpeg::Ycck, {0, 0, 255, 64}, 0, 0xBFBF00},
        {"混合 YCCK.jpg", korvel_test::Ink_Jpeg::Ycck, {64, 128, 0, 64}, 8, 0x8F5FBF},
    };
    // For the mixed inks 64, 128, 0, 64: red is 191 * 191 / 255 = 143 (0x8F), green 127 * 191 /
    // 255 = 95 (0x5F), blue 255 * 191 / 255 = 191 (0xBF).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        ASSERT_TRUE(korvel_test::Write_Ink_Jpeg(file, c.kind, 64, 64, c.ink));
        platform::Image_Window window;
        // 8 across and up is an eighth of 64, so the reduced-size decode is tried on four-colour
        // files too; 0 reads them whole.
        window.across = window.up = c.across;
        platform::Plot_Image image;
        std::wstring why;
        ASSERT_TRUE(Read_Whole(file, image, why, window)) << platform::To_Utf8(why);
        EXPECT_EQ(image.width, c.across > 0 ? 8 : 64);
        // The middle pixel of a flat colour; the tolerance of 4 allows for JPEG loss and rounding
        // in the ink conversion.
        const uint32_t got = image.pixels[size_t(image.width * image.height / 2 + image.width / 2)];
        EXPECT_EQ(got >> 24, 0xFFu);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.rgb >> shift) & 0xFF), 4) << "shift " << shift;
    }
}

// A progressive JPEG reads as a baseline one does.
TEST_F(ImageFileRead, ProgressiveJpegsReadLikeBaselineOnes)
{
    const fs::path file = dir / "渐进 照片.jpg";
    korvel_test::Jpeg_Layout layout{160, 80};
    layout.progressive = true;
    ASSERT_TRUE(korvel_test::Write_Test_Jpeg(file, layout, [](int, JSAMPLE* rgb) {
        for (int x = 0; x < 160; ++x, rgb += 3) rgb[0] = x < 80 ? 255 : 0, rgb[1] = 0, rgb[2] = x < 80 ? 0 : 255;
    }));
    // 20 across is an eighth of 160, so the progressive file is read both whole and at an eighth.
    for (const double across : {0.0, 20.0}) {
        SCOPED_TRACE(across);
        platform::Image_Window window;
        window.across = across, window.up = across / 2;
        platform::Plot_Image image;
        std::wstring why;
        ASSERT_TRUE(Read_Whole(file, image, why, window)) << platform::To_Utf8(why);
        EXPECT_EQ(image.width, across > 0 ? 20 : 160);
        const uint32_t left = image.pixels[size_t(image.width / 4)], right = image.pixels[size_t(image.width * 3 / 4)];
        EXPECT_GT((left >> 16) & 0xFF, 200u);
        EXPECT_LT(left & 0xFF, 50u);
        EXPECT_GT(right & 0xFF, 200u);
        EXPECT_LT((right >> 16) & 0xFF, 50u);
    }
}

// Missing, not an image, damaged, wider than any bound, interlaced and too large to hold whole.
TEST_F(ImageFileRead, AFileThatCannotBeReadSaysWhy)
{
    const fs::path good = dir / "好.png";
    // 64 RGB pixels make 192 bytes a row, each row one grey level.
    ASSERT_TRUE(render_test::Write_Test_Png(good, {64, 64, PNG_COLOR_TYPE_RGB, 8, false, {}, {}},
                                            [](int y, png_bytep row) { std::fill(row, row + 192, png_byte(y)); }));
    // The good file's bytes are cut up below to make the damaged cases.
    const std::string png = render_test::Read_File(good);
    platform::Plot_Image small;
    small.width = small.height = 16;
    small.pixels.assign(256, 0xFF123456u);
    std::string jpeg;
    ASSERT_TRUE(platform::Jpeg_Bytes(small, 90, jpeg));
    struct Case {
        const char* name;
        std::string bytes;  // none: no file
        const char* why;
    };
    // An empty byte string means no file is written; "坏头" keeps the signature and the IHDR chunk's
    // length and type, then junk; "隔行" claims 9000 x 9000 RGBA, which at four bytes a pixel is
    // 324,000,000 bytes.
    const Case cases[] = {
        {"缺失.png", "", "not found"},
        {"文字.png", "just some text, no picture", "neither a PNG nor a JPEG"},
        {"位图.bmp", "BM" + std::string(60, '\0'), "neither a PNG nor a JPEG"},
        {"截断.png", png.substr(0, png.size() / 2), "unreadable PNG"},
        {"坏头.png", png.substr(0, 16) + std::string(40, 'x'), "unreadable PNG"},
        {"截断.jpg", jpeg.substr(0, 20), "unreadable JPEG"},
        {"超宽.png", Png_Head(2000000, 10, PNG_COLOR_TYPE_GRAY, false), "width exceeds"},
        {"隔行.png", Png_Head(9000, 9000, PNG_COLOR_TYPE_RGB_ALPHA, true), "interlaced, 9000 x 9000 pixels: too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        if (!c.bytes.empty()) std::ofstream(file, std::ios::binary) << c.bytes;
        platform::Plot_Image image;
        std::wstring why;
        EXPECT_FALSE(Read_Whole(file, image, why));
        // Messages are matched by the phrase they contain, so the wording around it may change.
        EXPECT_NE(platform::To_Utf8(why).find(c.why), std::string::npos) << platform::To_Utf8(why);
        // Read_Whole cleared the image before loading, so an empty pixel vector shows that a
        // failed read leaves no partial image behind.
        EXPECT_TRUE(image.pixels.empty());
    }
}

}  // namespace
