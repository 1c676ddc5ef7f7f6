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
#include "session_output.h"
#include "tk_library_file.h"

namespace fs = std::filesystem;

namespace {

const std::string Scripts = "tests/e2e/";

// The batch's steps: drawing files of the sheets of model space and the layouts into folder.
std::string Drawing_File_Batch(const std::string& command, const std::string& window, const std::string& prefix,
                               const std::string& folder, bool block)
{
    const std::string at = "@" + window + " ";
    return "command " + command + "\nenter\npick 2\n" + at + "choose " + prefix + "_FORMAT_COMBO 6\n" + at + "choose " +
           prefix + "_FOLDER_MODE_COMBO 2\n" + at + "click " + prefix + "_PATH\nfile \"" + folder + "\"\n" + at +
           "check " + prefix + "_DWG_BLOCK " + (block ? "1" : "0") + "\n" + at + "click IDOK\n";
}

class Bodies_Session : public testing::TestWithParam<const char*> {};

TEST_P(Bodies_Session, Every_Road_Carries_The_Bodies_As_Sab)
{
    const std::string version = GetParam();
    Cadhost_Runner runner;
    const fs::path root = runner.folder();
    for (const char* folder : {"图纸", "图框 库", "出图/块", "出图/散", "出图/签块", "出图/签散"})
        fs::create_directories(root / folder);
    const fs::path drawing = root / "图纸" / "实体 图.dxf", library = root / "图框 库" / "A3_实体.dxf";
    ASSERT_EQ(Shell(korvel_test::Python_Script(Scripts + "bodies_drawing.py") + " " + Quoted(KORVEL_SOURCE_DIR "/samples/sample.dxf") +
                    " " + version + " " + Quoted(drawing) + " " + Quoted(library) + " 2>&1 | grep -v findfont"),
              "");
    const fs::path machine = root / "machine";
    fs::create_directories(TK_Library_Path(machine).parent_path());
    fs::copy_file(KORVEL_SOURCE_DIR "/samples/BPlot_TK.tk", TK_Library_Path(machine));

    const std::string frame = "@IDD_DLG_PUT_TK_SETTING ", single = "@IDD_DLG_SINGLEPLOT_SETTING ";
    const fs::path script = runner.Write_Script(
        "bodies.scr",
        Drawing_File_Batch("KV_DivezUrez_2", "IDD_DLG_BPLOT1", "IDC_BP1", "出图/块", true) +
            Drawing_File_Batch("KV_DivezUrez_2", "IDD_DLG_BPLOT1", "IDC_BP1", "出图/散", false) +
            Drawing_File_Batch("KV_DivezUrez_4", "IDD_DLG_BPLOT2", "IDC_BP2", "出图/签块", true) +
            Drawing_File_Batch("KV_DivezUrez_4", "IDD_DLG_BPLOT2", "IDC_BP2", "出图/签散", false) +
            // The frame at 5000,5000, far from the sheets.
            "command KV_DivezUrez_22\npick 0\n" + frame + "click IDC_PTK_FOLDER\nfile \"图框 库\"\n" + frame +
            "click IDC_PTK_MODE_CENTRE\n" + frame + "choose IDC_PTK_SCALE_COMBO 0\n" + frame +
            "click IDC_PTK_TEXT_POS\npick 0\n" + frame + "click IDOK\npick 2\npoint 5000,5000\n" +
            "wait pumps 1\nesc\nsave \"出图/放置.dxf\"\n" +
            // A window around all of model space but the placed frame.
            "command KV_DivezUrez_1\nkey S\n" + single + "choose IDC_FORMAT_COMBO 6\n" + single +
            "check IDC_ASK_NAME_CHECK 1\n" + single + "click IDOK\npoint -200,-200\npoint 1200,600\n" +
            "file \"出图/全图.dxf\"\n");
    const Cadhost_Run run = runner.Run_In(root, {"--root", "machine", "--module", MODULE_2025_PATH, "--script",
                                                 script.string(), "--save", (root / "出图" / "另存.dxf").string(),
                                                 drawing.string()});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(run.out.find("无法"), std::string::npos) << run.out;

    const std::string check = "cd " + Quoted(root) + " && " + korvel_test::Python_Script(Scripts + "bodies_check.py") + " --original " +
                              Quoted(drawing.lexically_relative(root));
    std::string copies = " 出图/全图.dxf";
    for (const char* folder : {"块", "散", "签块", "签散"})
        for (const fs::path& file : Files_In(root / "出图" / folder, ".dxf"))
            if (file.string().find("02") != std::string::npos || file.string().find("KV-002") != std::string::npos)
                copies += " " + Quoted(fs::relative(file, root));
    EXPECT_EQ(Shell(check + copies + " 2>&1 | grep -v findfont"),
              "出图/全图.dxf bodies=2 kept=2 loaded=2\n"
              "出图/块/实体 图02.dxf bodies=2 kept=2 loaded=2\n"
              "出图/散/实体 图02.dxf bodies=2 kept=2 loaded=2\n"
              "出图/签块/KV-002_立面图.dxf bodies=2 kept=2 loaded=2\n"
              "出图/签散/KV-002_立面图.dxf bodies=2 kept=2 loaded=2\n");
    // The saved drawing (the frame's block is not counted), and the placed frame.
    EXPECT_EQ(Shell(check + " 出图/另存.dxf 2>&1 | grep -v findfont"), "出图/另存.dxf bodies=2 kept=2 loaded=2\n");
    const std::string placed = check + " --original \"图框 库/A3_实体.dxf\" ";
    EXPECT_EQ(Shell(placed + "--minus " + Quoted(drawing.lexically_relative(root)) + " 出图/放置.dxf 2>&1 | grep -v findfont"),
              "出图/放置.dxf bodies=2 kept=2 loaded=2\n");
    EXPECT_EQ(Shell(placed + "--block K_TK_BK_A3实体 出图/放置.dxf 2>&1 | grep -v findfont"),
              "出图/放置.dxf bodies=2 kept=2 loaded=2\n");
}

INSTANTIATE_TEST_SUITE_P(Versions, Bodies_Session, testing::Values("R2018", "R2000"));

}  // namespace
