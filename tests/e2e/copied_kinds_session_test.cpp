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
#include "session_output.h"
#include "tk_library_file.h"

namespace fs = std::filesystem;

namespace {

const std::string Kinds_Scripts = "tests/e2e/";

// The batch's steps: drawing files of the sheets of model space and the layouts into folder.
std::string Drawing_File_Batch(const std::string& command, const std::string& window, const std::string& prefix,
                  const std::string& folder, bool block)
{
    const std::string at = "@" + window + " ";
    return "command " + command + "\nenter\npick 2\n" + at + "choose " + prefix + "_FORMAT_COMBO 6\n" + at + "choose " +
           prefix + "_FOLDER_MODE_COMBO 2\n" + at + "click " + prefix + "_PATH\nfile \"" + folder + "\"\n" + at +
           "check " + prefix + "_DWG_BLOCK " + (block ? "1" : "0") + "\n" + at + "click IDOK\n";
}

TEST(Copied_Kinds_Session, Every_Road_That_Copies_Carries_Every_Kind)
{
    Cadhost_Runner runner;
    const fs::path root = runner.folder();
    for (const char* folder : {"图纸", "图框 库", "出图/块", "出图/散", "出图/签块", "出图/签散"})
        fs::create_directories(root / folder);
    const fs::path drawing = root / "图纸" / "样图.dxf", library = root / "图框 库" / "A3_全类.dxf";
    ASSERT_EQ(Shell(korvel_test::Python_Script(Kinds_Scripts + "copied_kinds_drawing.py") + " " +
                    Quoted(KORVEL_SOURCE_DIR "/samples/sample.dxf") + " " + Quoted(drawing) + " " + Quoted(library) +
                    " 2>&1 | grep -v findfont"),
              "");
    fs::copy_file(root / "图纸" / "标志.png", root / "图框 库" / "标志.png");
    const fs::path machine = root / "machine";
    fs::create_directories(TK_Library_Path(machine).parent_path());
    fs::copy_file(KORVEL_SOURCE_DIR "/samples/BPlot_TK.tk", TK_Library_Path(machine));

    const std::string frame = "@IDD_DLG_PUT_TK_SETTING ", single = "@IDD_DLG_SINGLEPLOT_SETTING ";
    const fs::path script = runner.Write_Script(
        "copies.scr",
        Drawing_File_Batch("KV_DivezUrez_2", "IDD_DLG_BPLOT1", "IDC_BP1", "出图/块", true) +
            Drawing_File_Batch("KV_DivezUrez_2", "IDD_DLG_BPLOT1", "IDC_BP1", "出图/散", false) +
            Drawing_File_Batch("KV_DivezUrez_4", "IDD_DLG_BPLOT2", "IDC_BP2", "出图/签块", true) +
            Drawing_File_Batch("KV_DivezUrez_4", "IDD_DLG_BPLOT2", "IDC_BP2", "出图/签散", false) +
            // The frame turned a quarter at 5000,5000, far from the sheets.
            "command KV_DivezUrez_22\npick 0\n" + frame + "click IDC_PTK_FOLDER\nfile \"图框 库\"\n" + frame +
            "click IDC_PTK_MODE_CENTRE\n" + frame + "choose IDC_PTK_SCALE_COMBO 0\n" + frame +
            "click IDC_PTK_TEXT_POS\npick 0\n" + frame + "click IDOK\npick 2\nkey TAB\npoint 5000,5000\n" +
            "wait pumps 1\nesc\nsave \"出图/放置.dxf\"\n" +
            // Last: the single plot opens the file it writes.
            "command KV_DivezUrez_1\nkey S\n" + single + "choose IDC_FORMAT_COMBO 6\n" + single +
            "check IDC_ASK_NAME_CHECK 1\n" + single + "click IDOK\npoint 490,-10\npoint 930,307\n" +
            "file \"出图/单张.dxf\"\n");
    const Cadhost_Run run =
        runner.Run_In(root, {"--root", "machine", "--module", MODULE_2025_PATH, "--script", script.string(),
                             drawing.string()});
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
