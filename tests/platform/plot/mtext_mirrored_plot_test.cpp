// Multiline texts of a drawing mirrored about the axes (tests/fixtures/gen_mtext_mirrored.py),
// plotted against ezdxf's drawing, Debian's and the newer one: seen from below (extrusion -Z)
// without a direction a text runs along world +X and reads upside down; a rotation without a
// direction is measured in the text's OCS; a direction is a world one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dbdatabase.h"
#include "ink_compare.h"
#include "ink_plot.h"
#include "render_test_drawing.h"
#include "script/utf8.h"

namespace {

std::string Mirrored_Fixture() { return std::string(KORVEL_SOURCE_DIR) + "/tests/fixtures/dxf/mtext_mirrored.dxf"; }

TEST(MTextMirroredPlot, EveryQuadrantPlotsAsEzdxfDrawsIt)
{
    ZcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(platform::From_Utf8(Mirrored_Fixture()).c_str()), Zcad::eOk);
    const auto dir = render_test::Output_Folder("mtext_mirrored");
    struct Oracle {
        const char* what;
        std::string options;
    };
    std::vector<Oracle> oracles = {{"ezdxf 0.18", ""}};
    const std::string newer = korvel_test::Newer_Ezdxf();
    // The newer one finds the pinned font by its file's own name.
    if (!newer.empty()) oracles.push_back({"newer ezdxf", " --font wqy-microhei.ttc --ezdxf " + render_test::Quote(newer)});
    // All four quadrants in one window: a text drawn the wrong way round lands on another's
    // quadrant and leaves its own empty.
    const double window[4] = {-60, -40, 60, 50};
    const std::string pdf = (dir / "镜像.pdf").string();
    for (const Oracle& oracle : oracles) {
        SCOPED_TRACE(oracle.what);
        const korvel_test::Ink_Figures ink =
            korvel_test::Window_Ink(db, Mirrored_Fixture(), pdf, window, 120, 90, "--dpi 150" + oracle.options);
        ASSERT_TRUE(ink.ok) << ink.output;
        EXPECT_GT(ink.ezdxf_px, 1000) << ink.output;
        EXPECT_GE(ink.ezdxf_in_plot, 0.98) << ink.output;
        EXPECT_GE(ink.plot_in_ezdxf, 0.98) << ink.output;
    }
}

}  // namespace
