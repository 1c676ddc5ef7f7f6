// Points plot as the drawing's PDMODE and PDSIZE set them (tests/fixtures/gen_points.py): each
// figure where ezdxf 1.4 draws it, in every file format, sized by the view where PDSIZE says
// so, and the extents hold what plots.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "db/dbdatabase.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbpoint.h"
#include "db/dbsymtb.h"
#include "ink_plot.h"
#include "page_ink.h"
#include "render_test_drawing.h"
#include "script/utf8.h"

// Named: a unity build puts several test files in one unit.
namespace point_plot {

const char* const kFixture = KORVEL_SOURCE_DIR "/tests/fixtures/dxf/points.dxf";

void Read_Fixture(ZcDbDatabase& db) { ASSERT_EQ(db.readDwgFile(platform::From_Utf8(kFixture).c_str()), Zcad::eOk); }

// Model space of the drawing.
ZcDbObjectId Model_Space(ZcDbDatabase& db)
{
    ZcDbObjectId id;
    ZcDbBlockTable* table = nullptr;
    if (db.getBlockTable(table, ZcDb::kForRead) == Zcad::eOk) {
        table->getAt(L"*Model_Space", id);
        table->close();
    }
    return id;
}

// Adds a point to the space; its id.
ZcDbObjectId Add_Point(const ZcDbObjectId& space, const ZcGePoint3d& at)
{
    ZcDbObjectId id;
    ZcDbBlockTableRecord* record = nullptr;
    if (zcdbOpenObject(record, space, ZcDb::kForWrite) != Zcad::eOk) return id;
    auto* point = new ZcDbPoint(at);
    if (record->appendZcDbEntity(id, point) == Zcad::eOk) point->close();
    else delete point;
    record->close();
    return id;
}

// The side of the smallest square (a figure of PDMODE 64) the strokes draw about the page point,
// in mm; 0 when none is drawn there.
double Square_Side_At(const render_test::Recording_Device& dev, double x, double y)
{
    double side = 0.0;
    for (const auto& s : dev.strokes) {
        if (s.points.size() != 5) continue;
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const platform::Paper_Point& p : s.points)
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        if (std::fabs((x0 + x1) / 2 - x) < 1e-6 && std::fabs((y0 + y1) / 2 - y) < 1e-6 && (side == 0.0 || x1 - x0 < side))
            side = x1 - x0;
    }
    return side;
}

}  // namespace point_plot

using namespace point_plot;

// Each mode as ezdxf 1.4 draws it (ezdxf 0.18 draws no figures): the points of model space, one
// turned by its own rotation, one in a block reference that is scaled and turned (the figure
// keeps the drawing's size and the point's rotation), one on the frame's edge whose figure
// widens the extents.
TEST(PointPlot, FiguresStandWhereANewerEzdxfDrawsThem)
{
    const std::string newer = korvel_test::Newer_Ezdxf();
    if (newer.empty()) GTEST_SKIP() << "no newer ezdxf (tests/support/newer_ezdxf.sh needs the network once)";
    const auto dir = render_test::Output_Folder("points_ezdxf");
    const struct {
        int pdmode;
        double right;  // the extents' right edge: the frame's at 200, or the edge point's figure
    } cases[] = {{0, 200}, {2, 204}, {3, 204}, {4, 200}, {33, 202}, {34, 204}, {66, 204}, {98, 204}};
    for (const auto& c : cases) {
        SCOPED_TRACE("PDMODE " + std::to_string(c.pdmode));
        ZcDbDatabase db(false, true);
        Read_Fixture(db);
        ASSERT_EQ(db.setPdmode(int16_t(c.pdmode)), Zcad::eOk);
        const std::string stem = (dir / ("点样式" + std::to_string(c.pdmode))).string();
        ASSERT_EQ(db.saveAs(platform::From_Utf8(stem + ".dxf").c_str()), Zcad::eOk);
        korvel_test::Ink_Plot plot;
        std::string error;
        ASSERT_TRUE(korvel_test::Plot_For_Ink(db, stem + ".pdf", plot, error)) << error;
        EXPECT_NEAR(plot.window[0], 0, 1e-9);
        EXPECT_NEAR(plot.window[1], 0, 1e-9);
        EXPECT_NEAR(plot.window[2], c.right, 1e-9);
        EXPECT_NEAR(plot.window[3], 140, 1e-9);
        const korvel_test::Ink_Figures ink = korvel_test::Compare_Ink(
            stem + ".dxf", stem + ".pdf", korvel_test::Ink_Window_Argument(plot), "--dpi 150 --ezdxf '" + newer + "'");
        ASSERT_TRUE(ink.ok) << ink.output;
        EXPECT_GE(ink.ezdxf_in_plot, 0.98) << ink.output;
        EXPECT_GE(ink.plot_in_ezdxf, 0.98) << ink.output;
    }
}

