// Multiline texts whose format codes set height, width, alignment, strike-through, obliquing,
// tracking and colour (tests/fixtures/gen_mtext_formatting.py), plotted: against ezdxf 1.4's
// drawing, against places worked out by hand, and in their colours through the plot style in
// every output format.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "db/text_metrics.h"
#include "ink_compare.h"
#include "ink_plot.h"
#include "plot/plot_job.h"
#include "plot/render/render_page.h"
#include "render_test_drawing.h"
#include "script/utf8.h"
#include "win/host_path_text.h"

using render_test::Quote;
using render_test::Read_File;
using render_test::Run_Command;

namespace mtext_formatting_plot {

constexpr double kHeight = 5.0;  // the fixture's texts
constexpr double kPi = 3.14159265358979323846;

std::string Formatting_Fixture() { return std::string(KORVEL_SOURCE_DIR) + "/tests/fixtures/dxf/mtext_formatting.dxf"; }

struct Format {
    const char* what;
    platform::PlotDriver driver;
    const char* file;
};
const Format kPdfAndPng[] = {{"PDF", platform::PlotDriver::Pdf, "格式.pdf"}, {"PNG", platform::PlotDriver::Png, "格式.png"}};

class MTextFormattingPlot : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(db.readDwgFile(platform::From_Utf8(Formatting_Fixture()).c_str()), Zcad::eOk);
        dir = render_test::Output_Folder("mtext_formatting");
    }

    // The window plotted at 1 mm a mm on a page of its size, in black and white; the window as
    // plotted, or an empty string with the reason in error.
    std::string Plot_Window(const double (&window)[4], const Format& format, double dpi, const std::string& name,
                            std::string& error)
    {
        korvel_test::Ink_Plot plot;
        plot.extents = false;
        std::copy(window, window + 4, plot.window);
        plot.page_width_mm = window[2] - window[0], plot.page_height_mm = window[3] - window[1];
        plot.driver = format.driver;
        plot.dpi = dpi;
        const std::string file = (dir / (name + "_" + format.file)).string();
        if (!korvel_test::Plot_For_Ink(db, file, plot, error)) return "";
        std::copy(plot.window, plot.window + 4, plotted);
        return file;
    }

    ZcDbDatabase db{false, true};
    std::filesystem::path dir;
    double plotted[4] = {0, 0, 0, 0};
};

// Heights (with lines as tall as their characters and wrapping by them), widths, alignment in
// the line, strike-through and nested groups plot where ezdxf 1.4 draws them, in PDF and PNG.
TEST_F(MTextFormattingPlot, CodesPlotAsEzdxfDrawsThem)
{
    const std::string newer = korvel_test::Newer_Ezdxf();
    if (newer.empty()) GTEST_SKIP() << "the newer ezdxf cannot be had (no network)";
    const struct {
        const char* what;
        double window[4];
    } windows[] = {
        {"heights", {0, 135, 110, 205}},       {"widths", {140, 170, 290, 205}},
        {"alignment", {140, 130, 290, 165}},   {"strike", {0, 100, 140, 125}},
        {"nested", {140, 95, 290, 125}},
    };
    for (const Format& format : kPdfAndPng) {
        for (const auto& w : windows) {
            SCOPED_TRACE(std::string(format.what) + ": " + w.what);
            std::string error;
            const std::string file = Plot_Window(w.window, format, 100, w.what, error);
            ASSERT_FALSE(file.empty()) << error;
            char window[160];
            std::snprintf(window, sizeof window, "%.9g,%.9g,%.9g,%.9g", plotted[0], plotted[1], plotted[2], plotted[3]);
            char page[80];
            std::snprintf(page, sizeof page, " --page-size %.9g,%.9g", w.window[2] - w.window[0], w.window[3] - w.window[1]);
            const korvel_test::Ink_Figures ink = korvel_test::Compare_Ink(
                Formatting_Fixture(), file, window, "--dpi 100 --ezdxf " + Quote(newer) + page);
            ASSERT_TRUE(ink.ok) << ink.output;
            EXPECT_GE(ink.ezdxf_in_plot, 0.98) << ink.output;
            EXPECT_GE(ink.plot_in_ezdxf, 0.98) << ink.output;
        }
    }
}

