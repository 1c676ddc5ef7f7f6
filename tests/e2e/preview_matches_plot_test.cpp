// The preview of a sheet shows what its plot puts on paper: on a layout drawn at 10:1 whose
// page setup scales lineweights with the plot scale, the preview's lines are as thin as the
// plotted ones (the plot's answers turn the scaling off).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "session_output.h"

namespace fs = std::filesystem;

namespace {

// The widths in mm of the fixture's three 0.5 mm lines (paper y 80, 150 and 220 mm on an A3
// landscape page), measured across each at x = 130 mm on a picture of the page.
std::vector<double> Line_Widths(const fs::path& picture)
{
    const std::string text = Shell(
        "/usr/bin/python3 -c \"import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1]).convert('L')\n"
        "ppm = im.size[0] / 420.0\n"
        "x = int(130 * ppm)\n"
        "for y in (80, 150, 220):\n"
        "    top = 297 - y\n"
        "    dark = sum(1 for r in range(int((top - 10) * ppm), int((top + 10) * ppm)) if im.getpixel((x, r)) < 128)\n"
        "    print(dark / ppm)\n\" " +
        Quoted(picture));
    std::vector<double> widths;
    std::istringstream in(text);
    for (double width; in >> width;) widths.push_back(width);
    return widths;
}

TEST(Preview_Session, The_Preview_Of_A_Scaled_Layout_Sheet_Has_The_Line_Widths_Of_Its_Plot)
{
    struct Case {
        const char* format;
        int output_type;
        const char* folder;
        const char* extension;
    };
    const Case cases[] = {{"PDF", 0, "PDF", ".pdf"}, {"PNG", 3, "PNG", ".png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Cadhost_Runner runner;
        const fs::path folder = runner.folder() / "比例线宽 图纸";
        fs::create_directories(folder);
        fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/scaled_lineweights.dxf", folder / "十比一.dxf");
        const fs::path preview = runner.folder() / "预览.png";
        const fs::path script = runner.Write_Script(
            "session.scr", "command KV_DivezUrez_2\nenter\npick 1\n@712 rows 1164\n@712 cell 1164 0 1\nsnapshot \"" +
                               preview.string() + "\"\nanswer close\n@712 choose 863 " +
                               std::to_string(c.output_type) + "\n@712 click 1\nesc\n");
        const Cadhost_Run run = runner.Run({"--root", (runner.folder() / "machine").string(), "--module",
                                            MODULE_2025_PATH, "--script", script.string(),
                                            (folder / "十比一.dxf").string()});
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        const std::vector<std::vector<std::string>> rows = Rows(run.out);
        ASSERT_EQ(rows.size(), 1u) << run.out;
        ASSERT_EQ(rows[0][4], "A3 (420x297)");
        ASSERT_EQ(rows[0][5], "10:1");

        fs::path plotted = folder / c.folder / (std::string("十比一") + c.extension);
        ASSERT_TRUE(fs::exists(plotted)) << run.out;
        if (c.output_type == 0) {
            Shell("pdftoppm -r 200 -png -singlefile " + Quoted(plotted) + " " + Quoted(runner.folder() / "page"));
            plotted = runner.folder() / "page.png";
        }
        const std::vector<double> plot_widths = Line_Widths(plotted);
        const std::vector<double> preview_widths = Line_Widths(preview);
        ASSERT_EQ(plot_widths.size(), 3u);
        ASSERT_EQ(preview_widths.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1));
            EXPECT_NEAR(plot_widths[i], 0.5, 0.3) << "the plot draws the lineweight unscaled";
            // A preview pixel is a quarter of a millimetre.
            EXPECT_NEAR(preview_widths[i], plot_widths[i], 0.3);
        }
    }
}

}  // namespace
