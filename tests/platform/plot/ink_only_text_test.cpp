// Texts drawn as ink only: their glyphs filled as the font fills them (outlines that cross
// one another fill where they overlap), whatever fill came before, on the raster page as the
// same text drawn as text.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "plot/drivers/cairo_device.h"
#include "plot/drivers/svg_device.h"
#include "render_test_drawing.h"
#include "script/utf8.h"

namespace ink_only_text {

using render_test::Quote;
using render_test::Run_Command;

// Dark pixels of a PNG.
long Dark_Pixels(const std::filesystem::path& png)
{
    const std::string count = Run_Command("/usr/bin/python3 -c \"import sys\nfrom PIL import Image\n"
                                          "print(sum(1 for p in Image.open(sys.argv[1]).convert('L').getdata() if p < 128))\" " +
                                          Quote(png));
    return count.empty() ? -1 : std::stol(count);
}

// The area an SVG page's paths fill, each by its fill rule, in pixels of the resolution.
long Svg_Filled_Pixels(const std::filesystem::path& svg, int dpi)
{
    // Drawn eight times finer and counted back: a polygon drawn whole pixels at a time takes in
    // every pixel its edge touches.
    const std::string script =
        "import re, sys\n"
        "import numpy\n"
        "from PIL import Image, ImageDraw\n"
        "svg, fine = open(sys.argv[1]).read(), 8\n"
        "scale = float(sys.argv[2]) / 25.4 * fine\n"
        "w, h = [float(v) for v in re.search(r'viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\"', svg).groups()]\n"
        "size = (int(w * scale) + 1, int(h * scale) + 1)\n"
        "total = 0\n"
        "for rule, d in re.findall(r'<path [^>]*fill-rule=\"(\\w+)\" d=\"([^\"]*)\"', svg):\n"
        "    winding = numpy.zeros((size[1], size[0]), numpy.int32)\n"
        "    for ring in re.findall(r'M[^M]*', d):\n"
        "        v = [float(n) for n in re.findall(r'-?[0-9.]+(?:e-?[0-9]+)?', ring)]\n"
        "        pts = [(x * scale, y * scale) for x, y in zip(v[0::2], v[1::2])]\n"
        "        if len(pts) < 3: continue\n"
        "        area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(pts, pts[1:] + pts[:1]))\n"
        "        im = Image.new('L', size, 0)\n"
        "        ImageDraw.Draw(im).polygon(pts, fill=1)\n"
        "        winding += numpy.asarray(im, numpy.int32) * ((1 if area > 0 else -1) if rule == 'nonzero' else 1)\n"
        "    inked = winding != 0 if rule == 'nonzero' else winding % 2 == 1\n"
        "    total += int(inked.sum())\n"
        "print(round(total / fine / fine))\n";
    const std::filesystem::path program = svg.parent_path() / "svg_fill.py";
    std::ofstream(program) << script;
    const std::string count =
        Run_Command("/usr/bin/python3 " + Quote(program) + " " + Quote(svg) + " " + std::to_string(dpi));
    return count.empty() ? -1 : std::stol(count);
}

// "充" and "兏" of the pinned font have strokes drawn as outlines that overlap.
TEST(InkOnlyText, GlyphsFillAsTheFontFillsThemAfterAnEvenOddFill)
{
    const auto dir = render_test::Output_Folder("ink_only_text");
    constexpr int kDpi = 300;
    platform::Plot_Text text;
    text.text = L"充兏";
    text.origin = {5, 5};
    text.x_axis = {20, 0};
    text.y_axis = {0, 20};
    // An even-odd fill first: a square with a square hole, far from the text.
    const std::vector<platform::Paper_Ring> square = {{{50, 20}, {58, 20}, {58, 28}, {50, 28}},
                                                      {{52, 22}, {56, 22}, {56, 26}, {52, 26}}};
    long ink[2] = {0, 0};
    for (bool ink_only : {false, true}) {
        const std::filesystem::path file = dir / (ink_only ? "轮廓.png" : "文字.png");
        platform::Cairo_Device device(platform::Cairo_Device::Kind::Png, platform::From_Utf8(file.string()), kDpi);
        ASSERT_TRUE(device.begin_page(60, 30, 0xFFFFFF));
        device.set_pen({0x000000, 0.0});
        device.fill(square);
        text.ink_only = ink_only;
        device.text(text);
        std::wstring error;
        ASSERT_TRUE(device.finish(error)) << platform::To_Utf8(error);
        ink[ink_only] = Dark_Pixels(file);
    }
    ASSERT_GT(ink[0], 0);
    EXPECT_NEAR(double(ink[1]), double(ink[0]), 0.005 * double(ink[0]));

    // On an SVG page the glyphs are a path: it fills as much as the text does on the PNG.
    const std::filesystem::path svg = dir / "轮廓.svg";
    platform::Svg_Device device(platform::From_Utf8(svg.string()));
    ASSERT_TRUE(device.begin_page(60, 30, 0xFFFFFF));
    device.set_pen({0x000000, 0.0});
    device.fill(square);
    device.text(text);
    std::wstring error;
    ASSERT_TRUE(device.finish(error)) << platform::To_Utf8(error);
    // (The overlaps left out would take 1.6 % off.)
    EXPECT_NEAR(double(Svg_Filled_Pixels(svg, kDpi)), double(ink[0]), 0.01 * double(ink[0]));
}

}  // namespace ink_only_text