// The runs of ink along rows of a plotted page (PDF through pdftoppm, or PNG), in drawing
// millimetres: for each row, [from, to] pairs left to right.
std::vector<std::vector<std::pair<double, double>>> Ink_Rows(const std::string& file, double dpi, double left,
                                                             double top, const std::vector<double>& rows)
{
    const std::string probe =
        "import sys, subprocess, io\n"
        "from PIL import Image\n"
        "f, dpi, left, top = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])\n"
        "if f.endswith(\".pdf\"):\n"
        "    f = io.BytesIO(subprocess.run([\"pdftoppm\", \"-r\", sys.argv[2], \"-png\", f], capture_output=True).stdout)\n"
        "im = Image.open(f).convert(\"L\")\n"
        "px = dpi / 25.4\n"
        "for y in sys.argv[5:]:\n"
        "    r = int((top - float(y)) * px)\n"
        "    ink = [im.getpixel((i, r)) < 128 for i in range(im.size[0])] + [False]\n"
        "    runs, start = [], None\n"
        "    for i, v in enumerate(ink):\n"
        "        if v and start is None: start = i\n"
        "        if not v and start is not None: runs.append(\"%.4f %.4f\" % (left + start / px, left + i / px)); start = None\n"
        "    print(len(runs), \" \".join(runs))\n";
    std::string command = "/usr/bin/python3 -c " + Quote(probe) + " " + Quote(file) + " " + std::to_string(int(dpi)) +
                          " " + std::to_string(left) + " " + std::to_string(top);
    for (double y : rows) command += " " + std::to_string(y);
    std::istringstream out(Run_Command(command + " 2>&1"));
    std::vector<std::vector<std::pair<double, double>>> result;
    for (std::string line; std::getline(out, line);) {
        std::istringstream in(line);
        size_t count = 0;
        in >> count;
        auto& runs = result.emplace_back();
        for (size_t i = 0; i < count; ++i) {
            double a = 0, b = 0;
            in >> a >> b;
            runs.push_back({a, b});
        }
    }
    return result;
}

constexpr double kDpi = 200.0;
constexpr double kPixel = 25.4 / kDpi;

// "\T2;HHH\T1; HHH" at (150, 80): each tracked H advances twice its width, the plain ones
// once; through the stems 1 mm above the baseline (y 75), two runs of ink an H.
TEST_F(MTextFormattingPlot, TrackingSpacesCharactersAsWorkedOut)
{
    const double h = platform::Char_Advance(L'H', kHeight), blank = platform::Char_Advance(L' ', kHeight);
    const double window[4] = {140, 60, 290, 85};
    for (const Format& format : kPdfAndPng) {
        SCOPED_TRACE(format.what);
        std::string error;
        const std::string file = Plot_Window(window, format, kDpi, "tracking", error);
        ASSERT_FALSE(file.empty()) << error;
        const auto rows = Ink_Rows(file, kDpi, plotted[0], plotted[3], {76.0});
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_EQ(rows[0].size(), 12u);
        std::vector<double> stems;  // each H's left stem
        for (size_t k = 0; k < 12; k += 2) stems.push_back(rows[0][k].first);
        const double expected[] = {2 * h, 2 * h, 2 * h + blank, h, h};
        for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(stems[k + 1] - stems[k], expected[k], 1.5 * kPixel) << k;
        // The first stem stands the glyph's side bearing from the text's start.
        EXPECT_GT(stems[0], 150.0);
        EXPECT_LT(stems[0], 150.0 + 0.25 * h);
    }
}

// "I \Q30;I" at (10, 80): the upright I's stem stands straight, the leaning one's moves right
// by tan 30 degrees of the rise between two rows at 0.1 and 0.9 of the height; the leaning
// stem's foot starts one I and a blank after the first, plus the lean at its row.
TEST_F(MTextFormattingPlot, ObliquingLeansCharactersAsWorkedOut)
{
    const double i = platform::Char_Advance(L'I', kHeight), blank = platform::Char_Advance(L' ', kHeight);
    const double window[4] = {0, 60, 60, 85};
    const double low = 75.0 + 0.1 * kHeight, high = 75.0 + 0.9 * kHeight;
    const double lean = std::tan(30.0 * kPi / 180.0);
    auto centre = [](const std::pair<double, double>& run) { return (run.first + run.second) / 2.0; };
    for (const Format& format : kPdfAndPng) {
        SCOPED_TRACE(format.what);
        std::string error;
        const std::string file = Plot_Window(window, format, kDpi, "oblique", error);
        ASSERT_FALSE(file.empty()) << error;
        const auto rows = Ink_Rows(file, kDpi, plotted[0], plotted[3], {low, high});
        ASSERT_EQ(rows.size(), 2u);
        ASSERT_EQ(rows[0].size(), 2u);
        ASSERT_EQ(rows[1].size(), 2u);
        EXPECT_NEAR(centre(rows[1][0]), centre(rows[0][0]), kPixel);
        EXPECT_NEAR(centre(rows[1][1]) - centre(rows[0][1]), (high - low) * lean, 1.5 * kPixel);
        EXPECT_NEAR(centre(rows[0][1]) - centre(rows[0][0]), i + blank + 0.1 * kHeight * lean, 1.5 * kPixel);
    }
}

