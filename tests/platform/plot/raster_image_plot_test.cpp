// Raster images of any size plot: the file is read row by row into the pixels the page can
// show, only the part on the page and inside the image's clip, so a 30000 x 30000 scan draws
// where it lies and memory follows the page; an image that cannot be read is named in the run's
// messages, once, and the rest of the plot goes on.
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "db/dbdict.h"
#include "db/dbimage.h"
#include "ed/command_line.h"
#include "plot/render/render_page.h"
#include "render_test_drawing.h"
#include "script/utf8.h"
#include "test_png_file.h"
#include "win/host_path_text.h"

namespace fs = std::filesystem;

namespace {

// A black and white scan of side x side pixels (side a multiple of 16): white, its top-left
// quarter black.
bool Write_Scan(const fs::path& file, int side)
{
    return render_test::Write_Test_Png(file, {side, side, PNG_COLOR_TYPE_GRAY, 1, false, {}, {}},
                                       [side](int y, png_bytep row) {
                                           std::fill(row, row + side / 8, png_byte(0xFF));
                                           if (y < side / 2) std::fill(row, row + side / 16, png_byte(0));
                                       });
}

// The image file placed at origin, size wide and high, turned by angle (radians).
ZcDbObjectId Place_Image(render_test::Drawing& d, const fs::path& file, const ZcGePoint3d& origin, double size,
                         double angle = 0.0)
{
    static int definitions = 0;
    ZcDbObjectId defId;
    {
        ZcDbObjectPointer<ZcDbDictionary> named(d.db->namedObjectsDictionaryId(), ZcDb::kForWrite);
        auto* def = new ZcDbRasterImageDef();
        def->setSourceFileName(platform::Text_From_Host_Path(file).c_str());
        def->setSize(ZcGeVector2d(100, 100));
        EXPECT_EQ(named->setAt((L"IMAGE" + std::to_wstring(++definitions)).c_str(), def, defId), Zcad::eOk);
        def->close();
    }
    auto* img = new ZcDbRasterImage();
    img->setImageDefId(defId);
    const ZcGeVector3d u(size * std::cos(angle), size * std::sin(angle), 0), v(-u.y, u.x, 0);
    img->setOrientation(origin, u, v);
    return d.add(img);
}

// Renders the drawing onto the A4 landscape page (page millimetres = drawing units); the
// command line's messages meanwhile.
std::wstring Render_Quietly(render_test::Drawing& d, platform::Plot_Device& device)
{
    platform::CommandLine& line = platform::CommandLine::instance();
    const size_t before = line.text().size();
    std::wstring error;
    line.push_quiet(true);
    EXPECT_TRUE(platform::Render_Page(render_test::A4_Landscape_Job(d.db.get()), device, error))
        << platform::To_Utf8(error);
    line.pop_quiet();
    return line.text().substr(before);
}

// Whether the page, as a grey picture at dpi, has ink at (x, y) millimetres from its lower-left.
bool Ink_At(const render_test::Gray_Image& page, double dpi, double x, double y)
{
    return page.ink_at(int(x / 25.4 * dpi), int((210.0 - y) / 25.4 * dpi));
}

// The page of a PNG plot as a grey picture.
render_test::Gray_Image Grey_Of_Png(const fs::path& file)
{
    render_test::Gray_Image grey;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        grey.width = cairo_image_surface_get_width(s), grey.height = cairo_image_surface_get_height(s);
        for (int y = 0; y < grey.height; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
            for (int x = 0; x < grey.width; ++x) grey.pixels += char((row[x] >> 8) & 0xFF);
        }
    }
    cairo_surface_destroy(s);
    return grey;
}

long Peak_Memory_Mb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

// Each test's folder, removed whatever the test's end.
class RasterImagePlot : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path dir;
};

