// Entities plot where their own data puts them, on small fixtures made by
// tests/fixtures/gen_wide_polyline_joins.py, gen_curved_viewport_clips.py,
// gen_loose_subclass_groups.py and gen_backward_fitted_texts.py: each plotted 1:1 on an A4
// landscape page (page millimetres are drawing units) and its ink measured in boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "ink_plot.h"
#include "page_ink.h"
#include "render_test_drawing.h"
#include "script/utf8.h"

// Named: a unity build puts several test files in one unit.
namespace drawing_fidelity_plot {

using korvel_test::Page_Box;

constexpr int kDpi = 200;

std::string Fixture(const char* name) { return std::string(KORVEL_SOURCE_DIR) + "/tests/fixtures/dxf/" + name; }

struct Ink_Box {
    const char* what;
    Page_Box box;
};

// The pixels of a box read at kDpi.
double Box_Pixels(const Page_Box& b) { return (b[2] - b[0]) * (b[3] - b[1]) * (kDpi / 25.4) * (kDpi / 25.4); }

// The window 0,0 .. 297,210 of the fixture's model space (or of the layout) plotted to a PDF
// named in Chinese; the ink in each box.
std::vector<long> Plotted_Ink(const char* fixture, const std::wstring& layout, const std::vector<Ink_Box>& boxes,
                              std::string& output)
{
    ZcDbDatabase db(false, true);
    EXPECT_EQ(db.readDwgFile(platform::From_Utf8(Fixture(fixture)).c_str()), Zcad::eOk);
    korvel_test::Ink_Plot plot;
    plot.layout = layout;
    plot.page_width_mm = 297, plot.page_height_mm = 210;
    plot.extents = false;
    plot.window[2] = 297, plot.window[3] = 210;
    const std::string pdf = (render_test::Output_Folder(fixture) / "图纸 一.pdf").string();
    if (!korvel_test::Plot_For_Ink(db, pdf, plot, output)) return std::vector<long>(boxes.size(), -1);
    std::vector<Page_Box> pageBoxes;
    for (const Ink_Box& b : boxes) pageBoxes.push_back(b.box);
    return korvel_test::Page_Ink(pdf, 297, 210, pageBoxes, &output, kDpi);
}

// Boxes that the plot fills whole, and boxes where it draws nothing.
void Expect_Filled_And_Empty(const char* fixture, const std::wstring& layout, const std::vector<Ink_Box>& filled,
                             const std::vector<Ink_Box>& empty)
{
    std::vector<Ink_Box> boxes = filled;
    boxes.insert(boxes.end(), empty.begin(), empty.end());
    std::string output;
    const std::vector<long> ink = Plotted_Ink(fixture, layout, boxes, output);
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(boxes[i].what);
        ASSERT_GE(ink[i], 0) << output;
        if (i < filled.size()) EXPECT_GE(ink[i], 0.9 * Box_Pixels(boxes[i].box));
        else EXPECT_EQ(ink[i], 0);
    }
}

}  // namespace drawing_fidelity_plot

using namespace drawing_fidelity_plot;

// Corners of wide polylines are joined: the outer corner filled up to the mitre's point (no
// square notch), the closing vertex of a closed one too, and nothing beyond the mitre.
TEST(DrawingFidelityPlot, WidePolylineCornersAreJoined)
{
    Expect_Filled_And_Empty(
        "wide_polyline_joins.dxf", L"",
        {{"rectangle, its closing vertex", {8.4, 8.4, 9.6, 9.6}},
         {"rectangle, lower right", {110.4, 8.4, 111.6, 9.6}},
         {"rectangle, upper right", {110.4, 70.4, 111.6, 71.6}},
         {"rectangle, upper left", {8.4, 70.4, 9.6, 71.6}},
         {"2D polyline, lower left", {8.4, 98.4, 9.6, 99.6}},
         {"2D polyline, upper right", {60.4, 150.4, 61.6, 151.6}},
         {"first vertex repeated at the end, closing corner", {198.4, 8.4, 199.6, 9.6}},
         {"acute corner, towards its point", {159.6, 72.5, 160.4, 73.5}},
         {"tapered segments, at their shared width", {161, 97.8, 162, 98.8}},
         {"a line into an arc, along the arc's tangent", {241, 96, 242, 97}},
         {"where a polyline crosses itself", {229.5, 169.5, 230.5, 170.5}},
         {"a step, before it", {139.5, 169.6, 140.5, 170.4}},
         {"a step, after it", {159.5, 170.6, 160.5, 171.4}}},
        {{"beyond the rectangle's corner", {6.6, 6.6, 7.6, 7.6}},
         {"beyond the acute corner's point", {159.5, 77, 160.5, 78}},
         {"beyond the tapered corner", {163.8, 95.5, 164.8, 96.3}}});
}

