// Blocks nested wide (each block holds the next two times, down many levels): the plot walks
// what the page can show, not every path through the nesting. Copies smaller than a device
// pixel plot as dots and copies off the page as nothing; copies that all show stop at the limit
// of entities a reference draws, and the command line names the block, even in a quiet command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "ed/command_line.h"
#include "plot/plot_job.h"
#include "plot/render/plot_world_draw.h"
#include "plot/render/render_page.h"
#include "render_test_drawing.h"
#include "script/utf8.h"
#include "win/host_path_text.h"

namespace {

namespace fs = std::filesystem;

// Counts the strokes and texts without keeping them (a million would crowd the test).
class Counting_Device : public render_test::Recording_Device {
public:
    void polyline(const platform::Paper_Point* pts, size_t n) override
    {
        ++strokes_seen;
        for (size_t i = 0; i < n; ++i) {
            x0 = std::min(x0, pts[i].x), x1 = std::max(x1, pts[i].x);
            y0 = std::min(y0, pts[i].y), y1 = std::max(y1, pts[i].y);
        }
    }
    void text(const platform::Plot_Text&) override { ++texts_seen; }
    size_t strokes_seen = 0, texts_seen = 0;
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
};

// Blocks "嵌套1" .. "嵌套<levels>": each holds the next `width` times, at (0,0), (1,0)... at
// 1/width of the size, or at full size stacked: all at (0,0), or block k's copy i at
// (i step 2^k, 0), so that no two paths land at one place; the last holds a line, a circle and a text when full, a line otherwise. Model
// space holds a reference of the first at (100, 100), scaled by 50.
struct Nest {
    render_test::Drawing d;
    ZcDbObjectId leaf;

    Nest(int levels, int width, bool stacked, bool full_leaf, double step = 0.0)
    {
        std::vector<ZcDbObjectId> blocks;
        for (int k = 1; k <= levels; ++k) blocks.push_back(d.block((L"嵌套" + std::to_wstring(k)).c_str()));
        leaf = blocks.back();
        d.line(0, 0, 1, 1, leaf);
        if (full_leaf) {
            d.add(new ZcDbCircle(ZcGePoint3d(0.5, 0.5, 0), ZcGeVector3d::kZAxis, 0.5), leaf);
            d.text(0, 0, 0.25, L"叶子", leaf);
        }
        for (size_t k = 0; k + 1 < blocks.size(); ++k)
            for (int i = 0; i < width; ++i) {
                auto* ref = new ZcDbBlockReference(ZcGePoint3d(stacked ? i * step * std::ldexp(1.0, int(k)) : i, 0, 0), blocks[k + 1]);
                if (!stacked) ref->setScaleFactors(ZcGeScale3d(1.0 / width, 1.0 / width, 1));
                d.add(ref, blocks[k]);
            }
        auto* ref = new ZcDbBlockReference(ZcGePoint3d(100, 100, 0), blocks.front());
        ref->setScaleFactors(ZcGeScale3d(50, 50, 1));
        d.add(ref);
    }
};

// Plots the drawing's window of an A4 landscape page 1:1 inside a quiet section of the command
// line; what the command line got all the same.
std::wstring Plot_Quietly(ZcDbDatabase* db, Counting_Device& dev)
{
    platform::CommandLine& line = platform::CommandLine::instance();
    const size_t before = line.text().size();
    std::wstring error;
    line.push_quiet(true);
    const bool plotted = platform::Render_Page(render_test::A4_Landscape_Job(db), dev, error);
    line.pop_quiet();
    EXPECT_TRUE(plotted) << platform::To_Utf8(error);
    return line.text().substr(before);
}

// What the device got of the drawing plotted quietly, the command line getting nothing.
Counting_Device Plot_Silently(ZcDbDatabase* db)
{
    Counting_Device dev;
    EXPECT_EQ(Plot_Quietly(db, dev), L"");
    return dev;
}

}  // namespace

