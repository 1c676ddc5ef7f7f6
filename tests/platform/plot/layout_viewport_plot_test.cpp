// Layout sheets plot what their viewports show: a viewport's layer hides its border and not its
// view; a layout saved with its viewports' ids and statuses lost still shows its views; the
// overall viewport is not plotted as a view. Checked in every file format
// (tests/support/page_ink.py) and against ezdxf 1.4's drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "db/dbdatabase.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "dxf/dxf_writer.h"
#include "ink_plot.h"
#include "page_ink.h"
#include "real_drawings.h"
#include "render_test_drawing.h"
#include "script/utf8.h"

using korvel_test::Page_Box;

// Named: a unity build puts several test files in one unit.
namespace layout_viewport_plot {

const char* const kFixture = KORVEL_SOURCE_DIR "/tests/fixtures/dxf/layout_viewports.dxf";

ZcDbObjectId Layout_Block(ZcDbDatabase& db, const std::wstring& name)
{
    ZcDbObjectPointer<ZcDbLayout> layout(zcdbHostApplicationServices()->layoutManager()->findLayoutNamed(name.c_str(), &db));
    return layout.openStatus() == Zcad::eOk ? layout->getBlockTableRecordId() : ZcDbObjectId();
}

// The layout's viewports other than its overall one.
std::vector<ZcDbObjectId> Floating_Viewports(ZcDbDatabase& db, const std::wstring& layout)
{
    std::vector<ZcDbObjectId> ids;
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(Layout_Block(db, layout));
    if (block.openStatus() != Zcad::eOk) return ids;
    for (ZcDbObjectId id : block->entityIds()) {
        ZcDbObjectPointer<ZcDbViewport> vp(id);
        if (vp.openStatus() == Zcad::eOk && vp->number() != 1) ids.push_back(id);
    }
    return ids;
}

// The inside of the viewport on the plot's page, `inset` millimetres in from its border.
Page_Box Page_Box_Of(const korvel_test::Ink_Plot& plot, ZcDbObjectId viewport, double inset)
{
    ZcDbObjectPointer<ZcDbViewport> vp(viewport);
    const double x0 = plot.window[0], y0 = plot.window[1], w = plot.window[2] - x0, h = plot.window[3] - y0;
    const double s = std::min(plot.page_width_mm / w, plot.page_height_mm / h);
    const double ox = (plot.page_width_mm - w * s) / 2.0, oy = (plot.page_height_mm - h * s) / 2.0;
    const ZcGePoint3d c = vp->centerPoint();
    return {ox + (c.x - vp->width() / 2 - x0) * s + inset, oy + (c.y - vp->height() / 2 - y0) * s + inset,
            ox + (c.x + vp->width() / 2 - x0) * s - inset, oy + (c.y + vp->height() / 2 - y0) * s - inset};
}

// The drawing's own layouts: in every format, ink in each view that shows something and none
// where nothing is shown, border strips as the viewports' layers say.
TEST(LayoutViewportPlot, FixtureLayoutsShowTheirViewsInEveryFormat)
{
    ZcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(platform::From_Utf8(kFixture).c_str()), Zcad::eOk);
    const auto dir = render_test::Output_Folder("layout_viewports");
    struct Area {
        const char* what;
        Page_Box box;  // page millimetres = layout units
        bool ink;
    };
    const struct {
        const wchar_t* layout;
        const char* stem;
        std::vector<Area> areas;
    } cases[] = {
        {L"视口层", "layers",
         {{"view on a layer not plotted", {28, 108, 112, 192}, true},
          {"view on a layer that is off", {123, 108, 207, 192}, true},
          {"view on a frozen layer", {218, 108, 302, 192}, true},
          {"view on a plotted layer", {313, 108, 397, 192}, true},
          {"border on a layer not plotted", {24.6, 120, 25.4, 180}, false},
          {"border on a layer that is off", {119.6, 120, 120.4, 180}, false},
          {"border on a frozen layer", {214.6, 120, 215.4, 180}, false},
          {"border on a plotted layer", {309.6, 120, 310.4, 180}, true}}},
        {L"编号丢失", "lost",
         {{"view saved with status 0", {68, 158, 152, 242}, true},
          {"view flagged off", {268, 158, 352, 242}, false},
          {"view at 1:1 on a corner of the paper", {273, 83, 327, 117}, true},
          {"the overall viewport taken for a view would show the disc here", {55, 55, 145, 145}, false}}},
    };
    for (const auto& c : cases) {
        korvel_test::Ink_Plot plot;
        plot.layout = c.layout;
        plot.extents = false;
        const double paper[4] = {0, 0, 420, 297};
        std::copy(paper, paper + 4, plot.window);
        std::vector<Page_Box> boxes;
        for (const Area& a : c.areas) boxes.push_back(a.box);
        for (const korvel_test::Plot_Format& format : korvel_test::kPlotFormats) {
            SCOPED_TRACE(platform::To_Utf8(c.layout) + " " + format.extension);
            std::string output;
            const std::vector<long> ink = korvel_test::Plotted_Ink(db, plot, format, (dir / c.stem).string(), boxes, output);
            for (size_t i = 0; i < c.areas.size(); ++i) {
                ASSERT_GE(ink[i], 0) << output;
                EXPECT_EQ(ink[i] > 0, c.areas[i].ink) << c.areas[i].what << ": ink " << ink[i];
            }
        }
    }
}