// Every file format draws the parts of the figure the mode has, and no others: the dot, the
// plus reaching twice the circle's radius, the cross, the tick, the circle and the square
// (PDSIZE 10; the areas are in units of the figure's half size about each point). The dot of
// PDMODE 0 is a dot of the pen, shown on a PDF page read at 300 dpi.
TEST(PointPlot, EveryFormatDrawsThePartsTheModeHas)
{
    const struct {
        const char* what;
        double x0, y0, x1, y1;
        std::function<bool(int pdmode)> inked;
    } areas[] = {
        {"the centre", -0.1, -0.1, 0.1, 0.1, [](int m) { return (m & 7) != 1; }},
        {"the plus beyond the circle", 1.4, -0.1, 1.9, 0.1, [](int m) { return (m & 7) == 2; }},
        {"the cross beyond the square", 1.4, 1.4, 1.8, 1.8, [](int m) { return (m & 7) == 3; }},
        {"the tick", -0.08, 0.3, 0.08, 0.45, [](int m) { return (m & 7) == 2 || (m & 7) == 4; }},
        {"the circle at 60 degrees", 0.42, 0.786, 0.58, 0.946, [](int m) { return (m & 32) != 0; }},
        {"the square's right side", 0.92, 0.42, 1.08, 0.58, [](int m) { return (m & 64) != 0; }},
    };
    const double points[][2] = {{20, 20}, {100, 70}, {180, 120}};
    const double half = 5.0;  // PDSIZE / 2
    korvel_test::Ink_Plot plot;
    plot.dpi = 150;
    const double window[4] = {-10, -10, 210, 150};
    std::copy(window, window + 4, plot.window);
    // The window fitted and centred on the page.
    const double s = std::min(plot.page_width_mm / 220.0, plot.page_height_mm / 160.0);
    const double ox = (plot.page_width_mm - 220.0 * s) / 2.0, oy = (plot.page_height_mm - 160.0 * s) / 2.0;
    std::vector<korvel_test::Page_Box> boxes;
    for (const auto& p : points)
        for (const auto& a : areas)
            boxes.push_back({ox + (p[0] + a.x0 * half + 10) * s, oy + (p[1] + a.y0 * half + 10) * s,
                             ox + (p[0] + a.x1 * half + 10) * s, oy + (p[1] + a.y1 * half + 10) * s});
    const auto dir = render_test::Output_Folder("points_formats");
    for (int pdmode : {0, 1, 2, 3, 4, 33, 34, 66, 98}) {
        ZcDbDatabase db(false, true);
        Read_Fixture(db);
        ASSERT_EQ(db.setPdmode(int16_t(pdmode)), Zcad::eOk);
        ASSERT_EQ(db.setPdsize(10.0), Zcad::eOk);
        for (const korvel_test::Plot_Format& format : korvel_test::kPlotFormats) {
            SCOPED_TRACE("PDMODE " + std::to_string(pdmode) + " " + format.extension);
            std::string output;
            const std::vector<long> ink = korvel_test::Plotted_Ink(
                db, plot, format, (dir / ("点" + std::to_string(pdmode))).string(), boxes, output, 300);
            for (size_t i = 0; i < boxes.size(); ++i) {
                const auto& a = areas[i % std::size(areas)];
                ASSERT_GE(ink[i], 0) << output;
                EXPECT_EQ(ink[i] > 0, a.inked(pdmode)) << a.what << " of point " << i / std::size(areas)
                                                        << ": ink " << ink[i];
            }
        }
    }
}

