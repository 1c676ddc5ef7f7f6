// Drawings that cost much to plot unless the work is bounded (tests/support/costly_drawings.h):
// arrays of arrays, arcs whose radius is far beyond the page, one text of megabytes. They plot
// what shows on the page, and only that reaches the device.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <regex>

#include "costly_drawings.h"
#include "db/dbdatabase.h"
#include "db/text_metrics.h"
#include "plot/plot_job.h"
#include "plot/render/render_page.h"
#include "render_test_drawing.h"
#include "script/utf8.h"
#include "win/host_path_text.h"

using render_test::Gray_Image;
using render_test::Quote;
using render_test::Read_Pgm;
using render_test::Recording_Device;
using render_test::Run_Command;

namespace {

namespace fs = std::filesystem;

fs::path Write_Drawing(const fs::path& folder, const std::string& text)
{
    const fs::path path = folder / "图纸.dxf";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

Zcad::ErrorStatus Read_Drawing(ZcDbDatabase& db, const fs::path& path)
{
    return db.readDwgFile(platform::Text_From_Host_Path(path).c_str());
}

// The 420 x 297 frame at the origin on A3 landscape, 1:1, to the file in the driver's format.
platform::PlotResult Plot_Frame(ZcDbDatabase& db, platform::PlotDriver driver, const fs::path& out)
{
    platform::PlotJob job;
    job.database = &db;
    job.driver = driver;
    job.dpi = 50;
    job.paper.width_mm = 297, job.paper.height_mm = 420;
    job.landscape = true;
    job.window_min = {0, 0};
    job.window_max = {420, 297};
    job.output_path = platform::Text_From_Host_Path(out);
    return platform::Render_Plot(job);
}

// The PDF's page at that many pixels a millimetre.
Gray_Image Pixels(const fs::path& pdf, int per_mm = 1)
{
    Run_Command("pdftoppm -r " + std::to_string(25.4 * per_mm) + " -gray " + Quote(pdf) + " " +
                Quote(pdf.parent_path() / "page"));
    return Read_Pgm(pdf.parent_path() / "page-1.pgm");
}

// The share of the pixels with ink in the box of page millimetres (x0, y0)-(x1, y1).
double Ink_Share(const Gray_Image& img, double x0, double y0, double x1, double y1, int per_mm = 1)
{
    int ink = 0, all = 0;
    for (int y = int(y0 * per_mm); y < int(y1 * per_mm); ++y)
        for (int x = int(x0 * per_mm); x < int(x1 * per_mm); ++x, ++all)
            ink += img.ink_at(x, img.height - 1 - y);
    return all > 0 ? double(ink) / all : 0.0;
}

// The share of the pixel columns from x0 to x1 (mm) that have ink between y0 and y1 (mm).
double Inked_Columns(const Gray_Image& img, double x0, double x1, double y0, double y1, int per_mm)
{
    int inked = 0, all = 0;
    for (int x = int(x0 * per_mm); x < int(x1 * per_mm); ++x, ++all) {
        bool ink = false;
        for (int y = int(y0 * per_mm); y < int(y1 * per_mm) && !ink; ++y) ink = img.ink_at(x, img.height - 1 - y);
        inked += ink;
    }
    return all > 0 ? double(inked) / all : 0.0;
}

// Arrays of 100 x 100 cells of arrays of 100 x 100 lines (1000 x 1000 of 1000 x 1000): the
// lines cover the arrays' area 1 mm apart, and the plot shows that area inked, nothing beside it.
TEST(CostlyDrawingsPlot, ArraysOfArraysPlotTheirWholeArea)
{
    struct Case {
        int cells;
        int inked_x1, inked_y1;  // the inked area from (0, 0), within the frame
    } cases[] = {{100, 199, 199}, {1000, 420, 297}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        const fs::path folder = render_test::Output_Folder("arrays_" + std::to_string(c.cells));
        ZcDbDatabase db(false, true);
        ASSERT_EQ(Read_Drawing(db, Write_Drawing(folder, costly_drawings::Nested_Arrays(c.cells))), Zcad::eOk);
        const fs::path pdf = folder / "阵列.pdf";
        const platform::PlotResult result = Plot_Frame(db, platform::PlotDriver::Pdf, pdf);
        ASSERT_TRUE(result.ok) << platform::To_Utf8(result.error);
        const Gray_Image img = Pixels(pdf);
        ASSERT_EQ(img.width, 420);
        EXPECT_GT(Ink_Share(img, 3, 3, c.inked_x1 - 3, c.inked_y1 - 3), 0.9);
        if (c.inked_x1 < 400) {
            EXPECT_EQ(Ink_Share(img, c.inked_x1 + 3, 3, 417, 294), 0.0);
        }
    }
}

// What reaches the device of circles reaching far off an A4 page fitted 1:1: a circle of radius
// 1e7 whose top runs across the page at y = 100, and one of radius 100 about the page's corner.
// Only their parts on the page, at their place.
TEST(CostlyDrawingsPlot, CirclesReachTheDeviceOnlyWhereTheyShow)
{
    render_test::Drawing d;
    const double huge = 1e7;
    d.add(new ZcDbCircle(ZcGePoint3d(148.5, 100 - huge, 0), ZcGeVector3d::kZAxis, huge));
    d.add(new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 100));
    Recording_Device dev;
    std::wstring error;
    ASSERT_TRUE(platform::Render_Page(render_test::A4_Landscape_Job(d.db.get()), dev, error)) << platform::To_Utf8(error);
    double huge_x0 = 1e9, huge_x1 = -1e9, corner_angle0 = 1e9, corner_angle1 = -1e9;
    size_t points = 0;
    for (const Recording_Device::Stroke& stroke : dev.strokes) {
        for (const platform::Paper_Point& p : stroke.points) {
            ++points;
            // The page with the plot's margin of 1 mm, and the little the last pieces reach past it.
            EXPECT_TRUE(p.x > -10 && p.x < 307 && p.y > -10 && p.y < 220) << p.x << ", " << p.y;
            if (std::fabs(p.y - 100) < 0.01) {
                huge_x0 = std::min(huge_x0, p.x), huge_x1 = std::max(huge_x1, p.x);
            } else {
                EXPECT_NEAR(std::hypot(p.x, p.y), 100, 0.05) << p.x << ", " << p.y;
                const double angle = std::atan2(p.y, p.x) * 180 / M_PI;
                corner_angle0 = std::min(corner_angle0, angle), corner_angle1 = std::max(corner_angle1, angle);
            }
        }
    }
    EXPECT_LT(points, 5000u);
    EXPECT_LE(huge_x0, 0);
    EXPECT_GE(huge_x1, 297);
    EXPECT_LE(corner_angle0, 0);
    EXPECT_GE(corner_angle1, 90);
}

// The peak memory a child process adds (kB) while it runs the work; -1 when it failed.
long Peak_Growth_Kb(const std::function<bool()>& work)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipe_ends[0]);
        long before = 0;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0) before = std::atol(line.c_str() + 6);
        const bool ok = work();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long growth = ok ? usage.ru_maxrss - before : -1;
        (void)!write(pipe_ends[1], &growth, sizeof growth);
        _exit(0);
    }
    close(pipe_ends[1]);
    long growth = -1;
    if (read(pipe_ends[0], &growth, sizeof growth) != sizeof growth) growth = -1;
    close(pipe_ends[0]);
    waitpid(pid, nullptr, 0);
    return growth;
}

