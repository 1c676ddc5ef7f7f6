// Multiline texts in columns and with background fills (tests/fixtures/gen_mtext_columns.py)
// plotted: the ink against the newer ezdxf's drawing, the fill in every output format, and
// columns of no height.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbmtext.h"
#include "ink_compare.h"
#include "ink_plot.h"
#include "page_ink.h"
#include "plot/plot_job.h"
#include "plot/render/render_page.h"
#include "render_test_drawing.h"
#include "script/utf8.h"
#include "win/host_path_text.h"

using render_test::Quote;
using render_test::Read_File;
using render_test::Run_Command;

namespace mtext_columns_plot {

std::string Fixture(const char* name) { return std::string(KORVEL_SOURCE_DIR) + "/tests/fixtures/dxf/" + name; }

struct Ink_Window {
    const char* what;
    double window[4];
    double least;  // the share of each side's ink the other has near it
};

// Plots each window of the fixture and compares it with the newer ezdxf's drawing.
void Expect_Ink(const char* fixture, const Ink_Window* windows, size_t count, double page_w, double page_h)
{
    const std::string newer = korvel_test::Newer_Ezdxf();
    if (newer.empty()) GTEST_SKIP() << "the newer ezdxf cannot be had (no network)";
    ZcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(platform::From_Utf8(Fixture(fixture)).c_str()), Zcad::eOk);
    const auto dir = render_test::Output_Folder(std::string("ink_") + fixture);
    for (size_t i = 0; i < count; ++i) {
        const Ink_Window& w = windows[i];
        SCOPED_TRACE(std::string(fixture) + ": " + w.what);
        const std::string pdf = (dir / ("窗口_" + std::to_string(i) + ".pdf")).string();
        const korvel_test::Ink_Figures ink =
            korvel_test::Window_Ink(db, Fixture(fixture), pdf, w.window, page_w, page_h, "--dpi 100 --ezdxf " + Quote(newer));
        ASSERT_TRUE(ink.ok) << ink.output;
        EXPECT_GE(ink.ezdxf_in_plot, w.least) << ink.output;
        EXPECT_GE(ink.plot_in_ezdxf, w.least) << ink.output;
    }
}

// The text flows through its columns as ezdxf 1.4 lays it out, from the R2018 embedded object
// and from the R2000 extended data with the later columns in entities of their own. Words are
// measured a little differently, so a line now and then breaks a word earlier.
TEST(MTextColumnsPlot, TextRunsThroughItsColumnsAsEzdxfLaysItOut)
{
    const Ink_Window windows[] = {
        {"static, three columns", {0, 220, 150, 290}, 0.85},
        {"dynamic, automatic height", {150, 220, 300, 290}, 0.85},
        {"dynamic, manual heights", {0, 120, 150, 210}, 0.85},
        {"column breaks", {150, 120, 300, 210}, 0.85},
    };
    Expect_Ink("mtext_columns.dxf", windows, std::size(windows), 300, 140);
    Expect_Ink("mtext_columns_r2000.dxf", windows, std::size(windows), 300, 140);
}

// A red fill plots as ezdxf draws it; the window colour masks the line under the label up to
// the frame's margin (windows at both ends of the frame, clear of the letters); the fill stands
// behind every column.
TEST(MTextColumnsPlot, BackgroundFillMasksWhatLiesUnderTheText)
{
    const Ink_Window windows[] = {
        {"red fill", {10, 160, 130, 190}, 0.98},
        {"window colour (3): left end of the mask", {0, 110, 19.5, 125}, 0.98},
        {"window colour (3): right end of the mask", {90, 110, 140, 125}, 0.98},
        {"window colour (2): left end of the mask", {0, 80, 19.5, 95}, 0.98},
        {"window colour (2): right end of the mask", {90, 80, 140, 95}, 0.98},
        {"columns", {10, 5, 200, 50}, 0.98},
    };
    Expect_Ink("mtext_background.dxf", windows, std::size(windows), 240, 60);
}

// The fixture plotted 1:1 on A4 landscape in its own colours by the driver.
std::filesystem::path Plot(ZcDbDatabase& db, platform::PlotDriver driver, const std::string& file)
{
    const auto dir = render_test::Output_Folder("mtext_background_" + file);
    platform::PlotJob job = render_test::A4_Landscape_Job(&db);
    job.driver = driver;
    job.dpi = 100;
    job.output_path = platform::Text_From_Host_Path(dir / file);
    const platform::PlotResult r = platform::Render_Plot(job);
    EXPECT_TRUE(r.ok) << platform::To_Utf8(r.error);
    return dir / file;
}

