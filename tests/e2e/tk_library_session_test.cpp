// The title-block library file in the per-user folder: read when the module loads, written
// back when it unloads, and left as it is when it could not be read whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cadhost_runner.h"

namespace {

std::string Library_Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A library file of an older version: two definitions (without the fields of later
// versions), the catalogue and the numbering with the prefix "P-".
std::string Old_Library_File()
{
    std::string text = "20200101\r\n2\r\n";
    for (const char* block : {"TK_A1", "TK_A2"}) {
        text += std::string("Frame\r\n") + block + "\r\nA_B\r\n0\r\n1\r\n841\r\n594\r\n";
        for (int i = 0; i < 10; ++i) text += "-10\r\n-5\r\n10\r\n5\r\n";
        text += "2\r\n1\r\n";
    }
    text += "Standard\r\nKorvel_EN.shx\r\nKorvel_HZ.shx\r\n300\r\n0.8\r\n1\r\n300\r\n0.8\r\n256\r\n0\r\n1\r\n"
            "Continuous\r\n-3\r\n1\r\n1000\r\n3\r\n900\r\n2300\r\n9850\r\n3\r\n0\r\n1\r\n3\r\n"
            "1\r\nP-\r\n1\r\n_\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    return text;
}

class TK_Library_Session_Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A first session sets the host profile up, so that the next one writes the library
        // only when it unloads.
        const Cadhost_Run first = runner.Run_Script({MODULE_2025_PATH}, "command Korvel\n");
        ASSERT_EQ(first.status, 0) << first.err;
    }
    std::filesystem::path Library_File() const
    {
        return runner.folder() / "machine" / "c" / "Users" / "korvel" / "AppData" / "Roaming" / "Korvel" /
               "BPlot_TK.tk";
    }

    Cadhost_Runner runner;
};