// A change made to a drawing read before it is plotted.
using Edit = std::function<void(ZcDbDatabase&)>;

// The sample's layout viewport moved to a layer set not to plot, as drawing offices do.
void Viewport_On_A_Layer_Not_Plotted(ZcDbDatabase& db)
{
    ZcDbObjectId layer;
    {
        ZcDbLayerTable* table = nullptr;
        ASSERT_EQ(db.getLayerTable(table, ZcDb::kForWrite), Zcad::eOk);
        auto* record = new ZcDbLayerTableRecord();
        record->setName(L"视口-不打印");
        record->setIsPlottable(false);
        ASSERT_EQ(table->add(layer, record), Zcad::eOk);
        record->close();
        table->close();
    }
    const std::vector<ZcDbObjectId> viewports = Floating_Viewports(db, L"布局1");
    ASSERT_EQ(viewports.size(), 1u);
    ZcDbObjectPointer<ZcDbViewport>(viewports[0], ZcDb::kForWrite)->setLayer(layer);
}

struct Real_Layout {
    const char* drawing;  // in the real drawings' folder, else in the source tree
    const wchar_t* layout;
    double page_width_mm, page_height_mm;
    Edit edit;
    std::vector<size_t> empty_views;  // views (1.. in the layout's order) of model layers that are off
};

const Real_Layout kRealLayouts[] = {
    // Three views on the layer "viewports", set not to plot.
    {"qcad/examples/flange.dxf", L"Layout", 297, 210, nullptr, {}},
    // The current sheet when the file was saved: it shows only model layers that are off.
    {"dxf-parser/samples/data/api-cw750-details.dxf", L"Sheet 1", 432, 279, nullptr, {1, 2}},
    // Sheets saved when they were not current: their views with ids and statuses 0.
    {"dxf-parser/samples/data/api-cw750-details.dxf", L"Sheet 2", 432, 279, nullptr, {}},
    {"dxf-parser/samples/data/api-cw750-details.dxf", L"Sheet 3", 432, 279, nullptr, {}},
    {"dxf-parser/samples/data/api-cw750-details.dxf", L"Sheet 4", 432, 279, nullptr, {3}},
    {"samples/sample.dxf", L"布局1", 420, 297, Viewport_On_A_Layer_Not_Plotted, {}},
};

std::string Drawing_Path(const char* drawing)
{
    return std::string(drawing).rfind("samples/", 0) == 0 ? std::string(KORVEL_SOURCE_DIR) + "/" + drawing
                                                          : korvel_test::Real_Drawing(drawing);
}

bool Read_Drawing(ZcDbDatabase& db, const Real_Layout& c)
{
    if (db.readDwgFile(platform::From_Utf8(Drawing_Path(c.drawing)).c_str()) != Zcad::eOk) return false;
    if (c.edit) c.edit(db);
    return true;
}

// The extents of the layout on its page.
korvel_test::Ink_Plot Layout_Plot(const Real_Layout& c)
{
    korvel_test::Ink_Plot plot;
    plot.layout = c.layout;
    plot.page_width_mm = c.page_width_mm, plot.page_height_mm = c.page_height_mm;
    return plot;
}

