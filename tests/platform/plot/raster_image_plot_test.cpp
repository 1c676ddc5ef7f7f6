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
#include <map>

#include "db/dbdict.h"
#include "db/dbimage.h"
#include "ed/command_line.h"
#include "ink_plot.h"
#include "page_ink.h"
#include "plot/drivers/jpeg_block_store.h"
#include "plot/render/image_shrink.h"
#include "plot/render/render_page.h"
#include "render_test_drawing.h"
#include "script/utf8.h"
#include "test_jpeg_file.h"
#include "test_png_file.h"
#include "unwritable_folder.h"
#include "win/host_path_text.h"
#include "win/machine.h"
#include "win/win_files.h"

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

// A progressive scan of 16000 x 16000 grey pixels, white with its top-left quarter black: its
// coefficients (512 MB), which libjpeg holds whole before it gives a row, pass the bound of
// memory. Written once for the suite, within the bound too.
class ProgressiveScanPlot : public ::testing::Test {
protected:
    static constexpr int kSide = 16000;
    static void SetUpTestSuite()
    {
        folder = render_test::Output_Folder("渐进 扫描");
        scan = folder / "渐进 扫描.jpg";
        platform::Jpeg_Block_Store store(L"渐进 扫描.jpg", platform::Image_Shrink::kMaxWholeImageBytes, 64.0 * 1024 * 1024);
        korvel_test::Jpeg_Layout layout{kSide, kSide};
        layout.grey = true;
        layout.progressive = true;
        layout.quality = 75;
        layout.prepare = [&](j_common_ptr info) { store.install(info); };
        written = korvel_test::Write_Test_Jpeg(scan, layout, [](int y, JSAMPLE* row) {
            std::fill(row, row + kSide, JSAMPLE(255));
            if (y < kSide / 2) std::fill(row, row + kSide / 2, JSAMPLE(0));
        });
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }
    void SetUp() override { ASSERT_TRUE(written); }

    // The machine's temporary folder, where the coefficients past the bound go.
    static std::wstring Temp_Folder()
    {
        wchar_t folder[MAX_PATH] = L"";
        GetTempPathW(MAX_PATH, folder);
        return folder;
    }
    // The temporary files of the scan left in the folder.
    static int Left_Temporaries()
    {
        int left = 0;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(platform::To_Host_Path(Temp_Folder()), ec))
            left += e.path().filename().string().starts_with("渐进 扫描.jpg.~");
        return left;
    }

    static inline fs::path folder, scan;
    static inline bool written = false;
};

// The scan placed 80 wide at (40, 20) draws black in its top-left quarter only, in PDF, in PNG
// and in the preview; the plot's memory grows by less than the bound, and the temporary file
// is gone after.
TEST_F(ProgressiveScanPlot, DrawsInEveryOutputWithinTheBound)
{
    const long before = Peak_Memory_Mb();
    render_test::Drawing d;
    Place_Image(d, scan, ZcGePoint3d(40, 20, 0), 80);
    korvel_test::Ink_Plot plot;
    plot.page_width_mm = 297, plot.page_height_mm = 210;
    const double window[4] = {0, 0, 297, 210};
    std::copy(window, window + 4, plot.window);
    const struct {
        const char* what;
        korvel_test::Page_Box box;
        bool inked;
    } areas[] = {
        {"the black quarter", {44, 64, 76, 96}, true},
        {"white beside it", {84, 64, 116, 96}, false},
        {"white below it", {44, 24, 76, 56}, false},
        {"outside the scan", {150, 120, 250, 200}, false},
    };
    std::vector<korvel_test::Page_Box> boxes;
    for (const auto& a : areas) boxes.push_back(a.box);
    const std::string stem = (folder / "渐进 图纸").string();
    std::vector<korvel_test::Output_Ink> outputs;
    platform::CommandLine::instance().push_quiet(true);
    for (const korvel_test::Plot_Format& format : korvel_test::kPlotFormats) {
        if (format.driver != platform::PlotDriver::Pdf && format.driver != platform::PlotDriver::Png) continue;
        korvel_test::Output_Ink& o = outputs.emplace_back();
        o.name = format.extension;
        o.ink = korvel_test::Plotted_Ink(*d.db, plot, format, stem, boxes, o.output);
    }
    outputs.push_back(korvel_test::Preview_Ink(*d.db, plot, stem, boxes));
    platform::CommandLine::instance().pop_quiet();
    for (const korvel_test::Output_Ink& o : outputs) {
        SCOPED_TRACE(o.name);
        for (size_t i = 0; i < std::size(areas); ++i) {
            ASSERT_GE(o.ink[i], 0) << o.output;
            EXPECT_EQ(o.ink[i] > 0, areas[i].inked) << areas[i].what << ": ink " << o.ink[i];
        }
    }
    EXPECT_LT(Peak_Memory_Mb() - before, long(platform::Image_Shrink::kMaxWholeImageBytes / (1024 * 1024)));
    EXPECT_EQ(Left_Temporaries(), 0);
}

// With no room on the temporary folder's disk, or no leave to write there, the scan is named
// in the run's messages with the file that could not be written and why, and left out; no file
// is left.
TEST_F(ProgressiveScanPlot, AnUnwritableTemporaryFolderLeavesTheScanOutNamed)
{
    const std::wstring temp = Temp_Folder();
    const std::map<std::string, std::wstring> reasons = {{"full disk", L"the disk is full"},
                                                          {"denied folder", L"access denied"}};
    for (const Unwritable_Case& c : Unwritable_Folder_Cases(temp, 200)) {
        SCOPED_TRACE(c.what);
        render_test::Drawing d;
        Place_Image(d, scan, ZcGePoint3d(40, 20, 0), 80);
        render_test::Recording_Device dev;
        c.make_unwritable();
        const std::wstring messages = Render_Quietly(d, dev);
        c.undo();
        EXPECT_EQ(dev.images, 0);
        const std::wstring named = L"Image < " + platform::Text_From_Host_Path(scan) +
                                   L" > cannot be plotted: progressive, 16000 x 16000 pixels: cannot write " + temp +
                                   L"渐进 扫描.jpg.~";
        const size_t at = messages.find(named);
        ASSERT_NE(at, std::wstring::npos) << platform::To_Utf8(messages);
        EXPECT_NE(messages.find(L".tmp: " + reasons.at(c.what) + L"; the plot leaves it out.", at), std::wstring::npos)
            << platform::To_Utf8(messages);
        EXPECT_EQ(Left_Temporaries(), 0);
    }
}
