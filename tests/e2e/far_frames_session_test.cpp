// Drawings whose frame block holds coordinates beyond what a plot can hold (copies of the
// frame fixture with one or two numbers changed): the batch plot leaves those frames out,
// names each on the command line, plots the other sheets and opens its window again, in both
// flavours of the module.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "session_output.h"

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

}  // namespace