// "{\C1;红} {\c16711680;蓝} {\C256;层}" on a layer of colour 3: red, blue and green as set, and
// all blue through a table that plots every colour blue; in every format.
TEST_F(MTextFormattingPlot, ColoursGoThroughThePlotStyleInEveryFormat)
{
    const struct {
        const char* what;
        platform::PlotDriver driver;
        const char* file;
    } formats[] = {
        {"PDF", platform::PlotDriver::Pdf, "颜色.pdf"}, {"PNG", platform::PlotDriver::Png, "颜色.png"},
        {"JPG", platform::PlotDriver::Jpg, "颜色.jpg"}, {"SVG", platform::PlotDriver::Svg, "颜色.svg"},
        {"DWF", platform::PlotDriver::Dwf, "颜色.dwf"}, {"PLT", platform::PlotDriver::Plt, "颜色.plt"},
    };
    // Per colour (red, green, blue): whether the output holds it.
    const std::string pixels =
        "import sys, subprocess, io\n"
        "from PIL import Image\n"
        "f = sys.argv[1]\n"
        "if f.endswith(\".pdf\"):\n"
        "    f = io.BytesIO(subprocess.run([\"pdftoppm\", \"-r\", \"100\", \"-png\", f], capture_output=True).stdout)\n"
        "im = Image.open(f).convert(\"RGB\")\n"
        "n = [0, 0, 0]\n"
        "for p in im.getdata():\n"
        "    for k in range(3):\n"
        "        if p[k] > 180 and max(p[j] for j in range(3) if j != k) < 90: n[k] += 1\n"
        "print(\" \".join(\"1\" if c > 5 else \"0\" for c in n))\n";
    auto holds = [&](platform::PlotDriver driver, const std::filesystem::path& file) {
        const std::string path = file.string();
        if (driver == platform::PlotDriver::Pdf || driver == platform::PlotDriver::Png ||
            driver == platform::PlotDriver::Jpg) {
            std::string out = Run_Command("/usr/bin/python3 -c " + Quote(pixels) + " " + Quote(path) + " 2>&1");
            while (!out.empty() && out.back() == '\n') out.pop_back();
            return out;
        }
        std::string text = Read_File(file);
        if (driver == platform::PlotDriver::Dwf)
            text = Run_Command("/usr/bin/python3 -c \"import sys, zipfile\n"
                               "z = zipfile.ZipFile(sys.argv[1])\n"
                               "print(''.join(z.read(n).decode('utf-8', 'replace') for n in z.namelist() if n.endswith('.w2d')))\n"
                               "\" " + Quote(path));
        std::string found;
        for (const char* rgb : {"255,0,0", "0,255,0", "0,0,255"}) {
            std::string pattern;
            if (driver == platform::PlotDriver::Svg) {
                const std::string hex = std::string(rgb) == "255,0,0" ? "ff0000" : (std::string(rgb) == "0,255,0" ? "00ff00" : "0000ff");
                pattern = "<text[^>]*fill=\"#" + hex + "\"";
            } else if (driver == platform::PlotDriver::Dwf) {
                pattern = std::string("C ") + rgb + ",255\n";
            } else {
                pattern = std::string("PC\\d+,") + rgb + ";";
            }
            found += std::string(found.empty() ? "" : " ") + (std::regex_search(text, std::regex(pattern)) ? "1" : "0");
        }
        return found;
    };
    const struct {
        const char* what;
        int table;  // 0: none
        const char* holds;
    } styles[] = {{"colours as set", 0, "1 1 1"}, {"every colour blue", 3, "0 0 1"}};
    for (const auto& style : styles) {
        for (const auto& format : formats) {
            SCOPED_TRACE(std::string(style.what) + ", " + format.what);
            platform::PlotJob job;
            job.database = &db;
            job.driver = format.driver;
            job.dpi = 100;
            job.paper.width_mm = 100, job.paper.height_mm = 25;
            job.area = platform::PlotArea::Window;
            job.window_min = {0, 20};
            job.window_max = {100, 45};
            job.plot_with_styles = style.table != 0;
            if (style.table != 0)
                job.style_table_path = platform::From_Utf8(std::string(KORVEL_SOURCE_DIR) + "/res/plotstyles/ZCAD" +
                                                           std::to_string(style.table) + ".ccc");
            const std::filesystem::path file = dir / (std::to_string(style.table) + "_" + format.file);
            job.output_path = platform::Text_From_Host_Path(file);
            const platform::PlotResult r = platform::Render_Plot(job);
            ASSERT_TRUE(r.ok) << platform::To_Utf8(r.error);
            EXPECT_EQ(holds(format.driver, file), style.holds);
        }
    }
}

}  // namespace mtext_formatting_plot