// Scans past what a whole-image decode can hold, 80 mm on the page at (40, 20), one to a PNG,
// one to a PDF: black in their top-left quarter only, and the plot's memory stays far below the
// gigabytes the scans take decoded whole.
TEST_F(RasterImagePlot, LargeScansDrawWhereTheyAreDark)
{
    dir = fs::path(KORVEL_BINARY_DIR) / "tests" / ("扫描 图纸_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const struct {
        int side;
        platform::PlotDriver driver;
    } cases[] = {{20000, platform::PlotDriver::Png}, {30000, platform::PlotDriver::Pdf}};
    for (const auto& c : cases) {
        const bool pdf = c.driver == platform::PlotDriver::Pdf;
        SCOPED_TRACE(std::to_string(c.side) + (pdf ? " PDF" : " PNG"));
        const fs::path scan = dir / ("扫描 " + std::to_string(c.side) + ".png");
        ASSERT_TRUE(Write_Scan(scan, c.side));
        render_test::Drawing d;
        Place_Image(d, scan, ZcGePoint3d(40, 20, 0), 80);
        platform::PlotJob job = render_test::A4_Landscape_Job(d.db.get());
        job.driver = c.driver;
        job.dpi = 50;
        job.output_path = platform::Text_From_Host_Path(dir / (pdf ? "图纸.pdf" : "图纸.png"));
        platform::CommandLine::instance().push_quiet(true);
        const platform::PlotResult result = platform::Render_Plot(job);
        platform::CommandLine::instance().pop_quiet();
        ASSERT_TRUE(result.ok) << platform::To_Utf8(result.error);
        render_test::Gray_Image page;
        if (pdf) {
            render_test::Run_Command("pdftoppm -r 50 -gray " + render_test::Quote(dir / "图纸.pdf") + " " +
                                     render_test::Quote(dir / "page"));
            page = render_test::Read_Pgm(dir / "page-1.pgm");
        } else {
            page = Grey_Of_Png(dir / "图纸.png");
        }
        ASSERT_GT(page.width, 500);
        EXPECT_TRUE(Ink_At(page, 50, 60, 80));
        EXPECT_TRUE(Ink_At(page, 50, 42, 98));
        EXPECT_FALSE(Ink_At(page, 50, 100, 80));
        EXPECT_FALSE(Ink_At(page, 50, 60, 40));
        EXPECT_FALSE(Ink_At(page, 50, 100, 40));
        EXPECT_FALSE(Ink_At(page, 50, 30, 80));
        fs::remove(scan);
    }
    EXPECT_LT(Peak_Memory_Mb(), 1024);
}

