// Copies between drawings carry every kind of entity. One session on a copy of the sample whose
// second sheet also holds an image, a dimension in a style of its own, two dimensions sharing
// one graphics block, a dimension without one, an MLINE in a style of its own, a 3DSOLID, a
// REGION and an MTEXT with a text frame (copied_kinds_drawing.py) writes that sheet by every
// road that copies: the batches' drawing files (KV_DivezUrez_2 and KV_DivezUrez_4, "存为图块" on
// and off), a library frame holding the same kinds placed by KV_DivezUrez_22, and the single
// plot to a drawing file. Each copy holds the sheet's (or the frame's) entities kind by kind,
// the solid's and the region's modeller data as read, and ezdxf's audit finds nothing in it
// that the originals lack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "copy_roads.h"
#include "session_output.h"

namespace fs = std::filesystem;

namespace {

const std::string Kinds_Scripts = "tests/e2e/";

TEST(Copied_Kinds_Session, Every_Road_That_Copies_Carries_Every_Kind)
{
    Cadhost_Runner runner;
    const fs::path root = runner.folder();
    const Cadhost_Run run = Run_Copy_Roads(runner, Copy_Roads("copied_kinds_drawing.py", "A3_全类.dxf"));
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    // Everything was carried: nothing to tell.
    EXPECT_EQ(run.out.find("无法"), std::string::npos) << run.out;

    // Each sheet's files hold what the sheet holds; the second sheet's holds every kind.
    const std::string sheet = "3DSOLID 1 CIRCLE 1 DIMENSION 4 IMAGE 1 INSERT 2 LINE 2 LWPOLYLINE 1 MLINE 1 MTEXT 1 "
                              "REGION 1 TEXT 1 modeller=kept new-audit=[]";
    const std::string check =
        "cd " + Quoted(root) + " && " + korvel_test::Python_Script(Kinds_Scripts + "copied_kinds_check.py") + " --original 图纸/样图.dxf";
    std::string copies = " 出图/单张.dxf";
    for (const char* folder : {"块", "散", "签块", "签散"}) {
        const std::vector<fs::path> files = Files_In(root / "出图" / folder, ".dxf");
        EXPECT_EQ(files.size(), 4u) << folder;
        for (const fs::path& file : files)
            copies += " " + Quoted(fs::relative(file, root));
    }
    std::vector<std::string> second;
    for (const std::string& line : Lines(Shell(check + copies + " 2>&1 | grep -v findfont"), "")) {
        EXPECT_NE(line.find("modeller=kept new-audit=[]"), std::string::npos) << line;
        if (line.find("02.dxf") != std::string::npos || line.find("KV-002") != std::string::npos ||
            line.find("单张") != std::string::npos)
            second.push_back(line);
    }
    EXPECT_EQ(second, (std::vector<std::string>{
                          "出图/单张.dxf " + sheet, "出图/块/样图02.dxf " + sheet, "出图/散/样图02.dxf " + sheet,
                          "出图/签块/KV-002_立面图.dxf " + sheet, "出图/签散/KV-002_立面图.dxf " + sheet}));

    // The placed frame holds the library frame's entities, and so does its definition.
    const std::string frame_holds = "3DSOLID 1 DIMENSION 4 IMAGE 1 LINE 8 MLINE 1 MTEXT 1 REGION 1 modeller=kept new-audit=[]";
    EXPECT_EQ(Shell(check + " --original \"图框 库/A3_全类.dxf\" --minus 图纸/样图.dxf 出图/放置.dxf 2>&1 | grep -v findfont"),
              "出图/放置.dxf " + frame_holds + "\n");
    EXPECT_EQ(Shell(check + " --original \"图框 库/A3_全类.dxf\" --block K_TK_BK_A3全类 出图/放置.dxf 2>&1 | "
                            "grep -v findfont"),
              "出图/放置.dxf " + frame_holds + "\n");
}

}  // namespace