// PDSIZE 0 draws the figure 5 % of the view's height, below 0 that percentage of it, above 0
// in drawing units whatever the view: in model space the view is the window plotted, in a
// layout the window for what lies on the paper and each viewport's own view for what it shows.
TEST(PointPlot, ViewRelativeSizesFollowTheViewPlotted)
{
    // Model space: the point at (100, 70) of the fixture, windows of two heights about it on a
    // page that takes them at 2 mm a unit.
    const struct {
        double pdsize;
        double window_height;
        double side;  // in drawing units
    } model_cases[] = {
        {0, 140, 7}, {0, 70, 3.5}, {-10, 140, 14}, {-10, 70, 7}, {3, 140, 3}, {3, 70, 3},
    };
    for (const auto& c : model_cases) {
        SCOPED_TRACE("PDSIZE " + std::to_string(c.pdsize) + " window height " + std::to_string(c.window_height));
        ZcDbDatabase db(false, true);
        Read_Fixture(db);
        ASSERT_EQ(db.setPdmode(64), Zcad::eOk);
        ASSERT_EQ(db.setPdsize(c.pdsize), Zcad::eOk);
        platform::PlotJob job;
        job.database = &db;
        job.paper.width_mm = 400, job.paper.height_mm = 2 * c.window_height;
        job.window_min = {0, 70 - c.window_height / 2};
        job.window_max = {200, 70 + c.window_height / 2};
        render_test::Recording_Device dev;
        std::wstring error;
        ASSERT_TRUE(platform::Render_Page(job, dev, error)) << platform::To_Utf8(error);
        EXPECT_NEAR(Square_Side_At(dev, 200, c.window_height), 2 * c.side, 1e-6);
    }

    // A layout: the viewport on layer "VP" shows model space about (100, 600) at 1:1, 90 high,
    // at (355, 150) of the paper; the layout is plotted whole, 297 high, at 1 mm a unit.
    ZcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(platform::From_Utf8(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/layout_viewports.dxf").c_str()),
              Zcad::eOk);
    ASSERT_EQ(db.setPdmode(64), Zcad::eOk);
    ASSERT_EQ(db.setPdsize(-10), Zcad::eOk);
    ASSERT_FALSE(Add_Point(Model_Space(db), ZcGePoint3d(100, 600, 0)).isNull());
    ZcDbObjectPointer<ZcDbLayout> layout(
        zcdbHostApplicationServices()->layoutManager()->findLayoutNamed(L"视口层", &db));
    ASSERT_EQ(layout.openStatus(), Zcad::eOk);
    const ZcDbObjectId paper = layout->getBlockTableRecordId();
    layout.close();
    ASSERT_FALSE(Add_Point(paper, ZcGePoint3d(200, 250, 0)).isNull());
    platform::PlotJob job;
    job.database = &db;
    job.space = paper;
    job.model_space = false;
    job.paper.width_mm = 420, job.paper.height_mm = 297;
    job.window_min = {0, 0};
    job.window_max = {420, 297};
    render_test::Recording_Device dev;
    std::wstring error;
    ASSERT_TRUE(platform::Render_Page(job, dev, error)) << platform::To_Utf8(error);
    EXPECT_NEAR(Square_Side_At(dev, 355, 150), 9, 1e-6) << "10 % of the viewport's view";
    EXPECT_NEAR(Square_Side_At(dev, 200, 250), 29.7, 1e-6) << "10 % of the window plotted";
}

// Where no view applies (the extents), a point sized by the view counts by its place alone; a
// point of PDMODE 1 draws nothing and has no extents; a figure of fixed size counts whole.
TEST(PointPlot, ExtentsHoldWhatThePointDraws)
{
    const struct {
        int pdmode;
        double pdsize;
        bool any;
        double half;  // how far the extents reach from the point
    } cases[] = {{0, 4, true, 0}, {34, -10, true, 0}, {34, 0, true, 0}, {34, 4, true, 4},
                 {33, 4, true, 2}, {1, 4, false, 0}, {1, -10, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("PDMODE " + std::to_string(c.pdmode) + " PDSIZE " + std::to_string(c.pdsize));
        ZcDbDatabase db(true, true);
        db.setPdmode(int16_t(c.pdmode));
        db.setPdsize(c.pdsize);
        const ZcDbObjectId id = Add_Point(Model_Space(db), ZcGePoint3d(10, 20, 0));
        ZcDbObjectPointer<ZcDbPoint> point(id);
        ASSERT_EQ(point.openStatus(), Zcad::eOk);
        ZcDbExtents e;
        const Zcad::ErrorStatus es = point->getGeomExtents(e);
        EXPECT_EQ(es == Zcad::eOk, c.any);
        if (es != Zcad::eOk || !c.any) continue;
        EXPECT_NEAR(e.minPoint().x, 10 - c.half, 1e-9);
        EXPECT_NEAR(e.maxPoint().x, 10 + c.half, 1e-9);
        EXPECT_NEAR(e.minPoint().y, 20 - c.half, 1e-9);
        EXPECT_NEAR(e.maxPoint().y, 20 + c.half, 1e-9);
    }
}

// The dot of PDMODE 0 on a layer of a dashed linetype still plots: a path of no length has no
// dashes to lose (the point at (60, 110) of the fixture, on layer "点" of "DASHED").
TEST(PointPlot, ADotPlotsWhateverItsLinetype)
{
    ZcDbDatabase db(false, true);
    Read_Fixture(db);
    platform::PlotJob job;
    job.database = &db;
    job.paper.width_mm = 200, job.paper.height_mm = 140;
    job.window_min = {0, 0};
    job.window_max = {200, 140};  // page millimetres = drawing units
    render_test::Recording_Device dev;
    std::wstring error;
    ASSERT_TRUE(platform::Render_Page(job, dev, error)) << platform::To_Utf8(error);
    for (const auto& at : {std::pair<double, double>{60, 110}, {20, 20}}) {
        int dots = 0;
        for (const auto& s : dev.strokes) {
            bool here = !s.points.empty();
            for (const platform::Paper_Point& p : s.points)
                here = here && std::fabs(p.x - at.first) < 0.01 && std::fabs(p.y - at.second) < 0.01;
            dots += here;
        }
        EXPECT_EQ(dots, 1) << "the dot at " << at.first << "," << at.second;
    }
}
