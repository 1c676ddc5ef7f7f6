// A merged run by frames (KV_DivezUrez_2) and by title blocks (KV_DivezUrez_4) on the sample
// drawing in a folder of a blank, the drawing saved afterwards: its "Merge_Infor" names the
// merged file the run wrote, not the temporary that the merge wrote beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cadhost_runner.h"
#include "session_output.h"
#include "tk_library_file.h"

namespace fs = std::filesystem;

namespace {

TEST(Merge_Record_Session, The_Saved_Drawing_Names_The_Merged_File)
{
    const struct {
        const char* command;
        const char* dialog;
        const char* merge_check;
        const char* last_title;  // of the merged file's outline
    } cases[] = {
        {"KV_DivezUrez_2", "IDD_DLG_BPLOT1", "IDC_BP1_MERGE_PDF", "总图04"},
        {"KV_DivezUrez_4", "IDD_DLG_BPLOT2", "IDC_BP2_MERGE_PDF", "KV-004_详图"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Cadhost_Runner runner;
        const fs::path folder = runner.folder() / "合并 输出";
        fs::create_directories(folder);
        const fs::path drawing = folder / "总图.dxf", merged = folder / "总图 合并.pdf", saved = folder / "存档.dxf";
        fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", drawing);
        const fs::path machine = runner.folder() / "machine";
        fs::create_directories(TK_Library_Path(machine).parent_path());
        fs::copy_file(KORVEL_SOURCE_DIR "/samples/BPlot_TK.tk", TK_Library_Path(machine));
        const std::string at = std::string("@") + c.dialog + " ";
        const fs::path script = runner.Write_Script(
            "session.scr", std::string("command ") + c.command + "\nenter\npick 2\n" + at + "check " + c.merge_check +
                               " 1\n" + at + "click IDOK\nfile \"" + merged.string() + "\"\nenter\npick 2\n" + at +
                               "click IDCANCEL\nsave \"" + saved.string() + "\"\nquit\n");
        const Cadhost_Run run = runner.Run({"--root", machine.string(), "--module", MODULE_2025_PATH, "--module",
                                            (fs::path(MODULE_2025_PATH).parent_path() / "Pelorin.dll").string(), "--script",
                                            script.string(), drawing.string()});
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        ASSERT_EQ(Page_Sides(merged).size(), 4u) << run.out;

        // The record's count and target, and its last file's title.
        const std::string record =
            Shell("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]).rootdict; "
                  "v=[t.value for t in d['Merge_Infor']['Merge_Infor'].tags]; print(v[0]); "
                  "print(v[1].rsplit(chr(92), 1)[-1]); print(v[-1])\" " +
                  Quoted(saved) + " 2>&1 | grep -v findfont");
        EXPECT_EQ(record, std::string("4\n总图 合并.pdf\n") + c.last_title + "\n") << run.out;
    }
}

}  // namespace