// Layouts of other programs' drawings: every view shows its model space in every format, where
// with the views switched off the same boxes hold only what paper space draws there.
TEST(LayoutViewportPlot, RealLayoutsShowTheirViewsInEveryFormat)
{
    for (const Real_Layout& c : kRealLayouts)
        if (std::string(c.drawing).rfind("samples/", 0) != 0) KORVEL_REQUIRE_REAL_DRAWING(c.drawing);
    const auto dir = render_test::Output_Folder("real_layout_viewports");
    int n = 0;
    for (const Real_Layout& c : kRealLayouts) {
        SCOPED_TRACE(std::string(c.drawing) + " " + platform::To_Utf8(c.layout));
        ZcDbDatabase db(false, true);
        ASSERT_TRUE(Read_Drawing(db, c));
        korvel_test::Ink_Plot plot = Layout_Plot(c);
        std::string output;
        const std::string stem = (dir / std::to_string(++n)).string();
        ASSERT_TRUE(korvel_test::Plot_For_Ink(db, stem + "-extents.pdf", plot, output)) << output;
        const std::vector<ZcDbObjectId> viewports = Floating_Viewports(db, c.layout);
        ASSERT_FALSE(viewports.empty());
        std::vector<Page_Box> boxes;
        for (ZcDbObjectId id : viewports) boxes.push_back(Page_Box_Of(plot, id, 1.0));
        for (const korvel_test::Plot_Format& format : korvel_test::kPlotFormats) {
            SCOPED_TRACE(format.extension);
            const std::vector<long> shown = korvel_test::Plotted_Ink(db, plot, format, stem, boxes, output);
            for (ZcDbObjectId id : viewports) ZcDbObjectPointer<ZcDbViewport>(id, ZcDb::kForWrite)->setOff();
            const std::vector<long> paper = korvel_test::Plotted_Ink(db, plot, format, stem + "-off", boxes, output);
            for (ZcDbObjectId id : viewports) ZcDbObjectPointer<ZcDbViewport>(id, ZcDb::kForWrite)->setOn();
            for (size_t i = 0; i < viewports.size(); ++i) {
                ASSERT_GE(paper[i], 0) << output;
                if (std::count(c.empty_views.begin(), c.empty_views.end(), i + 1))
                    EXPECT_EQ(shown[i], paper[i]) << "view " << i + 1;
                else
                    EXPECT_GT(shown[i], paper[i] + 20) << "view " << i + 1;
            }
        }
    }
}

// ezdxf 1.4 draws the same layouts, from our copy of each drawing (where the views' statuses
// are saved as what they are), as the plot shows them.
TEST(LayoutViewportPlot, RealLayoutsPlotAsEzdxfDrawsThem)
{
    const std::string newer = korvel_test::Newer_Ezdxf();
    if (newer.empty()) GTEST_SKIP() << "no newer ezdxf (tests/support/newer_ezdxf.sh needs the network once)";
    for (const Real_Layout& c : kRealLayouts)
        if (std::string(c.drawing).rfind("samples/", 0) != 0) KORVEL_REQUIRE_REAL_DRAWING(c.drawing);
    const auto dir = render_test::Output_Folder("real_layout_ezdxf");
    int n = 0;
    for (const Real_Layout& c : kRealLayouts) {
        SCOPED_TRACE(std::string(c.drawing) + " " + platform::To_Utf8(c.layout));
        ZcDbDatabase db(false, true);
        ASSERT_TRUE(Read_Drawing(db, c));
        const std::string stem = (dir / std::to_string(++n)).string();
        ASSERT_EQ(platform::Write_Dxf_File(&db, platform::From_Utf8(stem + ".dxf")), Zcad::eOk);
        korvel_test::Ink_Plot plot = Layout_Plot(c);
        std::string error;
        ASSERT_TRUE(korvel_test::Plot_For_Ink(db, stem + ".pdf", plot, error)) << error;
        const korvel_test::Ink_Figures ink =
            korvel_test::Compare_Ink(stem + ".dxf", stem + ".pdf", korvel_test::Ink_Window_Argument(plot),
                                     "--layout '" + platform::To_Utf8(c.layout) + "' --dpi 100 --ezdxf '" + newer +
                                         "' --diff '" + stem + "-diff.png'");
        ASSERT_TRUE(ink.ok) << ink.output;
        EXPECT_GE(ink.ezdxf_in_plot, 0.9) << ink.output;
        EXPECT_GE(ink.plot_in_ezdxf, 0.8) << ink.output;
    }
}

}  // namespace layout_viewport_plot
