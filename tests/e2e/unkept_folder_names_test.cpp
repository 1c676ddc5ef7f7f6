// Folders picked under names the settings file cannot spell: it is written in the machine's
// ANSI code page (936), which has no "𠮷" or "䶮" and stores "?" for them. The session that
// picked such a folder uses it and says at once that it cannot be kept; the next one, which
// reads "?祥 ? 图纸" back, never makes or writes to a folder of that name: the batch plots into
// the drawing's folder and the title-block library is the default one, and each says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cadhost_runner.h"

namespace fs = std::filesystem;

namespace {

// The PDF files in the folder, by name.
std::vector<std::string> Pdf_Files_In(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".pdf")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Unkept_Folder_Names, A_Later_Session_Never_Writes_Where_Only_The_Stored_Name_Leads)
{
    Cadhost_Runner runner;
    const fs::path drawings = runner.folder() / "图纸";
    const fs::path output = runner.folder() / "输出 文件" / "𠮷祥 䶮 图纸";
    const fs::path library = runner.folder() / "图框 库" / "𠮷祥 䶮 图框";
    for (const fs::path& folder : {drawings, output, library})
        fs::create_directories(folder);
    fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", drawings / "总图.dxf");
    const std::string frames = "command KV_DivezUrez_22\npick 0\n";
    const std::string print = "@IDD_DLG_PUT_TK_SETTING click IDOK\nesc\ncommand KV_DivezUrez_2\nenter\npick 2\n"
                              "@IDD_DLG_BPLOT1 choose IDC_BP1_FORMAT_COMBO 0\n@IDD_DLG_BPLOT1 check IDC_BP1_MERGE_PDF 0\n";
    const std::string end = "@IDD_DLG_BPLOT1 click IDOK\nquit\n";
    const fs::path picking = runner.Write_Script(
        "picking.scr", frames + "@IDD_DLG_PUT_TK_SETTING click IDC_PTK_FOLDER\nfile \"图框 库/𠮷祥 䶮 图框\"\n" + print +
                           "@IDD_DLG_BPLOT1 choose IDC_BP1_FOLDER_MODE_COMBO 2\n@IDD_DLG_BPLOT1 click IDC_BP1_PATH\n"
                           "file \"输出 文件/𠮷祥 䶮 图纸\"\n" +
                           end);
    const fs::path again = runner.Write_Script("again.scr", frames + print + end);
    const auto run = [&](const fs::path& script) {
        return runner.Run_In(runner.folder(), {"--root", "machine", "--module", MODULE_2025_PATH, "--script",
                                               script.string(), "图纸/总图.dxf"});
    };
    const std::vector<std::string> sheets = {"总图01.pdf", "总图02.pdf", "总图03.pdf", "总图04.pdf"};

    const Cadhost_Run first = run(picking);
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    const std::string not_kept = " > 的名称中有系统代码页无法表示的字符：本次使用该文件夹，但无法保存到设置中供下次使用。";
    EXPECT_NE(first.out.find("\\𠮷祥 䶮 图纸" + not_kept), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\\𠮷祥 䶮 图框" + not_kept), std::string::npos) << first.out;
    EXPECT_EQ(Pdf_Files_In(output), sheets) << first.out;

    const Cadhost_Run second = run(again);
    ASSERT_EQ(second.status, 0) << second.err << second.out;
    EXPECT_NE(second.out.find("\\?祥 ? 图纸 > 的名称中有系统代码页无法表示的字符，设置中只存下了“?”，无法找回该文件夹；"
                              "本次改用图形所在的文件夹 <"),
              std::string::npos)
        << second.out;
    EXPECT_NE(second.out.find("\\?祥 ? 图框 > 的名称中有系统代码页无法表示的字符，设置中只存下了“?”，无法找回该文件夹；"
                              "改用默认的图框库文件夹 <"),
              std::string::npos)
        << second.out;
    EXPECT_EQ(Pdf_Files_In(drawings), sheets) << second.out;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(runner.folder()))
        EXPECT_EQ(entry.path().filename().string().find('?'), std::string::npos) << entry.path();
}

}  // namespace
