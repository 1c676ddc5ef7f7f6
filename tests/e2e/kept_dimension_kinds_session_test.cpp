// Copies keep the styles of the kinds kept as read that name a dimension style. One session on a
// drawing whose "Standard" dimension and multileader styles are its own (DIMLFAC 3, DIMTXT 7,
// DIMCLRT 5; text height 6), with arc and large radial dimensions, a tolerance, a leader and a
// multileader in them (kept_dimension_kinds_drawing.py), writes it by every road that copies:
// saved, the batches' drawing files (KV_DivezUrez_2 and KV_DivezUrez_4, "存为图块" on and off), a
// library frame holding the same kinds placed by KV_DivezUrez_22, and the single plot to a
// drawing file. In the drawing files, written while the styles carry a temporary name, every
// kind has its style's settings under that name; ezdxf's audit finds nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "copy_roads.h"
#include "session_output.h"

namespace fs = std::filesystem;

namespace {

// The check's lines of a copy whose kinds are in "Standard" under the name `standard`, their
// arc dimensions' blocks showing `arc_text` ("标注 甲" shows `other_text`), each line prefixed
// with the copy's path.
std::vector<std::string> Kinds(const std::string& copy, const std::string& standard, const std::string& arc_text,
                               const std::string& other_text)
{
    const std::string settings = " DIMLFAC 3 DIMTXT 7 DIMCLRT 5 text ";
    std::vector<std::string> lines;
    for (const std::string& line : {
             "公差 TOLERANCE " + standard + settings + "-",
             "多重引线 MULTILEADER " + standard + " CHAR_HEIGHT 6",
             "大半径 LARGE_RADIAL_DIMENSION " + standard + settings + "-",
             "引线 LEADER " + standard + settings + "-",
             "弧长 ARC_DIMENSION " + standard + settings + arc_text,
             "无名弧长 ARC_DIMENSION " + standard + settings + arc_text,
             "未定义弧长 ARC_DIMENSION " + standard + settings + arc_text,
             "甲弧长 ARC_DIMENSION 标注 甲 DIMLFAC 2 DIMTXT 2.5 DIMCLRT 0 text " + other_text,
         })
        lines.push_back(copy + ": " + line);
    return lines;
}

TEST(Kept_Dimension_Kinds_Session, Every_Road_That_Copies_Keeps_The_Styles_Of_The_Kinds_Kept_As_Read)
{
    Cadhost_Runner runner;
    const fs::path root = runner.folder();
    Copy_Roads roads("kept_dimension_kinds_drawing.py", "A3_标注.dxf");
    roads.first = "save \"出图/另存.dxf\"\n";
    const Cadhost_Run run = Run_Copy_Roads(runner, roads);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(run.out.find("无法"), std::string::npos) << run.out;

    // Each copy's lines as the check sorts them, the copies in the order they are named.
    std::string expected, copies;
    auto add = [&](const std::string& copy, const std::vector<std::vector<std::string>>& kinds) {
        copies += " " + Quoted(copy);
        std::vector<std::string> lines{copy + ": audit []", copy + ": units 4 1 2 4 0 2"};
        for (const std::vector<std::string>& some : kinds)
            lines.insert(lines.end(), some.begin(), some.end());
        std::sort(lines.begin(), lines.end());
        for (const std::string& line : lines)
            expected += line + "\n";
    };
    // Saved and placed, the drawing's kinds are in its "Standard" styles, the frame's too.
    add("出图/另存.dxf", {Kinds("出图/另存.dxf", "Standard", "94", "62,83")});
    add("出图/放置.dxf", {Kinds("出图/放置.dxf", "Standard", "94", "62,83"),
                        Kinds("出图/放置.dxf", "Standard", "94,25", "62,83")});
    add("出图/单张.dxf", {Kinds("出图/单张.dxf", "KV<time>", "94", "62,83")});
    for (const char* folder : {"块", "散", "签块", "签散"}) {
        const std::vector<fs::path> files = Files_In(root / "出图" / folder, ".dxf");
        EXPECT_EQ(files.size(), 4u) << folder;
        for (const fs::path& file : files) {
            const std::string name = fs::relative(file, root).string();
            if (name.find("02.dxf") != std::string::npos || name.find("KV-002") != std::string::npos)
                add(name, {Kinds(name, "KV<time>", "94", "62,83")});
        }
    }
    EXPECT_EQ(Shell("cd " + Quoted(root) + " && " +
                    korvel_test::Python_Script("tests/fixtures/dxf/kept_settings_check.py") + copies +
                    " 2>&1 | grep -v findfont"),
              expected);
}

}  // namespace
