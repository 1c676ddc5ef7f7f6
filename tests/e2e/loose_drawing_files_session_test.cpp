// Drawing-file output with "存为图块" off, by frames (KV_DivezUrez_2) and by title blocks
// (KV_DivezUrez_4), on the sample drawing whose third sheet holds a hatch and a dimension:
// every sheet's file holds its entities loose, the sheet's block definition beside them, and
// nothing of the sheet markers, and ezdxf reads it with no audit error that the sample lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "session_output.h"
#include "tk_library_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path Samples = KORVEL_SOURCE_DIR "/samples";
const std::string Scripts = "tests/e2e/";

struct Loose_Case {
    const char* command;
    const char* dialog;
    const char* format_combo;
    const char* folder_mode_combo;
    const char* block_check;
};

TEST(Loose_Drawing_Files_Session, Every_Sheet_Comes_Out_Loose_Without_Markers)
{
    const Loose_Case cases[] = {
        {"KV_DivezUrez_2", "IDD_DLG_BPLOT1", "IDC_BP1_FORMAT_COMBO", "IDC_BP1_FOLDER_MODE_COMBO", "IDC_BP1_DWG_BLOCK"},
        {"KV_DivezUrez_4", "IDD_DLG_BPLOT2", "IDC_BP2_FORMAT_COMBO", "IDC_BP2_FOLDER_MODE_COMBO", "IDC_BP2_DWG_BLOCK"},
    };
    for (const Loose_Case& c : cases) {
        SCOPED_TRACE(c.command);
        Cadhost_Runner runner;
        const fs::path folder = runner.folder() / "图纸 输出";
        fs::create_directories(folder);
        const fs::path drawing = folder / "样图.dxf";
        ASSERT_EQ(Shell(korvel_test::Python_Script(Scripts + "sample_with_dimension.py") + " " + Quoted(Samples / "sample.dxf") +
                        " " + Quoted(drawing) + " 2>&1 | grep -v findfont"),
                  "");
        const fs::path machine = runner.folder() / "machine";
        fs::create_directories(TK_Library_Path(machine).parent_path());
        fs::copy_file(Samples / "BPlot_TK.tk", TK_Library_Path(machine));
        const std::string at = std::string("@") + c.dialog + " ";
        const fs::path script = runner.Write_Script(
            "session.scr", std::string("command ") + c.command + "\nenter\npick 2\n" + at + "choose " + c.format_combo +
                               " 6\n" + at + "choose " + c.folder_mode_combo + " 1\n" + at + "check " + c.block_check +
                               " 0\n" + at + "click IDOK\n");
        const Cadhost_Run run =
            runner.Run({"--root", machine.string(), "--module", MODULE_2025_PATH, "--script", script.string(), drawing.string()});
        ASSERT_EQ(run.status, 0) << run.err << run.out;

        const std::vector<fs::path> files = Files_In(folder / "DWG", ".dxf");
        ASSERT_EQ(files.size(), 4u) << run.out;
        std::string command = korvel_test::Python_Script(Scripts + "loose_sheet_check.py") + " " + Quoted(drawing);
        for (const fs::path& file : files) command += " " + Quoted(file);
        const std::vector<std::string> lines = Lines(Shell(command + " 2>&1 | grep -v findfont"), "");
        ASSERT_EQ(lines.size(), files.size()) << Shell(command + " 2>&1");
        // The third sheet's hatch and dimension lie loose in its file, and nothing anywhere
        // is a reference to a sheet's block; the sheet's block stays as its definition, and
        // every dimension graphics block is one a dimension shows.
        std::vector<std::string> expected;
        for (size_t i = 0; i < files.size(); ++i)
            expected.push_back(files[i].filename().string() + " sheet-inserts=0 HATCH=" + (i == 2 ? "1" : "0") +
                               " DIMENSION=" + (i == 2 ? "1" : "0") + " sheet-blocks=1 unshown-D=0 markers=0 new-audit=[]");
        EXPECT_EQ(lines, expected) << run.out;
    }
}

}  // namespace