// Two and three copies a level, 40 levels (2^40 and 3^40 paths): the copies below a pixel are
// dots along the nest's place on the page, from (100, 100) 50 mm to the right per copy; no text
// is large enough to be read and none is drawn. The PDF holds that much and no more.
TEST(NestedBlocksPlot, CopiesBelowAPixelPlotAsDots)
{
    for (int width : {2, 3}) {
        SCOPED_TRACE(width);
        Nest nest(40, width, false, true);
        const Counting_Device dev = Plot_Silently(nest.d.db.get());
        EXPECT_GT(dev.strokes_seen, 1000u);
        EXPECT_LT(dev.strokes_seen, 100000u);
        EXPECT_EQ(dev.texts_seen, 0u);
        EXPECT_NEAR(dev.x0, 100, 0.1);
        EXPECT_NEAR(dev.x1, 100 + 50 * width, 0.1);
        EXPECT_NEAR(dev.y0, 100, 0.1);
        EXPECT_LT(dev.y1, 101);
    }
    const fs::path folder = render_test::Output_Folder("nested_dots");
    Nest nest(40, 2, false, true);
    platform::PlotJob job = render_test::A4_Landscape_Job(nest.d.db.get());
    job.output_path = platform::Text_From_Host_Path(folder / "嵌套.pdf");
    const platform::PlotResult result = platform::Render_Plot(job);
    ASSERT_TRUE(result.ok) << platform::To_Utf8(result.error);
    EXPECT_LT(fs::file_size(folder / "嵌套.pdf"), 100u * 1024);
    int status = -1;
    render_test::Run_Command("qpdf --check " + render_test::Quote(folder / "嵌套.pdf") + " >/dev/null 2>&1", &status);
    EXPECT_EQ(status, 0);
    fs::remove_all(folder);
}

