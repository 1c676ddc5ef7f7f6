// Bodies of modeller data go whole through every road that copies a drawing, whatever form the
// drawing kept them in: SAB in the ACDSDATA section (an R2018 drawing's box and region) or SAT
// in the entity (an R2000 drawing's sphere and torus, faces without one vertex). One session a
// drawing (bodies_drawing.py) writes the sample's second sheet by the batches' drawing files
// (KV_DivezUrez_2 and KV_DivezUrez_4, "存为图块" on and off), places a library frame holding the
// same bodies (KV_DivezUrez_22), writes a window around all of model space by the single plot
// (format 6) and saves the drawing (--save). Every copy holds the bodies, each the body of the
// original, written as SAB that ezdxf's modeller reader loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "copy_roads.h"
#include "session_output.h"

namespace fs = std::filesystem;

namespace {

const std::string Scripts = "tests/e2e/";

class Bodies_Session : public testing::TestWithParam<const char*> {};

TEST_P(Bodies_Session, Every_Road_Carries_The_Bodies_As_Sab)
{
    Cadhost_Runner runner;
    const fs::path root = runner.folder();
    Copy_Roads roads("bodies_drawing.py", "A3_实体.dxf");
    roads.drawing = "实体 图.dxf";
    roads.generator_words = {GetParam()};
    roads.turned = false;
    // A window around all of model space but the placed frame.
    roads.corner = "-200,-200", roads.opposite = "1200,600", roads.single = "出图/全图.dxf";
    roads.save = "出图/另存.dxf";
    const Cadhost_Run run = Run_Copy_Roads(runner, roads);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(run.out.find("无法"), std::string::npos) << run.out;

    const std::string drawing = Quoted("图纸/实体 图.dxf");
    const std::string check = "cd " + Quoted(root) + " && " + korvel_test::Python_Script(Scripts + "bodies_check.py") +
                              " --original " + drawing;
    std::string copies = " 出图/全图.dxf";
    for (const char* folder : {"块", "散", "签块", "签散"})
        for (const fs::path& file : Files_In(root / "出图" / folder, ".dxf")) {
            // The second sheet's, by its name from the runner's folder (whose own name may hold "02").
            const std::string name = fs::relative(file, root).string();
            if (name.find("02.dxf") != std::string::npos || name.find("KV-002") != std::string::npos)
                copies += " " + Quoted(name);
        }
    EXPECT_EQ(Shell(check + copies + " 2>&1 | grep -v findfont"),
              "出图/全图.dxf bodies=2 kept=2 loaded=2\n"
              "出图/块/实体 图02.dxf bodies=2 kept=2 loaded=2\n"
              "出图/散/实体 图02.dxf bodies=2 kept=2 loaded=2\n"
              "出图/签块/KV-002_立面图.dxf bodies=2 kept=2 loaded=2\n"
              "出图/签散/KV-002_立面图.dxf bodies=2 kept=2 loaded=2\n");
    // The saved drawing (the frame's block is not counted), and the placed frame.
    EXPECT_EQ(Shell(check + " 出图/另存.dxf 2>&1 | grep -v findfont"), "出图/另存.dxf bodies=2 kept=2 loaded=2\n");
    const std::string placed = check + " --original \"图框 库/A3_实体.dxf\" ";
    EXPECT_EQ(Shell(placed + "--minus " + drawing + " 出图/放置.dxf 2>&1 | grep -v findfont"),
              "出图/放置.dxf bodies=2 kept=2 loaded=2\n");
    EXPECT_EQ(Shell(placed + "--block K_TK_BK_A3实体 出图/放置.dxf 2>&1 | grep -v findfont"),
              "出图/放置.dxf bodies=2 kept=2 loaded=2\n");
}

INSTANTIATE_TEST_SUITE_P(Versions, Bodies_Session, testing::Values("R2018", "R2000"));

}  // namespace