// A closed wide polyline is one filled outline: its corners are filled once, with no seam.
TEST(DrawingFidelityPlot, AClosedWidePolylineIsOneFill)
{
    ZcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(platform::From_Utf8(Fixture("wide_polyline_joins.dxf")).c_str()), Zcad::eOk);
    platform::PlotJob job = render_test::A4_Landscape_Job(&db);
    job.window_min = {0, 0};
    job.window_max = {120, 80};  // the rectangle alone
    job.paper.width_mm = 80 * 297.0 / 120, job.paper.height_mm = 297;
    render_test::Recording_Device dev;
    std::wstring error;
    ASSERT_TRUE(platform::Render_Page(job, dev, error)) << platform::To_Utf8(error);
    ASSERT_EQ(dev.fills.size(), 1u);
    ASSERT_EQ(dev.fills[0].rings.size(), 1u);
}

// Viewports clipped by curves show model space (a filled square under every view) inside the
// curve only: none of it between the curve and the viewport's rectangle, nor between an arc
// bowed in and its chord; all of it inside, out to an arc bowed out.
TEST(DrawingFidelityPlot, ViewportsClipToTheirCurves)
{
    Expect_Filled_And_Empty(
        "curved_viewport_clips.dxf", L"曲线视口",
        {{"inside the ellipse", {40, 147, 50, 153}},
         {"inside the circle", {115, 145, 125, 155}},
         {"polyline, inside", {180, 145, 195, 155}},
         {"polyline, under its arc bowed out", {190, 176.5, 200, 179.5}},
         {"2D polyline, under its arc bowed out", {190, 116.5, 200, 119.5}},
         {"inside the spline", {120, 50, 130, 60}}},
        {{"ellipse, in its viewport's corner", {18, 167, 30, 178}},
         {"ellipse, above its top", {38, 166, 52, 178}},
         {"circle, in its viewport's corner", {92, 122, 100, 130}},
         {"polyline, beside its arc bowed in", {213, 146, 218, 154}},
         {"2D polyline, beside its arc bowed in", {213, 86, 218, 94}},
         {"spline, in its viewport's corner", {97, 27, 104, 34}}});
}

// The clips of a circle's and an ellipse's viewports lie on the curve, the circle's chords
// within the plot's tolerance of it (as the plot draws circles) and the ellipse as the plot
// draws it.
TEST(DrawingFidelityPlot, ViewportClipsFollowTheirCurvesFinely)
{
    ZcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(platform::From_Utf8(Fixture("curved_viewport_clips.dxf")).c_str()), Zcad::eOk);
    ZcDbObjectId layoutId =
        zcdbHostApplicationServices()->layoutManager()->findLayoutNamed(L"曲线视口", &db);
    ZcDbObjectPointer<ZcDbLayout> layout(layoutId);
    ASSERT_EQ(layout.openStatus(), Zcad::eOk);
    platform::PlotJob job = render_test::A4_Landscape_Job(&db);
    job.space = layout->getBlockTableRecordId();
    job.model_space = false;
    render_test::Recording_Device dev;
    std::wstring error;
    ASSERT_TRUE(platform::Render_Page(job, dev, error)) << platform::To_Utf8(error);

    auto clip_within = [&](double x0, double y0, double x1, double y1) -> const platform::Paper_Ring* {
        for (const platform::Paper_Ring& ring : dev.clips) {
            double lx = 1e300, ly = 1e300, hx = -1e300, hy = -1e300;
            for (const platform::Paper_Point& p : ring)
                lx = std::min(lx, p.x), ly = std::min(ly, p.y), hx = std::max(hx, p.x), hy = std::max(hy, p.y);
            if (std::fabs(lx - x0) < 0.05 && std::fabs(ly - y0) < 0.05 && std::fabs(hx - x1) < 0.05 &&
                std::fabs(hy - y1) < 0.05)
                return &ring;
        }
        return nullptr;
    };
    const platform::Paper_Ring* circle = clip_within(95, 125, 145, 175);
    ASSERT_NE(circle, nullptr);
    double sagitta = 0.0;
    for (size_t i = 0; i < circle->size(); ++i) {
        const platform::Paper_Point& p = (*circle)[i];
        const platform::Paper_Point& q = (*circle)[(i + 1) % circle->size()];
        EXPECT_NEAR(std::hypot(p.x - 120, p.y - 150), 25, 1e-9);
        sagitta = std::max(sagitta, 25 - std::hypot((p.x + q.x) / 2 - 120, (p.y + q.y) / 2 - 150));
    }
    EXPECT_LE(sagitta, 0.02 + 1e-9);
    EXPECT_GT(sagitta, 0.005);  // no finer than the plot draws

    const platform::Paper_Ring* ellipse = clip_within(17, 136, 73, 164);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_GE(ellipse->size(), 128u);
    for (const platform::Paper_Point& p : *ellipse)
        EXPECT_NEAR(std::pow((p.x - 45) / 28, 2) + std::pow((p.y - 150) / 14, 2), 1, 1e-9);
}

