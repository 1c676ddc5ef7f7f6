// A drawing opened during a session, by OPEN or by the drawing-file output of the single plot,
// is named in the machine's own form whatever form the script step gave its path in, so the
// batch plot's files land beside it and not in the user's profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "session_output.h"

namespace fs = std::filesystem;

namespace {

// KV_DivezUrez_2 on the current drawing: the whole drawing, printed to one PDF file a sheet in
// the subfolder "PDF" of the drawing's folder, then the window closed.
const std::string Batch_Plot = "command KV_DivezUrez_2\nenter\npick 2\n"
                               "@IDD_DLG_BPLOT1 choose IDC_BP1_FORMAT_COMBO 0\n"
                               "@IDD_DLG_BPLOT1 choose IDC_BP1_FOLDER_MODE_COMBO 1\n"
                               "@IDD_DLG_BPLOT1 check IDC_BP1_MERGE_PDF 0\n"
                               "@IDD_DLG_BPLOT1 click IDOK\nenter\npick 2\n@IDD_DLG_BPLOT1 click IDCANCEL\n";

struct Opened_Case {
    const char* label;
    // The session's steps up to the opened drawing, with FOLDER for the session's folder.
    const char* steps;
    const char* drawing;  // the opened drawing, relative to the session's folder
    int sheets;           // the sheets it holds
};

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(Opened_Drawing_Folder, A_Drawing_Opened_In_The_Session_Plots_Beside_Itself)
{
    const std::string export_steps = "command KV_DivezUrez_1\nkey S\n"
                                     "@IDD_DLG_SINGLEPLOT_SETTING choose IDC_FORMAT_COMBO 6\n"
                                     "@IDD_DLG_SINGLEPLOT_SETTING check IDC_ASK_NAME_CHECK 1\n"
                                     "@IDD_DLG_SINGLEPLOT_SETTING click IDOK\npoint -10,-10\npoint 430,307\n";
    const Opened_Case cases[] = {
        {"OPEN with a host path", "command OPEN\nfile \"FOLDER/项目 资料/二〇二六/结构 平面.dxf\"\n",
         "项目 资料/二〇二六/结构 平面.dxf", 2},
        {"OPEN with a path relative to the starting folder", "command OPEN\nfile \"项目 资料/二〇二六/结构 平面.dxf\"\n",
         "项目 资料/二〇二六/结构 平面.dxf", 2},
        {"OPEN with a drive path written with '/'",
         "command OPEN\nfile \"Z:FOLDER/项目 资料/二〇二六/结构 平面.dxf\"\n", "项目 资料/二〇二六/结构 平面.dxf", 2},
        {"OPEN with FILEDIA off and the path typed", "command SETVAR\nanswer \"FILEDIA\"\nanswer \"0\"\n"
                                                     "command OPEN\nanswer \"FOLDER/项目 资料/二〇二六/结构 平面.dxf\"\n",
         "项目 资料/二〇二六/结构 平面.dxf", 2},
        {"the drawing the single plot's drawing-file output opens",
         "file \"FOLDER/导出 图纸/单张.dxf\"\n", "导出 图纸/单张.dxf", 1},
    };
    for (const Opened_Case& c : cases) {
        SCOPED_TRACE(c.label);
        Cadhost_Runner runner;
        const fs::path folder = runner.folder();
        fs::create_directories(folder / "项目 资料" / "二〇二六");
        fs::create_directories(folder / "导出 图纸");
        fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/single_sheets.dxf",
                      folder / "项目 资料" / "二〇二六" / "结构 平面.dxf");
        const bool exported = std::string(c.drawing).rfind("导出", 0) == 0;
        const std::string steps = (exported ? export_steps : std::string()) +
                                  Replaced(c.steps, "FOLDER", folder.string()) + Batch_Plot;
        const fs::path script = runner.Write_Script("open.scr", steps);
        const std::string start = exported ? (folder / "项目 资料" / "二〇二六" / "结构 平面.dxf").string() : "";
        const Cadhost_Run run = runner.Run_In(folder, {"--root", (folder / "machine").string(), "--module",
                                                       MODULE_2025_PATH, "--script", script.string(), start});
        EXPECT_EQ(run.status, 0) << run.err << run.out;
        const fs::path beside = (folder / c.drawing).parent_path() / "PDF";
        EXPECT_EQ(Files_In(beside, ".pdf").size(), static_cast<size_t>(c.sheets)) << run.out;
        EXPECT_TRUE(Files_In(folder / "machine" / "c" / "Users" / "korvel" / "PDF", ".pdf").empty()) << run.out;
    }
}