// The fill in every format: raster pages show the fill colour inside the frame, the paper where
// the window colour hides the line and the line beyond the frame, and the black letters on the
// red fill; vector formats hold a filled area in the fill colour and one in the paper's colour.
TEST(MTextColumnsPlot, EveryFormatDrawsTheFillBehindTheText)
{
    ZcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(platform::From_Utf8(Fixture("mtext_background.dxf")).c_str()), Zcad::eOk);
    // Raster: the colour at drawing points (mm on the page), and the dark pixels of the red box.
    const std::string probe =
        "import sys, subprocess, io\n"
        "from PIL import Image\n"
        "f = sys.argv[1]\n"
        "if f.endswith(\".pdf\"):\n"
        "    f = io.BytesIO(subprocess.run([\"pdftoppm\", \"-r\", \"100\", \"-png\", f], capture_output=True).stdout)\n"
        "im = Image.open(f).convert(\"RGB\")\n"
        "s = im.size[0] / 297.0\n"
        "px = lambda x, y: im.getpixel((int(x * s), int((210 - y) * s)))\n"
        "for x, y in ((110, 147.5), (110, 177.5)): print(\"at\", x, y, px(x, y))\n"
        "ink = lambda x, y: min(max(im.getpixel((int(x * s), int((210 - y) * s) + d))) for d in range(-3, 4))\n"
        "for x, y in ((110, 116), (150, 116)): print(\"line\", x, y, ink(x, y))\n"
        "dark = sum(1 for i in range(int(20 * s), int(60 * s)) for j in range(int(30 * s), int(36 * s))"
        " if max(im.getpixel((i, j))) < 100)\n"
        "print(\"dark\", dark)\n";
    auto near = [](const std::string& out, const char* at, int r, int g, int b) {
        const std::regex pattern(std::string(at) + R"( \((\d+), (\d+), (\d+)\))");
        std::smatch m;
        if (!std::regex_search(out, m, pattern)) return false;
        return std::abs(std::stoi(m[1]) - r) <= 16 && std::abs(std::stoi(m[2]) - g) <= 16 && std::abs(std::stoi(m[3]) - b) <= 16;
    };
    const struct {
        platform::PlotDriver driver;
        const char* file;
    } rasters[] = {{platform::PlotDriver::Png, "背景.png"}, {platform::PlotDriver::Jpg, "背景.jpg"}, {platform::PlotDriver::Pdf, "背景.pdf"}};
    for (const auto& r : rasters) {
        SCOPED_TRACE(r.file);
        const auto file = Plot(db, r.driver, r.file);
        const std::string out = Run_Command("/usr/bin/python3 -c " + Quote(probe) + " " + Quote(file) + " 2>&1");
        EXPECT_TRUE(near(out, "at 110 147.5", 200, 230, 255)) << out;
        EXPECT_TRUE(near(out, "at 110 177.5", 255, 0, 0)) << out;
        EXPECT_NE(out.find("line 110 116 255"), std::string::npos) << out;  // masked
        EXPECT_EQ(out.find("line 150 116 255"), std::string::npos) << out;  // the line goes on
        const size_t dark = out.find("dark ");
        ASSERT_NE(dark, std::string::npos) << out;
        EXPECT_GT(std::stoi(out.substr(dark + 5)), 10) << out;
    }
    const std::string svg = Read_File(Plot(db, platform::PlotDriver::Svg, "背景.svg"));
    EXPECT_NE(svg.find("<path fill=\"#c8e6ff\""), std::string::npos);
    EXPECT_NE(svg.find("<path fill=\"#ffffff\""), std::string::npos);
    const auto dwf = Plot(db, platform::PlotDriver::Dwf, "背景.dwf");
    const std::string w2d = Run_Command(
        "/usr/bin/python3 -c \"import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "print(''.join(z.read(n).decode('utf-8', 'replace') for n in z.namelist() if n.endswith('.w2d')))\n"
        "\" " + Quote(dwf));
    EXPECT_NE(w2d.find("C 200,230,255,255\n(Contour"), std::string::npos);
    EXPECT_NE(w2d.find("C 255,255,255,255\n(Contour"), std::string::npos);
    const std::string plt = Read_File(Plot(db, platform::PlotDriver::Plt, "背景.plt"));
    for (const char* rgb : {"200,230,255", "255,255,255"}) {
        std::smatch pen;
        ASSERT_TRUE(std::regex_search(plt, pen, std::regex(std::string("PC(\\d+),") + rgb + ";"))) << rgb;
        EXPECT_NE(plt.find("SP" + pen[1].str() + ";", pen.position(0)), std::string::npos) << rgb;
    }
    EXPECT_NE(plt.find("PM0;"), std::string::npos);
}

}  // namespace mtext_columns_plot

