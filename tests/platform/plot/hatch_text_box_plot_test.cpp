// A text box loop of a hatch (tests/fixtures/gen_hatch_text_boxes.py) stays clear around its
// text wherever it lies among the other loops, in the formats that show filled areas.
#include <gtest/gtest.h>

#include "db/dbdatabase.h"
#include "ink_plot.h"
#include "page_ink.h"
#include "render_test_drawing.h"
#include "script/utf8.h"

TEST(HatchTextBoxPlot, TextBoxesStayClearAroundTheirText)
{
    ZcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(platform::From_Utf8(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/hatch_text_boxes.dxf").c_str()),
              Zcad::eOk);
    korvel_test::Ink_Plot plot;
    plot.dpi = 100;
    const double window[4] = {0, 0, 420, 297};  // page millimetres = drawing units
    std::copy(window, window + 4, plot.window);
    const struct {
        const char* what;
        double x;  // where the hatch begins
    } cases[] = {
        {"a text box in the area", 0},
        {"a text box inside an island", 120},
        {"a text box on a derived loop of its own", 240},
    };
    std::vector<korvel_test::Page_Box> boxes;
    for (const auto& c : cases) {
        boxes.push_back({c.x + 32, 21, c.x + 38, 27});  // inside the text box, clear of the text
        boxes.push_back({c.x + 2, 2, c.x + 8, 8});      // the area filled
    }
    const auto dir = render_test::Output_Folder("hatch_text_boxes");
    for (const korvel_test::Plot_Format& format : korvel_test::kPlotFormats) {
        // Filled areas show as ink inside them on raster pages only.
        if (format.driver != platform::PlotDriver::Pdf && format.driver != platform::PlotDriver::Png &&
            format.driver != platform::PlotDriver::Jpg)
            continue;
        SCOPED_TRACE(format.extension);
        std::string output;
        const std::vector<long> ink =
            korvel_test::Plotted_Ink(db, plot, format, (dir / "文字框").string(), boxes, output);
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].what);
            ASSERT_GE(ink[2 * i], 0) << output;
            EXPECT_EQ(ink[2 * i], 0) << "the text box is filled";
            EXPECT_GT(ink[2 * i + 1], 0) << "the area is not filled";
        }
    }
}
