// What a session says when a plot fails names what really happened: the plotter file that a
// full profile disk kept from being written, the folder that may not be written, a settings
// file's lost characters once, an earlier output only when it is that sheet's, the plot files
// that reached the user's folders apart from those plotted for a merge that failed, and the
// merge's list files naming the file the merge left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "session_output.h"

namespace fs = std::filesystem;

namespace {

size_t Times_In(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The first line of a file, without a byte-order mark or line end.
std::string First_Line(const fs::path& file)
{
    std::string line;
    std::ifstream in(file, std::ios::binary);
    std::getline(in, line);
    if (line.rfind("\xEF\xBB\xBF", 0) == 0)
        line.erase(0, 3);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// A session on a copy of the sample drawing in a folder of a blank, with a machine of its own
// whose per-user folder holds the sample title-block library.
class Failure_Reasons : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(Drawings());
        fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", Drawing());
        fs::create_directories(Roaming() / "Korvel");
        fs::copy_file(KORVEL_SOURCE_DIR "/samples/BPlot_TK.tk", Roaming() / "Korvel" / "BPlot_TK.tk");
    }
    fs::path Machine() const { return runner.folder() / "machine"; }
    fs::path Roaming() const { return Machine() / "c" / "Users" / "korvel" / "AppData" / "Roaming"; }
    fs::path Drawings() const { return runner.folder() / "项目 图纸"; }
    fs::path Drawing() const { return Drawings() / "总图.dxf"; }
    fs::path Temp_Folder() const { return Machine() / "c" / "Users" / "korvel" / "Documents" / "Korvel_Temp"; }
    Cadhost_Run Run(const std::string& steps, const std::vector<std::string>& more = {})
    {
        const fs::path script = runner.Write_Script("session.scr", steps);
        std::vector<std::string> arguments = {"--root", Machine().string(), "--module", MODULE_2025_PATH, "--script",
                                              script.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        arguments.push_back(Drawing().string());
        return runner.Run(arguments);
    }
    // The machine's list of limited folders, one "BYTES<TAB>FOLDER" line each; none lifts them.
    void Limit_Disks(const std::vector<std::pair<long long, fs::path>>& disks) const
    {
        if (disks.empty()) {
            fs::remove(Machine() / ".disk-full");
            return;
        }
        std::ofstream list(Machine() / ".disk-full");
        for (const auto& [bytes, folder] : disks)
            list << bytes << "\t" << folder.string() << "\n";
    }

    Cadhost_Runner runner;
};

// The batch to files of the sample's four frames into the drawing's "PDF" folder.
const std::string Batch_To_Files = "command KV_DivezUrez_2\nenter\npick 2\n"
                                   "@IDD_DLG_BPLOT1 choose IDC_BP1_FOLDER_MODE_COMBO 1\n";
const std::string Batch_Again = "enter\npick 2\n@IDD_DLG_BPLOT1 click IDCANCEL\n";

// Every batch that writes plotter files, on a full profile disk: the device file is not
// written (a box says so), the host then has no such device, and each sheet's reason names
// that file and why instead of a file not written whole.
TEST_F(Failure_Reasons, A_Sheet_That_Fails_For_Want_Of_Its_Device_File_Names_That_File_And_Why)
{
    const struct {
        const char* what;
        std::string steps;
        int sheets;
    } cases[] = {
        {"batch to files", Batch_To_Files + "@IDD_DLG_BPLOT1 click IDOK\n" + Batch_Again, 4},
        {"title-block batch",
         "command KV_DivezUrez_4\nenter\npick 2\n@IDD_DLG_BPLOT2 click IDOK\nenter\npick 2\n"
         "@IDD_DLG_BPLOT2 click IDCANCEL\n",
         4},
        {"single plot", "command KV_DivezUrez_1\npoint -10,-10\npoint 430,307\nesc\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Limit_Disks({{0, Roaming()}});
        const Cadhost_Run run = Run("msgbox OK when \"写入操作有误\"\nmsgbox OK when \"未能输出\"\n" + c.steps + "quit\n");
        Limit_Disks({});
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_NE(run.out.find("K_PDF.pc5 > 写入操作有误：磁盘已满!"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("no plot device named"), std::string::npos) << run.out;
        const std::string message = Message_Box_Text(run.out, "Korvel打印");
        EXPECT_EQ(Times_In(message, "\\plotters\\K_PDF.pc5 >（磁盘空间不足）"), static_cast<size_t>(c.sheets))
            << message;
        EXPECT_EQ(Times_In(message, " ：未能写出打印设备文件 < "), static_cast<size_t>(c.sheets)) << message;
        EXPECT_EQ(message.find("文件未能完整写出"), std::string::npos) << message;
        EXPECT_TRUE(run.out.ends_with("cadhost: the run wrote 0 plot files and 0 drawing files\n")) << run.out;
    }
}

// The single plot asks for its file; a file in a folder that may not be written is refused
// for that reason (the batches' words), not as a file held open, and the dialog asks again.
TEST_F(Failure_Reasons, The_Single_Plot_Says_Its_Folder_May_Not_Be_Written)
{
    const fs::path denied = runner.folder() / "只读 目录", elsewhere = runner.folder() / "其他 目录";
    fs::create_directories(denied);
    fs::create_directories(elsewhere);
    const std::string plot = "command KV_DivezUrez_1\nkey S\n@IDD_DLG_SINGLEPLOT_SETTING check IDC_ASK_NAME_CHECK 1\n"
                             "@IDD_DLG_SINGLEPLOT_SETTING click IDOK\npoint -10,-10\npoint 430,307\nfile \"" +
                             (denied / "总图 单张.pdf").string() + "\"\n";
    const Cadhost_Run first = Run(plot + "quit\n");
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    ASSERT_TRUE(fs::exists(denied / "总图 单张.pdf")) << first.out;

    std::ofstream(Machine() / ".denied-writes") << denied.string() << "\n";
    const Cadhost_Run second =
        Run(plot + "msgbox YES\nmsgbox OK\nfile \"" + (elsewhere / "总图 单张.pdf").string() + "\"\nquit\n");
    fs::remove(Machine() / ".denied-writes");
    ASSERT_EQ(second.status, 0) << second.err << second.out;
    const std::string message = Message_Box_Text(second.out, "Korvel打印");
    EXPECT_NE(message.find("总图 单张.pdf >\n\n没有写入权限，无法覆盖 ！\n\n请选择其他文件名 !"), std::string::npos)
        << second.out;
    EXPECT_EQ(message.find("可能处于打开状态"), std::string::npos) << message;
    EXPECT_TRUE(fs::exists(elsewhere / "总图 单张.pdf")) << second.out;
}

// A title-block library folder whose name the settings file cannot spell, picked in the
// library settings (and so saved at once and at the end): the settings file's lost
// characters are told once a session.
TEST_F(Failure_Reasons, A_Settings_File_That_Loses_Characters_Is_Named_Once_A_Session)
{
    const fs::path library = runner.folder() / "图框 库" / "𠮷祥 䶮 图框";
    fs::create_directories(library);
    const Cadhost_Run run = Run("command KV_DivezUrez_22\npick 0\n@IDD_DLG_PUT_TK_SETTING click IDC_PTK_FOLDER\nfile \"" +
                                library.string() + "\"\n@IDD_DLG_PUT_TK_SETTING click IDOK\nesc\n" + Batch_To_Files +
                                "@IDD_DLG_BPLOT1 click IDOK\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(Times_In(run.out, "\\BPlot_Cfg_ZCAD.cfg > 中有系统代码页无法表示的字符，已存为“?”。"), 1u) << run.out;
}

// Two sheets whose names differ only in the case of a full-width letter, which the file system
// takes for one name, the second failing on a nearly full disk: the file there is the first
// sheet's new one, so the second's earlier output is not said to stay; the other failed
// sheets' earlier files are.
TEST_F(Failure_Reasons, An_Earlier_Output_Is_Said_To_Stay_Only_When_It_Is_The_Sheets_Own)
{
    const fs::path pdf = Drawings() / "PDF";
    const auto rename = [](int row, const char* name) {
        return "@IDD_DLG_BPLOT1 cell IDC_BP1_LIST " + std::to_string(row) +
               " 2\n@IDD_DLG_FILENAME text IDC_EDIT_TEXT \"" + name + "\"\n@IDD_DLG_FILENAME click IDOK\n";
    };
    const Cadhost_Run first =
        Run(Batch_To_Files + rename(0, "总图Ａ") + "@IDD_DLG_BPLOT1 click IDOK\n" + Batch_Again + "quit\n");
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    ASSERT_EQ(Files_In(pdf, ".pdf").size(), 4u) << first.out;

    // Room for the first sheet's file and little more.
    Limit_Disks({{static_cast<long long>(fs::file_size(pdf / "总图Ａ.pdf")) + 64, pdf}});
    const Cadhost_Run second = Run(Batch_To_Files + rename(0, "总图Ａ") + rename(1, "总图ａ") +
                                   "@IDD_DLG_BPLOT1 click IDOK\nmsgbox OK\n" + Batch_Again + "quit\n");
    Limit_Disks({});
    ASSERT_EQ(second.status, 0) << second.err << second.out;
    const std::string message = Message_Box_Text(second.out, "Korvel打印");
    EXPECT_EQ(message.rfind("共 4 张图纸，其中以下 3 张未能输出 !\n\n总图ａ ：磁盘空间不足\n总图03 ：磁盘空间不足\n", 0), 0u)
        << second.out;
    EXPECT_NE(message.find("\n\n其中 2 张图纸原有的输出文件保持不变 !"), std::string::npos) << message;
}

// A merged run counts the merged file it left in the user's folder, not the sheets plotted
// into the temporary folder for it; when the merge fails (the output disk full) the sheets
// count apart, as plotted only for that merge.
TEST_F(Failure_Reasons, The_Closing_Line_Counts_What_Reached_The_Users_Folders)
{
    const fs::path merged = Drawings() / "合并 图纸.pdf";
    const std::string steps = "command KV_DivezUrez_2\nenter\npick 2\n@IDD_DLG_BPLOT1 check IDC_BP1_MERGE_PDF 1\n"
                              "@IDD_DLG_BPLOT1 click IDOK\nfile \"" + merged.string() + "\"\n";
    const struct {
        const char* what;
        bool output_full;
        const char* closing;
    } cases[] = {
        {"merged", false, "\ncadhost: the run wrote 1 plot file and 0 drawing files\n"},
        {"output disk full",
         true,
         "\ncadhost: the run wrote 0 plot files and 0 drawing files; 4 plot files were written only for a merge "
         "that failed\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.output_full)
            Limit_Disks({{0, Drawings()}});
        const bool earlier = fs::exists(merged);
        const Cadhost_Run run = Run("msgbox OK when \"调用PDF合并命令出错\"\n" + steps + (earlier ? "msgbox YES\n" : "") +
                                    Batch_Again + "quit\n");
        Limit_Disks({});
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_EQ(Files_In(Temp_Folder(), ".pdf").size(), 4u) << run.out;
        EXPECT_EQ(Message_Box_Text(run.out, "文件合并报错").empty(), !c.output_full) << run.out;
        EXPECT_TRUE(fs::exists(merged)) << run.out;
        EXPECT_TRUE(run.out.ends_with(c.closing)) << run.out;
    }
}

// A merged run whose temporary folder fills, so that the sheets written are merged beside the
// target, and whose companion's merge comes out short, so that the fallback program merges
// them: its list files and the drawing's "Merge_Infor" all name the partial file that is there.
TEST_F(Failure_Reasons, After_A_Fallback_Merge_Its_List_Files_Name_The_File_There)
{
    const fs::path merged = Drawings() / "合并 图纸.pdf", partial = Drawings() / "合并 图纸（部分）.pdf";
    const fs::path saved = Drawings() / "存档.dxf";
    const std::string steps = "command KV_DivezUrez_2\nenter\npick 2\n@IDD_DLG_BPLOT1 check IDC_BP1_MERGE_PDF 1\n"
                              "@IDD_DLG_BPLOT1 click IDOK\nfile \"" + merged.string() + "\"\n";
    const Cadhost_Run first = Run(steps + Batch_Again + "quit\n");
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    ASSERT_TRUE(fs::exists(Temp_Folder() / "2.pdf")) << first.out;

    Limit_Disks({{static_cast<long long>(fs::file_size(Temp_Folder() / "1.pdf") + fs::file_size(Temp_Folder() / "2.pdf")) +
                      64,
                  Temp_Folder()}});
    std::ofstream(Machine() / ".short-write-once") << "100\t" << (Drawings() / "合并 图纸（部分）.~new.pdf").string() << "\n";
    const Cadhost_Run second = Run("msgbox OK when \"未能输出\"\n" + steps + "msgbox YES\n" + Batch_Again + "save \"" +
                                   saved.string() + "\"\nquit\n");
    Limit_Disks({});
    ASSERT_EQ(second.status, 0) << second.err << second.out;
    ASSERT_TRUE(fs::exists(partial)) << second.out;

    const fs::path korvel = Roaming() / "Korvel";
    const std::string record =
        Shell("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]).rootdict; "
              "print(d['Merge_Infor']['Merge_Infor'].tags[1].value)\" " + Quoted(saved) + " 2>&1 | grep -v findfont");
    ASSERT_NE(record.find(partial.filename().string()), std::string::npos) << record;
    for (const char* list : {"plot2.tm", "plot3.tm"}) {
        SCOPED_TRACE(list);
        ASSERT_TRUE(fs::exists(korvel / list)) << second.out;
        EXPECT_EQ(First_Line(korvel / list) + "\n", record);
    }
}

}  // namespace
