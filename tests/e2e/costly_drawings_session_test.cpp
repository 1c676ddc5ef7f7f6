// Small drawings that cost much unless the work is bounded (tests/support/costly_drawings.h), in
// a host session: the batch plot finds their sheet and the single plot's pick answers, within
// the runner's time limit.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cadhost_runner.h"
#include "costly_drawings.h"
#include "session_output.h"

namespace {

std::filesystem::path Write_Drawing(const Cadhost_Runner& runner, const std::string& text)
{
    const std::filesystem::path path = runner.folder() / "阵列.dxf";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

Cadhost_Run Session(const Cadhost_Runner& runner, const std::filesystem::path& drawing, const std::string& steps)
{
    const std::filesystem::path script = runner.Write_Script("session.scr", steps);
    return runner.Run({"--root", (runner.folder() / "machine").string(), "--module", MODULE_2025_PATH, "--script",
                       script.string(), drawing.string()});
}

// Detection finds the one frame of each drawing: the A3 polyline, or, with every block taken
// as a frame, the array of 1000 x 1000 arrays that measures 1999 x 1999 and holds it.
TEST(Costly_Drawings_Session, Detection_Finds_The_Frame)
{
    struct Case {
        const char* what;
        std::string drawing;
        const char* paper;
    } cases[] = {{"arrays of 100 x 100 arrays", costly_drawings::Nested_Arrays(100), "A3 (420x297)"},
                 {"arrays of 1000 x 1000 arrays", costly_drawings::Nested_Arrays(1000), "200x200"},
                 {"bulges of 1e300", costly_drawings::Huge_Bulges(), "A3 (420x297)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cadhost_Runner runner;
        const Cadhost_Run run =
            Session(runner, Write_Drawing(runner, c.drawing), "command KV_DivezUrez_2\nenter\npick 2\n@712 rows 1164\n");
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        const auto rows = Rows(run.out);
        ASSERT_EQ(rows.size(), 1u) << run.out;
        EXPECT_NE(rows[0][4].find(c.paper), std::string::npos) << run.out;
    }
}

// Nests of blocks whose paths number 2^23 and more: detection finishes and judges the frame by
// what it holds. Blocks that draw nothing (a nest, or a ring of 30 that the walk cuts where it
// comes round) leave it blank, and blank frames are dropped; with a line of the drawing in it,
// or 2^39 copies of a circle falling on one another, its sheet is found.
TEST(Costly_Drawings_Session, Detection_Through_Nests_Of_Blocks)
{
    const std::string line = costly_drawings::Line_Group_Codes();
    struct Case {
        const char* what;
        std::string drawing;
        bool found;
    } cases[] = {{"nest of 23 empty blocks", costly_drawings::Nested_Blocks(23, ""), false},
                 {"ring of 30 blocks", costly_drawings::Nested_Blocks(30, "", true), false},
                 {"nest of 26 empty blocks, a line", costly_drawings::Nested_Blocks(26, "", false, line), true},
                 {"ring of 30 blocks, a line", costly_drawings::Nested_Blocks(30, "", true, line), true},
                 {"nest of 40 blocks, a circle", costly_drawings::Nested_Blocks(40, costly_drawings::Circle_Group_Codes()),
                  true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cadhost_Runner runner;
        const Cadhost_Run run =
            Session(runner, Write_Drawing(runner, c.drawing), "command KV_DivezUrez_2\nenter\npick 2\n@712 rows 1164\n");
        if (!c.found) {
            EXPECT_NE(run.status, 0);
            EXPECT_NE(run.out.find("排除空白矩形后，未选择到满足要求的打印外框！！！"), std::string::npos) << run.out;
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        const auto rows = Rows(run.out);
        ASSERT_EQ(rows.size(), 1u) << run.out;
        EXPECT_NE(rows[0][4].find("A3 (420x297)"), std::string::npos) << run.out;
    }
}

// The single plot's pick of entities finds the array on one of its lines deep inside, and
// nothing in a gap between them.
TEST(Costly_Drawings_Session, A_Pick_Finds_The_Array_On_Its_Lines_Only)
{
    struct Case {
        int cells;
        const char* point;
        const char* found;
    } cases[] = {{100, "150.5,150.5", "\n1 found"}, {100, "150.7,150.2", "\n0 found"},
                 {1000, "1500.5,1500.5", "\n1 found"}, {1000, "150.7,150.2", "\n0 found"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cells) + " " + c.point);
        Cadhost_Runner runner;
        const Cadhost_Run run = Session(runner, Write_Drawing(runner, costly_drawings::Nested_Arrays(c.cells)),
                                        std::string("command KV_DivezUrez_1\nkey TAB\npoint ") + c.point + "\n");
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_NE(run.out.find(c.found), std::string::npos) << run.out;
    }
}

// The batch plot of a nest's sheet writes its PDF, and nothing is named as cut short: the
// nests draw nothing (beside a line of the drawing), or one circle where 2^39 copies of it fall
// on one another.
TEST(Costly_Drawings_Session, Batch_Plots_Of_Nests_Write_Their_Sheet)
{
    const struct {
        const char* what;
        std::string drawing;
    } cases[] = {{"nest of 23 empty blocks", costly_drawings::Nested_Blocks(23, "", false, costly_drawings::Line_Group_Codes())},
                 {"ring of 30 blocks", costly_drawings::Nested_Blocks(30, "", true, costly_drawings::Line_Group_Codes())},
                 {"nest of 40 blocks, a circle", costly_drawings::Nested_Blocks(40, costly_drawings::Circle_Group_Codes())}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Cadhost_Runner runner;
        const Cadhost_Run run = Session(runner, Write_Drawing(runner, c.drawing),
                                        "command KV_DivezUrez_2\nenter\npick 2\n@IDD_DLG_BPLOT1 click IDOK\nquit\n");
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_TRUE(std::filesystem::is_regular_file(runner.folder() / "PDF" / "阵列.pdf")) << run.out;
        EXPECT_EQ(run.out.find("draws more than"), std::string::npos) << run.out;
    }
}

}  // namespace
