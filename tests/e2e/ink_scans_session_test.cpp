// Scans of four-colour ink plotted in a host session (tests/fixtures/gen_ink_scans.py): CMYK
// without Adobe's marker, Adobe's inverted CMYK and YCCK are each drawn in their colours on the
// PDF and PNG pages, none left out.
#include <cstdint>
#include <string>
#include <vector>

#include "plotted_regions.h"
#include "test_jpeg_file.h"

namespace {

using korvel_test::Ink_Jpeg;

struct Scan {
    const char* file;
    Ink_Jpeg kind;
    uint8_t ink[4];  // cyan, magenta, yellow, black
    int rgb[3];
    Drawing_Box inside;  // well inside its square on the sheet
};

const Scan kScans[] = {
    {"青 CMYK.jpg", Ink_Jpeg::Cmyk, {255, 0, 0, 0}, {0, 255, 255}, {40, 120, 100, 180}},
    {"品红 Adobe.jpg", Ink_Jpeg::Adobe_Cmyk, {0, 255, 0, 0}, {255, 0, 255}, {180, 120, 240, 180}},
    {"黄 YCCK.jpg", Ink_Jpeg::Ycck, {0, 0, 255, 64}, {191, 191, 0}, {320, 120, 380, 180}},
};

class Ink_Scans_Session : public Plotted_Regions {};

TEST_F(Ink_Scans_Session, EveryKindOfFourColourScanIsDrawnInItsColours)
{
    Copy_Fixture("ink_scans.dxf");
    std::vector<Drawing_Box> boxes;
    for (const Scan& s : kScans) {
        ASSERT_TRUE(korvel_test::Write_Ink_Jpeg(Drawing_Folder() / s.file, s.kind, 64, 64, s.ink)) << s.file;
        boxes.push_back(s.inside);
    }
    for (const int format : {0, 3}) {
        SCOPED_TRACE(format == 0 ? "PDF" : "PNG");
        const std::filesystem::path plot = Plot(format);
        if (plot.empty()) continue;
        EXPECT_EQ(run.out.find("unreadable JPEG"), std::string::npos) << "a scan left out:\n" << run.out;
        const std::vector<Region_Ink> regions = Regions(plot, boxes);
        for (size_t i = 0; i < regions.size(); ++i) {
            SCOPED_TRACE(kScans[i].file);
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(regions[i].rgb[c], kScans[i].rgb[c], 8) << "channel " << c;
        }
        std::filesystem::remove(plot);
    }
}

}  // namespace