// Polylines of bulge 1e300 plot in every format in little memory, and the PDF shows the huge circle's
// top as a line across the page.
TEST(CostlyDrawingsPlot, ArcsOfHugeRadiusPlotInEveryFormat)
{
    const fs::path folder = render_test::Output_Folder("huge_arcs");
    ZcDbDatabase db(false, true);
    ASSERT_EQ(Read_Drawing(db, Write_Drawing(folder, costly_drawings::Huge_Bulges())), Zcad::eOk);
    struct Case {
        platform::PlotDriver driver;
        const char* file;
    } cases[] = {{platform::PlotDriver::Pdf, "弧.pdf"}, {platform::PlotDriver::Png, "弧.png"},
                 {platform::PlotDriver::Jpg, "弧.jpg"}, {platform::PlotDriver::Svg, "弧.svg"},
                 {platform::PlotDriver::Plt, "弧.plt"}, {platform::PlotDriver::Dwf, "弧.dwf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Flattened whole, each of the arcs would take hundreds of megabytes.
        const long growth_kb = Peak_Growth_Kb([&] { return Plot_Frame(db, c.driver, folder / c.file).ok; });
        ASSERT_GE(growth_kb, 0);
        EXPECT_LT(growth_kb, 64 * 1024);
        EXPECT_LT(fs::file_size(folder / c.file), 1u << 20);
    }

    render_test::Drawing d;
    d.add(new ZcDbCircle(ZcGePoint3d(210, 150 - 1e7, 0), ZcGeVector3d::kZAxis, 1e7));
    const fs::path pdf = folder / "圆.pdf";
    ASSERT_TRUE(Plot_Frame(*d.db, platform::PlotDriver::Pdf, pdf).ok);
    const Gray_Image img = Pixels(pdf, 4);
    EXPECT_GT(Inked_Columns(img, 0, 420, 149.5, 150.5, 4), 0.99);
    EXPECT_EQ(Ink_Share(img, 0, 0, 420, 149, 4), 0.0);
    EXPECT_EQ(Ink_Share(img, 0, 151, 420, 297, 4), 0.0);
}

// A text of 8 MB: its plot takes memory by the characters on the page, the peak under 20
// times the file (the drawing read in included).
TEST(CostlyDrawingsPlot, AHugeTextPlotsInMemoryOfAFewTimesItsFile)
{
    const fs::path folder = render_test::Output_Folder("huge_text");
    const fs::path drawing = Write_Drawing(folder, costly_drawings::Huge_Text(8u << 20));
    const long growth_kb = Peak_Growth_Kb([&] {
        ZcDbDatabase db(false, true);
        return Read_Drawing(db, drawing) == Zcad::eOk &&
               Plot_Frame(db, platform::PlotDriver::Pdf, folder / "文字.pdf").ok;
    });
    ASSERT_GT(growth_kb, 0);
    EXPECT_LT(double(growth_kb) * 1024, 20.0 * double(fs::file_size(drawing)));
    EXPECT_NE(Run_Command("pdftotext " + Quote(folder / "文字.pdf") + " -").find("WWWWWWWiWWWWWWWi"), std::string::npos);
}

// A long text starting far left of the page: the words on the left of the page stand where the
// advances of the text before them put them (further right the font's own advances, which the
// plot shows the text by, drift from those of the measure a little).
TEST(CostlyDrawingsPlot, ALongTextCutToThePageKeepsItsWordsInPlace)
{
    std::wstring text;
    for (int i = 0; i < 2000; ++i) {
        wchar_t word[16];
        std::swprintf(word, 16, L"w%04d 字 ", i);
        text += word;
    }
    const double start_x = -3000, height = 5;
    render_test::Drawing d;
    d.text(start_x, 100, height, text.c_str());
    const fs::path folder = render_test::Output_Folder("long_text");
    ASSERT_TRUE(Plot_Frame(*d.db, platform::PlotDriver::Pdf, folder / "文字.pdf").ok);
    const std::string boxes = Run_Command("pdftotext -bbox " + Quote(folder / "文字.pdf") + " -");
    const std::regex word(R"re(<word xMin="([0-9.]+)"[^>]*>w(\d{4})</word>)re");
    int checked = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
        const int index = std::stoi((*it)[2]);
        const double x_mm = std::stod((*it)[1]) * 25.4 / 72;
        if (x_mm > 150) continue;
        const double expected = start_x + platform::Measure_Text_Line(text.substr(0, size_t(index) * 8), height).width;
        EXPECT_NEAR(x_mm, expected, 0.3) << index;
        ++checked;
    }
    EXPECT_GT(checked, 3) << boxes.substr(0, 2000);
}

}  // namespace