// Only the part that can show is read and sent: an image reaching past the page's right edge,
// one turned a quarter, one cut by its clip to its top-left quarter.
TEST_F(RasterImagePlot, OnlyThePartOnThePageOrInsideItsClipIsRead)
{
    dir = render_test::Output_Folder("图像 部分");
    ASSERT_TRUE(render_test::Write_Test_Png(dir / "图.png", {1000, 1000, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}},
                                            [](int, png_bytep row) { std::fill(row, row + 1000, png_byte(0)); }));
    struct Case {
        const char* what;
        ZcGePoint3d origin;
        double angle;
        bool clipped;
        // What reaches the device: its corner, its sides and its pixels.
        double x, y, u, v;
        int width, height;
    };
    const Case cases[] = {
        {"past the edge", ZcGePoint3d(200, 50, 0), 0.0, false, 200, 50, 0, 100, 0, 0},
        {"turned", ZcGePoint3d(250, 50, 0), M_PI / 2, false, 0, 0, 0, 0, 0, 0},
        {"clipped", ZcGePoint3d(50, 50, 0), 0.0, true, 50, 100, 50, 50, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        render_test::Drawing d;
        const ZcDbObjectId id = Place_Image(d, dir / "图.png", c.origin, 100, c.angle);
        if (c.clipped) {
            ZcDbObjectPointer<ZcDbRasterImage> image(id, ZcDb::kForWrite);
            // Pixel corners: the top-left quarter.
            image->setClipBoundary(ZcDbRasterImage::kRect, {ZcGePoint2d(-0.5, -0.5), ZcGePoint2d(49.5, 49.5)});
            image->setClipped(true);
        }
        render_test::Recording_Device dev;
        EXPECT_EQ(Render_Quietly(d, dev), L"");
        ASSERT_EQ(dev.images, 1);
        const platform::Plot_Image& got = dev.last_image;
        if (c.angle == 0.0 && !c.clipped) {
            // Up to the page's edge (297) and its cull margin, not the image's (300).
            EXPECT_NEAR(got.origin.x, c.x, 1e-6);
            EXPECT_NEAR(got.origin.y, c.y, 1e-6);
            EXPECT_GT(got.u.x, 97);
            EXPECT_LT(got.u.x, 100);
            EXPECT_NEAR(got.v.y, c.v, 1e-6);
            EXPECT_EQ(got.width, int(std::ceil(got.u.x * 10 - 1e-6)));
            EXPECT_EQ(got.height, 1000);
        } else if (c.clipped) {
            EXPECT_NEAR(got.origin.x, c.x, 1e-6);
            EXPECT_NEAR(got.origin.y, c.y, 1e-6);
            EXPECT_NEAR(got.u.x, c.u, 1e-6);
            EXPECT_NEAR(got.v.y, c.v, 1e-6);
            EXPECT_EQ(got.width, c.width);
            EXPECT_EQ(got.height, c.height);
            EXPECT_EQ(dev.clips.size(), 3u);  // the printable area, the window, the image's clip
        } else {
            // Turned: u runs up from (250, 50), v to the left; the page cuts nothing.
            EXPECT_NEAR(got.origin.x, 250, 1e-6);
            EXPECT_NEAR(got.u.y, 100, 1e-6);
            EXPECT_NEAR(got.v.x, -100, 1e-6);
            EXPECT_EQ(got.width, 1000);
        }
    }
}

// A missing image, a damaged one and one that is no image, each placed twice beside a good
// one: each is named once in the run's messages with its file and why; the good one draws.
TEST_F(RasterImagePlot, ImagesThatCannotBeReadAreNamedOnceInTheRunsMessages)
{
    dir = render_test::Output_Folder("图像 坏");
    ASSERT_TRUE(render_test::Write_Test_Png(dir / "好 图.png", {8, 8, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}},
                                            [](int, png_bytep row) { std::fill(row, row + 8, png_byte(0)); }));
    const std::string good = render_test::Read_File(dir / "好 图.png");
    std::ofstream(dir / "损坏 图.png", std::ios::binary) << good.substr(0, good.size() / 2);
    std::ofstream(dir / "说明.png", std::ios::binary) << "这不是图像";
    render_test::Drawing d;
    Place_Image(d, dir / "好 图.png", ZcGePoint3d(10, 10, 0), 20);
    for (const char* name : {"缺失 图.png", "损坏 图.png", "说明.png"})
        for (double x : {50.0, 100.0}) Place_Image(d, dir / name, ZcGePoint3d(x, 10, 0), 20);
    render_test::Recording_Device dev;
    const std::wstring messages = Render_Quietly(d, dev);
    EXPECT_EQ(dev.images, 1);
    auto named = [&](const char* name, const char* why) {
        return L"\nImage < " + platform::Text_From_Host_Path(dir / name) + L" > cannot be plotted: " +
               platform::From_Utf8(why);
    };
    const std::wstring expected[] = {
        named("缺失 图.png", "the file is not found or cannot be opened; the plot leaves it out."),
        named("损坏 图.png", "unreadable PNG ("),
        named("说明.png", "neither a PNG nor a JPEG image; the plot leaves it out."),
    };
    size_t at = 0;
    for (const std::wstring& line : expected) {
        const size_t found = messages.find(line, at);
        EXPECT_NE(found, std::wstring::npos) << platform::To_Utf8(messages);
        if (found != std::wstring::npos) at = found + line.size();
        EXPECT_EQ(messages.find(line, at), std::wstring::npos) << "named twice";
    }
    EXPECT_EQ(std::count(messages.begin(), messages.end(), L'\n'), 3);
}
