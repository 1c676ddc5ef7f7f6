// Named views, named UCSs and the unnamed style of a shape file go wherever the drawing goes. One
// session on a drawing in "图纸/设计 图纸" holding a named view (with an extension dictionary)
// that names a named UCS, and a complex linetype drawing a shape of the file "ltypeshp.shx"
// (named_tables_drawing.py), takes it by every road out of the host: the batches' drawing files
// (KV_DivezUrez_2 and KV_DivezUrez_4, "存为图块" on and off), a library frame holding a line of
// the same linetype placed by KV_DivezUrez_22 and the drawing saved by the script, the single
// plot to a drawing file, cadhost's --save of the drawing and of the script's save. Every save of
// the drawing holds its records as ezdxf reads them; a drawing file of a sheet, a new drawing of
// the sheet's entities, holds the linetype with the shape file it draws with and no view or UCS.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cadhost_runner.h"
#include "copy_roads.h"
#include "session_output.h"

namespace fs = std::filesystem;

namespace {

// The records of each drawing as the check lists them, each line prefixed with its path.
std::string Records_Of(const fs::path& root, const std::vector<std::string>& drawings)
{
    std::string listed;
    for (const std::string& drawing : drawings)
        for (const std::string& line :
             Lines(Shell("cd " + Quoted(root) + " && " + korvel_test::Python_Script("tests/platform/dxf/dxf_tables_check.py") +
                         " " + Quoted(drawing) + " 2>&1"),
                   ""))
            listed += drawing + ": " + line + "\n";
    return listed;
}

// The lines of the original's records for the drawing, those of kinds not listed left out.
std::string Expected(const std::string& original, const std::string& drawing, const std::vector<std::string>& kinds)
{
    std::string expected;
    for (const std::string& line : Lines(original, "")) {
        const std::string record = line.substr(line.find(": ") + 2);
        for (const std::string& kind : kinds)
            if (record.rfind(kind + " ", 0) == 0)
                expected += drawing + ": " + record + "\n";
    }
    return expected;
}

TEST(Named_Tables_Session, Every_Road_Out_Of_The_Host_Keeps_Views_Ucs_And_Shape_Styles)
{
    Cadhost_Runner runner;
    const fs::path root = runner.folder();
    Copy_Roads roads("named_tables_drawing.py", "A3_形线.dxf");
    roads.drawing = "设计 图纸/样图.dxf";
    roads.save = "出图/保存 结果.dxf";
    fs::create_directories(root / "图纸" / "设计 图纸");
    const Cadhost_Run run = Run_Copy_Roads(runner, roads);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(run.out.find("无法"), std::string::npos) << run.out;
    // --save of the drawing itself, and of what the script saved. (The run's own --save holds the
    // drawing the single plot opened last.)
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"图纸/设计 图纸/样图.dxf", "出图/直存.dxf"},
                                   {"出图/放置.dxf", "出图/再存.dxf"}}) {
        const Cadhost_Run again = runner.Run_In(root, {"--root", "machine", "--module", MODULE_2025_PATH, "--save",
                                                       (root / to).string(), (root / from).string()});
        ASSERT_EQ(again.status, 0) << again.err << again.out;
    }

    const std::string original = Records_Of(root, {"图纸/设计 图纸/样图.dxf"});
    ASSERT_NE(original.find("view 立面 视图 xdict KV_视图 记录 XRECORD 1=立面 40=2.5"), std::string::npos) << original;
    ASSERT_NE(original.find("ucs 轴网 UCS"), std::string::npos) << original;
    ASSERT_NE(original.find("ltype 形线 draws with STYLE:ltypeshp.shx"), std::string::npos) << original;
    const std::vector<std::string> all = {"view", "ucs", "ltype", "shapestyle"}, linetypes = {"ltype", "shapestyle"};
    std::vector<std::string> copies;
    std::string expected;
    for (const char* saved : {"出图/放置.dxf", "出图/直存.dxf", "出图/再存.dxf"}) {
        copies.push_back(saved);
        expected += Expected(original, saved, all);
    }
    for (const char* sheet : {"出图/单张.dxf", "出图/保存 结果.dxf"}) {
        copies.push_back(sheet);
        expected += Expected(original, sheet, linetypes);
    }
    for (const char* folder : {"块", "散", "签块", "签散"}) {
        const std::vector<fs::path> files = Files_In(root / "出图" / folder, ".dxf");
        EXPECT_EQ(files.size(), 4u) << folder;
        for (const fs::path& file : files) {
            const std::string name = fs::relative(file, root).string();
            if (name.find("02.dxf") == std::string::npos && name.find("KV-002") == std::string::npos)
                continue;
            copies.push_back(name);
            expected += Expected(original, name, linetypes);
        }
    }
    EXPECT_EQ(copies.size(), 9u);  // the second sheet's file of each batch among them
    EXPECT_EQ(Records_Of(root, copies), expected);
}

}  // namespace