namespace mtext_columns_plot {

// Dynamic columns of manual heights 0 (as a real drawing has them: two columns, text height
// 100, width 1416.8, two paragraphs): no height, so the three lines stand in the first column
// in every format, in the preview and in the extents; nothing where a second column would be.
TEST(MTextColumnsPlot, ColumnsOfHeightZeroHoldTheTextInOne)
{
    constexpr double kWidth = 1416.8, kGutter = 150.0, kText = 100.0;
    render_test::Drawing d;
    auto* m = new ZcDbMText();
    m->setLocation(ZcGePoint3d(0, 0, 0));
    m->setTextHeight(kText);
    m->setWidth(kWidth);
    m->setContents(L"设计说明：本图尺寸以毫米计，标高以米计\\P图中 字样 见附表");
    m->setColumnType(ZcDbMText::kDynamicColumns);
    m->setColumnAutoHeight(false);
    m->setColumnCount(2);
    m->setColumnWidth(kWidth);
    m->setColumnGutterWidth(kGutter);
    m->setColumnHeights({0.0, 0.0});
    const ZcDbObjectId id = d.add(m);
    {
        ZcDbObjectPointer<ZcDbMText> text(id, ZcDb::kForRead);
        ASSERT_EQ(text.openStatus(), Zcad::eOk);
        std::wstring lines;
        for (const ZcDbMText::Line& l : text->layoutLines()) lines += l.text + L" | ";
        ASSERT_EQ(text->layoutLines().size(), 3u) << platform::To_Utf8(lines);  // the first paragraph takes two
        ZcDbExtents e;
        ASSERT_EQ(text->getGeomExtents(e), Zcad::eOk);
        EXPECT_LE(e.maxPoint().x, kWidth + 1e-6);
        const double threeLines = kText + 2 * kText * 5.0 / 3.0;
        EXPECT_NEAR(e.maxPoint().y - e.minPoint().y, threeLines, 0.1 * kText);
    }
    // Boxes around each line's start (vector formats count a text at its anchor there).
    const double lineStep = kText * 5.0 / 3.0;
    const struct {
        const char* what;
        double x0, y0, x1, y1;
        bool inked;
    } areas[] = {
        {"first line", -20, -kText - 20, 600, 0, true},
        {"second line", -20, -kText - lineStep - 20, 600, -lineStep, true},
        {"third line, under the others", -20, -kText - 2 * lineStep - 20, 600, -2 * lineStep, true},
        {"no second column", kWidth + kGutter / 2, -kText - 2.5 * lineStep, 2 * kWidth + kGutter, 50, false},
    };
    korvel_test::Ink_Plot plot;
    const double window[4] = {-50, -800, 3050, 200};
    std::copy(window, window + 4, plot.window);
    std::vector<korvel_test::Page_Box> boxes;
    for (const auto& a : areas) boxes.push_back(korvel_test::Window_Page_Box(plot, a.x0, a.y0, a.x1, a.y1));
    const auto dir = render_test::Output_Folder("分栏 高度0");
    for (const korvel_test::Output_Ink& o : korvel_test::Ink_In_Every_Output(*d.db, plot, (dir / "分栏 图纸").string(), boxes, 100)) {
        SCOPED_TRACE(o.name);
        for (size_t i = 0; i < std::size(areas); ++i) {
            ASSERT_GE(o.ink[i], 0) << o.output;
            EXPECT_EQ(o.ink[i] > 0, areas[i].inked) << areas[i].what << ": ink " << o.ink[i];
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace mtext_columns_plot
