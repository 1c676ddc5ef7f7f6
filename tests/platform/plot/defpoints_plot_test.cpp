// The layer of definition points never plots, whatever the case of its name and its plot flag
// (tests/fixtures/gen_defpoints.py): not in any file format, not in the preview, not inside a
// block reference; an entity on layer 0 of a block inserted on another layer still plots.
#include <gtest/gtest.h>

#include <filesystem>

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "ink_plot.h"
#include "page_ink.h"
#include "render_test_drawing.h"
#include "script/utf8.h"

namespace defpoints_plot {

const char* const kDefpointsFixture = KORVEL_SOURCE_DIR "/tests/fixtures/dxf/defpoints.dxf";

// Renames the fixture's layer of definition points (named "defpoints" in the file).
void Rename_Defpoints(ZcDbDatabase& db, const wchar_t* name)
{
    ZcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db.getLayerTable(layers, ZcDb::kForRead), Zcad::eOk);
    ZcDbObjectId id;
    const Zcad::ErrorStatus found = layers->getAt(L"defpoints", id);
    layers->close();
    ASSERT_EQ(found, Zcad::eOk);
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(id, ZcDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Zcad::eOk);
    ASSERT_EQ(layer->setName(name), Zcad::eOk);
    EXPECT_TRUE(layer->isPlottable());
}

}  // namespace defpoints_plot

TEST(DefpointsPlot, NothingOnTheLayerPlotsInAnyFormatOrThePreview)
{
    const struct {
        const char* what;
        double x0, y0, x1, y1;  // drawing units
        bool inked;
    } areas[] = {
        {"the line", 30, 18, 70, 22, false},
        {"the point's cross", 46, 46, 54, 54, false},
        {"the circle", 40, 70, 60, 90, false},
        {"the block inserted on the layer", 130, 18, 170, 22, false},
        {"the block's line on layer 0, inserted on another layer", 125, 68, 145, 72, true},
        {"the block's point on the layer, inserted on another layer", 146, 73, 154, 76, false},
    };
    korvel_test::Ink_Plot plot;
    const double window[4] = {0, 0, 200, 100};
    std::copy(window, window + 4, plot.window);
    std::vector<korvel_test::Page_Box> boxes;
    for (const auto& a : areas) boxes.push_back(korvel_test::Window_Page_Box(plot, a.x0, a.y0, a.x1, a.y1));
    const auto dir = render_test::Output_Folder("defpoints");
    for (const wchar_t* name : {L"defpoints", L"DEFPOINTS", L"Defpoints"}) {
        ZcDbDatabase db(false, true);
        ASSERT_EQ(db.readDwgFile(platform::From_Utf8(defpoints_plot::kDefpointsFixture).c_str()), Zcad::eOk);
        defpoints_plot::Rename_Defpoints(db, name);
        auto check = [&](const std::string& what, const std::vector<long>& ink, const std::string& output) {
            SCOPED_TRACE(platform::To_Utf8(name) + " " + what);
            for (size_t i = 0; i < std::size(areas); ++i) {
                ASSERT_GE(ink[i], 0) << output;
                EXPECT_EQ(ink[i] > 0, areas[i].inked) << areas[i].what << ": ink " << ink[i];
            }
        };
        const std::string stem = (dir / ("定义点_" + platform::To_Utf8(name))).string();
        for (const korvel_test::Output_Ink& o : korvel_test::Ink_In_Every_Output(db, plot, stem, boxes, 150))
            check(o.name, o.ink, o.output);
    }
    std::filesystem::remove_all(dir);
}
