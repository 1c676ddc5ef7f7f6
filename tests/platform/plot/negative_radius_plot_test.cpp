// A circle or arc of a negative radius (tests/fixtures/gen_signs_and_names.py) plots with the
// radius's magnitude in every file format, like the circle of the positive radius beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "db/dbdatabase.h"
#include "ink_plot.h"
#include "page_ink.h"
#include "render_test_drawing.h"
#include "script/utf8.h"

TEST(NegativeRadiusPlot, CirclesAndArcsPlotWithTheMagnitude)
{
    const struct {
        const char* what;
        double x, y;  // a point of the curve, in drawing units
    } curves[] = {
        {"the top of the circle of radius -30", 50, 80},
        {"the top of the arc of radius -30", 150, 80},
        {"the left of the arc of radius -30", 120, 50},
        {"the top of the circle of radius 30", 250, 80},
    };
    ZcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(platform::From_Utf8(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/negative_radii.dxf").c_str()),
              Zcad::eOk);
    korvel_test::Ink_Plot plot;
    const double window[4] = {0, 0, 300, 100};
    std::copy(window, window + 4, plot.window);
    std::vector<korvel_test::Page_Box> boxes;
    for (const auto& c : curves) boxes.push_back(korvel_test::Window_Page_Box(plot, c.x - 2, c.y - 2, c.x + 2, c.y + 2));
    const auto dir = render_test::Output_Folder("negative_radius");
    for (const korvel_test::Plot_Format& format : korvel_test::kPlotFormats) {
        SCOPED_TRACE(format.extension);
        std::string output;
        const std::vector<long> ink =
            korvel_test::Plotted_Ink(db, plot, format, (dir / "负半径").string(), boxes, output, 150);
        for (size_t i = 0; i < boxes.size(); ++i) EXPECT_GT(ink[i], 0) << curves[i].what << "\n" << output;
    }
    std::filesystem::remove_all(dir);
}