// A reference smaller than a pixel is a dot where what it holds would plot, and nothing where
// it would not: contents on a layer that is off or not plotted, or frozen in the viewport.
TEST(NestedBlocksPlot, ADotStandsOnlyForWhatWouldPlot)
{
    const struct {
        const char* what;
        bool off, not_plotted, frozen;
        uint16_t columns;  // an array of that many columns 10 apart; 0 for a plain reference
        size_t strokes;
    } cases[] = {{"layer that plots", false, false, false, 0, 1},
                 {"layer off", true, false, false, 0, 0},
                 {"layer not plotted", false, true, false, 0, 0},
                 {"layer frozen in the view", false, false, true, 0, 0},
                 {"array, layer that plots", false, false, false, 3, 3},
                 {"array, layer off", true, false, false, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        render_test::Drawing d;
        const ZcDbObjectId layer = d.layer(L"符号");
        {
            ZcDbObjectPointer<ZcDbLayerTableRecord> record(layer, ZcDb::kForWrite);
            record->setIsOff(c.off);
            record->setIsPlottable(!c.not_plotted);
        }
        const ZcDbObjectId inner = d.block(L"符号内");
        const ZcDbObjectId line = d.line(0, 0, 1, 1, inner);
        ZcDbObjectPointer<ZcDbEntity>(line, ZcDb::kForWrite)->setLayer(layer);
        const ZcDbObjectId outer = d.block(L"符号");
        d.add(new ZcDbBlockReference(ZcGePoint3d(0, 0, 0), inner), outer);
        auto* tiny = c.columns == 0 ? new ZcDbBlockReference(ZcGePoint3d(50, 60, 0), outer)
                                    : new ZcDbMInsertBlock(ZcGePoint3d(50, 60, 0), outer, c.columns, 1, 10, 10);
        tiny->setScaleFactors(ZcGeScale3d(1e-4, 1e-4, 1));
        const ZcDbObjectId tiny_id = d.add(tiny);
        Counting_Device dev;
        if (c.frozen) {
            // As a viewport draws model space: drawing millimetres on the page, 1:1.
            platform::Plot_World_Draw draw(dev, platform::Plot_Draw_Options());
            draw.set_frozen_layers({layer});
            ZcDbObjectPointer<ZcDbEntity> reference(tiny_id, ZcDb::kForRead);
            draw.draw_entity(reference.object());
        } else {
            EXPECT_EQ(Plot_Quietly(d.db.get(), dev), L"");
        }
        EXPECT_EQ(dev.strokes_seen, c.strokes);
        if (c.strokes > 0) {
            EXPECT_NEAR(dev.x0, 50, 1e-3);
            EXPECT_NEAR(dev.x1, 50 + 10 * (c.strokes - 1), 1e-3);
            EXPECT_NEAR(dev.y0, 60, 1e-3);
        }
    }
}

// Copies of a block wholly off the page are not walked: a nest 40 levels deep whose every
// level puts its two copies 1000 sheets apart plots the one path on the page.
TEST(NestedBlocksPlot, CopiesOffThePageAreNotWalked)
{
    render_test::Drawing d;
    std::vector<ZcDbObjectId> blocks;
    for (int k = 1; k <= 40; ++k) blocks.push_back(d.block((L"远" + std::to_wstring(k)).c_str()));
    d.line(0, 0, 10, 10, blocks.back());
    for (size_t k = 0; k + 1 < blocks.size(); ++k)
        for (double x : {0.0, 420000.0}) d.add(new ZcDbBlockReference(ZcGePoint3d(x, 0, 0), blocks[k + 1]), blocks[k]);
    d.add(new ZcDbBlockReference(ZcGePoint3d(100, 100, 0), blocks.front()));
    const Counting_Device dev = Plot_Silently(d.db.get());
    EXPECT_EQ(dev.strokes_seen, 1u);
    EXPECT_NEAR(dev.x0, 100, 1e-9);
    EXPECT_NEAR(dev.y1, 110, 1e-9);
}

// Two copies a level at full size, each at its own place, 21 levels (2^20 lines, every one on
// the page): the reference stops after the limit of entities and the command line names its
// block, in a quiet command too; the line drawn after the reference still plots. Arcs count by
// their pieces on the page as well: with an arc of 20 m radius across the page beside each line
// (2222 pieces, 35 entities more), the limit comes after some 26000 copies.
TEST(NestedBlocksPlot, CopiesThatAllShowStopAtTheLimitAndNameTheBlock)
{
    for (const bool circle : {false, true}) {
        SCOPED_TRACE(circle ? "a line and a circle" : "a line");
        Nest nest(21, 2, true, false, 1e-7);
        if (circle) nest.d.add(new ZcDbCircle(ZcGePoint3d(400, 0, 0), ZcGeVector3d::kZAxis, 400.0), nest.leaf);
        nest.d.line(10, 20, 30, 20);
        Counting_Device dev;
        EXPECT_EQ(Plot_Quietly(nest.d.db.get(), dev),
                  L"\nBlock < 嵌套1 > draws more than 1000000 entities; the plot shows the first 1000000 of them.");
        EXPECT_GT(dev.strokes_seen, circle ? 40000u : 100000u);
        EXPECT_LE(dev.strokes_seen, circle ? 60000u : 1000001u);
        EXPECT_NEAR(dev.x0, 10, 1e-9);
    }
}

namespace {
// Blocks "环0" .. "环<count - 1>", each holding the next twice at the origin, the last the first
// again (a ring) or nothing, block k a line from (0, k) to (1, k) when lined; model space holds
// the first at (100, 100).
std::vector<ZcDbObjectId> Add_Blocks(render_test::Drawing& d, int count, bool ring, bool lined)
{
    std::vector<ZcDbObjectId> blocks;
    for (int k = 0; k < count; ++k) blocks.push_back(d.block((L"环" + std::to_wstring(k)).c_str()));
    for (size_t k = 0; k < blocks.size(); ++k) {
        if (lined) d.line(0, double(k), 1, double(k), blocks[k]);
        for (int copy = 0; copy < 2 && (ring || k + 1 < blocks.size()); ++copy)
            d.add(new ZcDbBlockReference(ZcGePoint3d(0, 0, 0), blocks[(k + 1) % blocks.size()]), blocks[k]);
    }
    d.add(new ZcDbBlockReference(ZcGePoint3d(100, 100, 0), blocks.front()));
    return blocks;
}
}  // namespace

// Nests whose paths number 2^40 plot what their blocks hold, once: blocks holding nothing
// (down a nest, or round a ring) plot nothing and name nothing, a ring of blocks holding a line
// each (cut where it comes round) plots each line once, and copies falling on one another at
// full size plot the line, circle and text of the innermost block once.
TEST(NestedBlocksPlot, NestsPlotWhatTheirBlocksHoldOnce)
{
    const struct {
        const char* what;
        bool ring, lined;
        size_t strokes;
    } cases[] = {{"nest", false, false, 0}, {"ring", true, false, 0}, {"ring of lines", true, true, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        render_test::Drawing d;
        Add_Blocks(d, c.ring ? 30 : 40, c.ring, c.lined);
        const Counting_Device dev = Plot_Silently(d.db.get());
        EXPECT_EQ(dev.strokes_seen, c.strokes);
        EXPECT_EQ(dev.texts_seen, 0u);
    }
    Nest nest(40, 2, true, true);
    const Counting_Device dev = Plot_Silently(nest.d.db.get());
    EXPECT_EQ(dev.strokes_seen, 2u);  // the line, and the circle as the device's arc
    EXPECT_EQ(dev.texts_seen, 1u);
    EXPECT_NEAR(dev.x0, 100, 1e-6);
    EXPECT_NEAR(dev.x1, 150, 1e-6);
}

// A ring whose first block alone holds a line, after its references: a reference of the first
// and one of the second (whose walk comes round to the first) each plot the line.
TEST(NestedBlocksPlot, ARingPlotsWhatItReachesFromEachOfItsBlocks)
{
    render_test::Drawing d;
    const std::vector<ZcDbObjectId> blocks = Add_Blocks(d, 30, true, false);
    d.line(0, 0, 1, 0, blocks.front());
    d.add(new ZcDbBlockReference(ZcGePoint3d(150, 100, 0), blocks[1]));
    const Counting_Device dev = Plot_Silently(d.db.get());
    EXPECT_EQ(dev.strokes_seen, 2u);
    EXPECT_NEAR(dev.x0, 100, 1e-9);
    EXPECT_NEAR(dev.x1, 151, 1e-9);
}

// A copy is left out only when it adds nothing to the page: the same block at the same place
// with the same properties, nothing drawn between. A line of the block ByBlock takes the
// reference's colour.
TEST(NestedBlocksPlot, OnlyACopyOnTheLastOneIsLeftOut)
{
    const struct {
        const char* what;
        bool line_between, other_colour, other_place;
        size_t strokes;
    } cases[] = {{"two in a row", false, false, false, 1},
                 {"a line between", true, false, false, 3},
                 {"another colour", false, true, false, 2},
                 {"another place", false, false, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        render_test::Drawing d;
        const ZcDbObjectId block = d.block(L"符号");
        d.line(0, 0, 10, 10, block, 0);  // colour 0: ByBlock
        d.add(new ZcDbBlockReference(ZcGePoint3d(50, 50, 0), block));
        if (c.line_between) d.line(0, 100, 10, 100);
        auto* second = new ZcDbBlockReference(ZcGePoint3d(c.other_place ? 60 : 50, 50, 0), block);
        const ZcDbObjectId second_id = d.add(second);
        if (c.other_colour) ZcDbObjectPointer<ZcDbEntity>(second_id, ZcDb::kForWrite)->setColorIndex(1);
        EXPECT_EQ(Plot_Silently(d.db.get()).strokes_seen, c.strokes);
    }
}