TEST_F(TK_Library_Session_Test, The_Library_File_Is_Read_At_Load_And_Written_Back_At_Unload)
{
    const std::string old_file = Old_Library_File();
    std::ofstream(Library_File(), std::ios::binary) << old_file;
    const Cadhost_Run run = runner.Run_Script({MODULE_2025_PATH}, "command Korvel\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("不完整"), std::string::npos) << run.out;

    // Rewritten in the current format: a newer stamp, the definitions, the numbering, and
    // the fields the old file did not have (47 paper names at the end).
    const std::string written = Library_Bytes(Library_File());
    EXPECT_GT(std::stol(written.substr(0, 8)), 20241215L);
    EXPECT_NE(written.find("\r\nTK_A1\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nTK_A2\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nP-\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nA_B_T_C\r\n+\r\n0\r\n0\r\n47\r\n"), std::string::npos) << written;
}

TEST_F(TK_Library_Session_Test, A_Library_File_Cut_Short_Is_Reported_At_Load_And_Left_As_It_Is)
{
    const std::string old_file = Old_Library_File();
    const std::string cut = old_file.substr(0, old_file.find("TK_A2") + 30);
    std::ofstream(Library_File(), std::ios::binary) << cut;
    const Cadhost_Run run = runner.Run_Script({MODULE_2025_PATH}, "command Korvel\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t notice = run.out.find("BPlot_TK.tk > 不完整或已损坏，读入了其中完整的 1 个图框信息。");
    ASSERT_NE(notice, std::string::npos) << run.out;
    EXPECT_LT(notice, run.out.find("K-批打印软件已成功加载"));
    // Read again at unload, unchanged: not told again.
    EXPECT_EQ(run.out.find("不完整或已损坏", notice + std::string("BPlot_TK.tk > 不完整或已损坏").size()), std::string::npos) << run.out;
    EXPECT_EQ(Library_Bytes(Library_File()), cut);
}

// The sample's library with its count of definitions one too low gives the definition behind
// the counted one too, yet it is damage, named at load, and the file stays byte for byte at
// unload.
TEST_F(TK_Library_Session_Test, The_Sample_Library_With_A_Count_Too_Low_Is_Named_And_Left_As_It_Is)
{
    std::string sample = Library_Bytes(KORVEL_SOURCE_DIR "/samples/BPlot_TK.tk");
    const size_t count = sample.find("\r\n2\r\n");
    ASSERT_EQ(count, 8u) << "the sample's library holds two definitions";
    sample[count + 2] = '1';
    std::ofstream(Library_File(), std::ios::binary) << sample;
    const Cadhost_Run run = runner.Run_Script({MODULE_2025_PATH}, "command Korvel\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("BPlot_TK.tk > 不完整或已损坏，读入了其中完整的 2 个图框信息。"), std::string::npos) << run.out;
    EXPECT_EQ(Library_Bytes(Library_File()), sample);
}

// A library a newer version of the program wrote stays byte for byte through a session, also
// when the library dialog closes with OK unchanged, and the command line says why.
TEST_F(TK_Library_Session_Test, A_Library_Of_A_Newer_Program_Stays_As_It_Is_Unless_Changed)
{
    std::string newer = Library_Bytes(KORVEL_SOURCE_DIR "/samples/BPlot_TK.tk");
    newer.replace(0, 8, "99991231");
    newer += "新字段\r\n";
    for (const char* steps : {"command Korvel\n", "command KV_DivezUrez_3\n@IDD_DLG_TK_DEFINE click IDOK\n"}) {
        SCOPED_TRACE(steps);
        std::ofstream(Library_File(), std::ios::binary) << newer;
        const Cadhost_Run run = runner.Run_Script({MODULE_2025_PATH}, steps);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("BPlot_TK.tk > 由较新版本的程序写入，本程序只读入能识别的内容；未作修改时原文件保持不变。"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("BPlot_TK.tk > 由较新版本的程序写入且未作修改，原文件保持不变。"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("不完整"), std::string::npos) << run.out;
        EXPECT_EQ(Library_Bytes(Library_File()), newer);
    }
}

// The first session of a new host profile sets the profile up, yet a library a newer version of
// the program wrote stays byte for byte: the user changed nothing.
TEST(TK_Library_New_Profile_Test, A_Library_Of_A_Newer_Program_Stays_Through_The_First_Session)
{
    const Cadhost_Runner runner;
    const std::filesystem::path folder =
        runner.folder() / "machine" / "c" / "Users" / "korvel" / "AppData" / "Roaming" / "Korvel";
    std::filesystem::create_directories(folder);
    std::string newer = Library_Bytes(KORVEL_SOURCE_DIR "/samples/BPlot_TK.tk");
    newer.replace(0, 8, "20991231");
    std::ofstream(folder / "BPlot_TK.tk", std::ios::binary) << newer;
    const Cadhost_Run run = runner.Run_Script({MODULE_2025_PATH}, "command Korvel\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("BPlot_TK.tk > 由较新版本的程序写入且未作修改，原文件保持不变。"), std::string::npos) << run.out;
    EXPECT_EQ(Library_Bytes(folder / "BPlot_TK.tk"), newer);
    EXPECT_FALSE(std::filesystem::exists(folder / "BPlot_TK.tk.bad"));
}

// Closing the library dialog with OK writes a library file that did not read whole over
// only after a change: else it stays as it is and the command line says so, also when
// nothing could be read and the title-block command opened the dialog on the empty library.
TEST_F(TK_Library_Session_Test, A_Damaged_Library_File_Stays_When_The_Library_Dialog_Closes_Unchanged)
{
    const std::string old_file = Old_Library_File();
    const struct {
        const char* what;
        std::string text;
        std::string steps;
    } cases[] = {
        {"nothing readable, from the title-block command", "损坏的图框库",
         "command KV_DivezUrez_4\nmsgbox OK\n@IDD_DLG_TK_DEFINE click IDOK\n"},
        {"a version alone, from the title-block command", "20241216\r\n0\r\n",
         "command KV_DivezUrez_4\nmsgbox OK\n@IDD_DLG_TK_DEFINE click IDOK\n"},
        {"cut after one definition", old_file.substr(0, old_file.find("TK_A2") + 30),
         "command KV_DivezUrez_3\n@IDD_DLG_TK_DEFINE click IDOK\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(Library_File(), std::ios::binary) << c.text;
        const Cadhost_Run run = runner.Run_Script({MODULE_2025_PATH}, c.steps);
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_NE(run.out.find("BPlot_TK.tk > 未完整读入且未作修改，原文件保持不变。"), std::string::npos) << run.out;
        EXPECT_EQ(Library_Bytes(Library_File()), c.text);
        EXPECT_FALSE(std::filesystem::exists(Library_File().string() + ".bad"));
    }
}

}  // namespace
