// Drawings whose frame block holds coordinates beyond what a plot can hold (copies of the
// frame fixture with one or two numbers changed): the batch plot leaves those frames out,
// names each on the command line, plots the other sheets and opens its window again, in both
// flavours of the module. The title-block batch names such a frame as the batch plot does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "session_output.h"
#include "tk_library_file.h"

namespace fs = std::filesystem;

namespace {

TEST(Far_Frames_Session, Frames_Beyond_A_Plot_Are_Named_And_The_Other_Sheets_Plot)
{
    const char* const drawings[] = {"frames_far_border.dxf", "frames_far_title_base.dxf",
                                    "frames_far_title_insert.dxf"};
    const struct {
        const char* name;
        const char* path;
    } flavours[] = {{"2021", MODULE_2021_PATH}, {"2025", MODULE_2025_PATH}};
    for (const char* drawing : drawings)
        for (const auto& flavour : flavours) {
            SCOPED_TRACE(std::string(drawing) + " in the " + flavour.name + " flavour");
            Cadhost_Runner runner;
            // A Chinese folder and drawing name, as users have them.
            const fs::path folder = runner.folder() / "超界图框";
            fs::create_directories(folder);
            const fs::path copy = folder / "远坐标图.dxf";
            fs::copy_file(fs::path(KORVEL_SOURCE_DIR "/tests/fixtures/dxf") / drawing, copy);
            const fs::path script = runner.Write_Script(
                "session.scr", "command KV_DivezUrez_2\nenter\npick 2\n@712 rows 1164\n@712 click 1\n"
                               "enter\npick 2\n@712 rows 1164\nquit\n");
            const Cadhost_Run run = runner.Run({"--root", (runner.folder() / "machine").string(), "--module",
                                               flavour.path, "--script", script.string(), copy.string()});
            ASSERT_EQ(run.status, 0) << run.err << run.out;
            // The five references of the frame block go, named at each detection; the five
            // other sheets are listed twice and plot.
            const std::vector<std::string> named = Lines(run.out, "图框 < 块 KV_FRAME_A3，句柄 ");
            ASSERT_EQ(named.size(), 2 * 5u) << run.out;
            for (const std::string& line : named)
                EXPECT_NE(line.find(" > 的角点坐标超出可打印的范围，未作为打印外框。"), std::string::npos) << line;
            EXPECT_EQ(Lines(run.out, "rows 1164:").size(), 2 * 5u) << run.out;
            EXPECT_EQ(Files_In(folder / "PDF", ".pdf").size(), 5u) << run.out;
        }
}

// The title-block fixture with the outer polyline of block TK_PLAIN 1.797e308 wide: both
// batches name its reference in the same words and list the other sheets (the title-block
// batch once listed the frame at a scale of 309 digits, and the sheets inside it not at all).
TEST(Far_Frames_Session, A_Frame_Beyond_A_Plot_Is_Named_Alike_By_Both_Batches)
{
    Cadhost_Runner runner;
    std::ifstream in(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/title_blocks.dxf", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    const std::string outer_polyline = "  5\n51\n330\n4E\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n 90\n4\n 70\n1\n";
    const size_t at = text.find(outer_polyline);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + outer_polyline.size(), " 43\n1.797e308\n");
    const fs::path drawing = runner.folder() / "宽线图框" / "图框.dxf";
    fs::create_directories(drawing.parent_path());
    std::ofstream(drawing, std::ios::binary) << text;
    Write_TK_Library(TK_Library_Path(runner.folder() / "machine"));
    const fs::path script = runner.Write_Script(
        "session.scr", "command KV_DivezUrez_2\nenter\npick 2\n@712 rows 1164\n@IDD_DLG_BPLOT1 click IDCANCEL\n"
                       "command KV_DivezUrez_4\nenter\npick 2\n@806 rows 1164\n@806 click 2\nquit\n");
    const Cadhost_Run run = runner.Run({"--root", (runner.folder() / "machine").string(), "--module", MODULE_2025_PATH,
                                       "--script", script.string(), drawing.string()});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::vector<std::string> named = Lines(run.out, "图框 < ");
    ASSERT_EQ(named.size(), 2u) << run.out;
    EXPECT_EQ(named[0], "块 TK_PLAIN，句柄 BF > 的角点坐标超出可打印的范围，未作为打印外框。");
    EXPECT_EQ(named[1], named[0]);
    // Seven sheets each: model space's six frames (M4 lies within M3) or its five title blocks
    // and the two layouts', all at a scale of a few digits.
    const std::vector<std::vector<std::string>> rows = Rows(run.out);
    ASSERT_EQ(rows.size(), 14u) << run.out;
    for (const std::vector<std::string>& row : rows) EXPECT_LE(row[5].size(), 5u) << run.out;
}

}  // namespace
