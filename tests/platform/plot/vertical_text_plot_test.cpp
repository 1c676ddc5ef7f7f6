// Texts in a vertical style (tests/fixtures/gen_vertical_texts.py) plotted in every format and
// in the preview: a shape font's characters stand one below the other, a multiline text's lines
// as columns from left to right, a TrueType font's run across. Vector pages count a text at its
// anchor, so each character stood apart has ink where it stands.
#include <gtest/gtest.h>

#include <filesystem>

#include "db/dbdatabase.h"
#include "ink_plot.h"
#include "page_ink.h"
#include "render_test_drawing.h"
#include "script/utf8.h"

TEST(VerticalTextPlot, EveryFormatAndThePreviewStandTheCharactersDownTheColumn)
{
    // Height 10; a character about 13.7 wide, its baseline's left end half that left of the
    // column's axis, 15 below the one above.
    const struct {
        const char* what;
        double x0, y0, x1, y1;  // drawing units
        bool inked;
    } areas[] = {
        {"竖 at the start point (60, 250)", 50, 237, 66, 249, true},
        {"排 below it", 50, 222, 66, 234, true},
        {"字 at the bottom", 50, 192, 66, 204, true},
        {"nothing right of the column", 70, 238, 125, 265, false},
        {"横 at its start point (150, 250): one line across", 145, 247, 160, 259, true},
        {"nothing below the TrueType line", 140, 200, 210, 240, false},
        {"竖 at the first column's top", 246, 247, 261, 259, true},
        {"行 fourth in the first column", 246, 202, 261, 214, true},
        {"第 at the second column's top", 263, 247, 277, 259, true},
        {"列 third in the second column", 263, 217, 277, 229, true},
        {"nothing right of the columns", 283, 220, 330, 265, false},
    };
    korvel_test::Ink_Plot plot;
    const double window[4] = {0, 0, 420, 297};
    std::copy(window, window + 4, plot.window);
    std::vector<korvel_test::Page_Box> boxes;
    for (const auto& a : areas) boxes.push_back(korvel_test::Window_Page_Box(plot, a.x0, a.y0, a.x1, a.y1));
    auto check = [&](const std::string& what, const std::vector<long>& ink, const std::string& output) {
        SCOPED_TRACE(what);
        for (size_t i = 0; i < std::size(areas); ++i) {
            ASSERT_GE(ink[i], 0) << output;
            EXPECT_EQ(ink[i] > 0, areas[i].inked) << areas[i].what << ": ink " << ink[i];
        }
    };
    const auto dir = render_test::Output_Folder("竖排 文字");
    ZcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(platform::From_Utf8(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/vertical_texts.dxf").c_str()),
              Zcad::eOk);
    for (const korvel_test::Output_Ink& o : korvel_test::Ink_In_Every_Output(db, plot, (dir / "竖排 图纸").string(), boxes, 100))
        check(o.name, o.ink, o.output);
    std::filesystem::remove_all(dir);
}
