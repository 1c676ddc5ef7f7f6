// Texts in a vertical style plotted in a host session (tests/fixtures/gen_vertical_texts.py):
// with a shape font their characters stand one below the other, down from the start point, a
// multiline text's lines as columns from left to right; with a TrueType font the text runs
// across whatever the flag says. Read from the ink of the PDF and PNG pages.
#include <string>
#include <vector>

#include "plotted_regions.h"

namespace {

struct Expected_Region {
    const char* what;
    Drawing_Box box;
    bool inked;
};

// Character cells well inside each character's ink (height 10, characters about 13.7 wide)
// and the places the other direction would have put them.
const std::vector<Expected_Region> kRegions = {
    {"竖 at the start point", {55, 242, 65, 258}, true},
    {"排 below it", {55, 227, 65, 243}, true},
    {"文 below that", {55, 212, 65, 228}, true},
    {"字 at the bottom", {55, 197, 65, 213}, true},
    {"nothing right of the column", {70, 238, 125, 265}, false},
    {"横 at the start point", {152, 252, 162, 258}, true},
    {"排 right of it", {166, 252, 176, 258}, true},
    {"字 at the right end", {193, 252, 203, 258}, true},
    {"nothing below the TrueType line", {145, 200, 210, 240}, false},
    {"竖 first column's top", {250, 252, 260, 258}, true},
    {"行 first column's fourth", {250, 207, 260, 213}, true},
    {"第 second column's top", {267, 252, 276, 258}, true},
    {"列 second column's third", {267, 222, 276, 228}, true},
    {"nothing right of the columns", {283, 220, 330, 265}, false},
    {"nothing below the first column", {245, 160, 262, 195}, false},
};

class Vertical_Text_Session : public Plotted_Regions {};

TEST_F(Vertical_Text_Session, ShapeFontTextsStandVerticalTrueTypeOnesRunAcross)
{
    Copy_Fixture("vertical_texts.dxf");
    std::vector<Drawing_Box> boxes;
    for (const Expected_Region& r : kRegions) boxes.push_back(r.box);
    boxes.push_back({40, 180, 80, 270});  // the whole column
    for (const int format : {0, 3}) {
        SCOPED_TRACE(format == 0 ? "PDF" : "PNG");
        const std::filesystem::path plot = Plot(format);
        if (plot.empty()) continue;
        const std::vector<Region_Ink> ink = Regions(plot, boxes);
        for (size_t i = 0; i < kRegions.size() && i < ink.size(); ++i) {
            SCOPED_TRACE(kRegions[i].what);
            if (kRegions[i].inked) EXPECT_GT(ink[i].ink, 10);
            else EXPECT_EQ(ink[i].ink, 0);
        }
        // The column: as tall as four characters a pitch and a half apart, one character wide.
        if (ink.size() == boxes.size()) {
            const Drawing_Box& column = ink.back().box;
            EXPECT_NEAR(column[3] - column[1], 15 * 3 + 10, 6) << "ink from " << column[1] << " to " << column[3];
            EXPECT_LT(column[2] - column[0], 16);
            EXPECT_NEAR((column[0] + column[2]) / 2, 60, 2);
        }
        std::filesystem::remove(plot);
    }
}

}  // namespace