// Circles, arcs and an ellipse whose subclass markers are missing plot where their groups put
// them (not as a unit circle at 0,0), and a LINE's linetype read after "100 AcDbLine" dashes
// it.
TEST(DrawingFidelityPlot, GroupsOutsideTheirSubclassPlotWhereTheyStand)
{
    std::vector<Ink_Box> along;
    for (double x = 30; x < 270; x += 0.5) along.push_back({"along the dashed line", {x, 19, x + 0.5, 21}});
    Ink_Box boxes[] = {
        {"ellipse, right end (210, 100)", {209.6, 98, 210.6, 102}},
        {"ellipse, top (150, 130)", {148, 129.6, 152, 130.6}},
        {"circle, top (60, 170)", {58, 169.6, 62, 170.6}},
        {"arc 0..180, top (60, 80)", {58, 79.6, 62, 80.6}},
        {"arc 90..270, left (220, 60)", {219.4, 58, 220.4, 62}},
        {"arc 0..180, nothing below (60, 40)", {58, 39.4, 62, 40.4}},
        {"unit circle at 0,0", {0, 0, 2, 2}},
    };
    std::vector<Ink_Box> all(std::begin(boxes), std::end(boxes));
    all.insert(all.end(), along.begin(), along.end());
    std::string output;
    const std::vector<long> ink = Plotted_Ink("loose_subclass_groups.dxf", L"", all, output);
    ASSERT_GE(ink[0], 0) << output;
    for (size_t i = 0; i < 5; ++i) EXPECT_GT(ink[i], 3) << boxes[i].what;
    EXPECT_EQ(ink[5], 0) << boxes[5].what;
    EXPECT_EQ(ink[6], 0) << boxes[6].what;
    // Dashes 10.16 long with gaps of 2.03: a sixth of the line is gaps (less the pen's ends).
    size_t gaps = 0;
    for (size_t i = 7; i < ink.size(); ++i) gaps += ink[i] == 0;
    EXPECT_GT(double(gaps) / double(along.size()), 0.08);
    EXPECT_LT(double(gaps) / double(along.size()), 0.2);
}

// ALIGNED and FIT texts mirrored in X, upside down or both fill the span between their points
// (x 100 to 160): nothing runs off to the left of the first point or past the second.
TEST(DrawingFidelityPlot, BackwardFittedTextsFillTheirSpan)
{
    const struct {
        const char* what;
        double y;
        bool below;  // upside down: the glyphs hang under the baseline
    } texts[] = {
        {"ALIGNED, mirrored in X", 180, false}, {"ALIGNED, upside down", 150, true}, {"ALIGNED, both", 120, true},
        {"FIT, mirrored in X", 90, false},      {"FIT, upside down", 60, true},      {"FIT, both", 30, true},
    };
    std::vector<Ink_Box> boxes;
    for (const auto& t : texts) {
        const double y0 = t.below ? t.y - 4 : t.y + 0.6, y1 = t.below ? t.y - 0.6 : t.y + 4;
        boxes.push_back({t.what, {100, y0, 130, y1}});
        boxes.push_back({t.what, {130, y0, 160, y1}});
        boxes.push_back({t.what, {40, t.y - 12, 99, t.y + 12}});
        boxes.push_back({t.what, {161, t.y - 12, 220, t.y + 12}});
    }
    std::string output;
    const std::vector<long> ink = Plotted_Ink("backward_fitted_texts.dxf", L"", boxes, output);
    ASSERT_GE(ink[0], 0) << output;
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i].what);
        EXPECT_GT(ink[4 * i], 200) << "first half of the span";
        EXPECT_GT(ink[4 * i + 1], 200) << "second half of the span";
        EXPECT_EQ(ink[4 * i + 2], 0) << "left of the first point";
        EXPECT_EQ(ink[4 * i + 3], 0) << "right of the second point";
    }
}
