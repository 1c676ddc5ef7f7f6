// Library files that lost a whole line of their head, or had a value of a record emptied: a
// session on a drawing in a folder of Chinese name with a blank reads every record behind the
// damage that is whole, names the file, and leaves it as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "text_lines.h"

namespace fs = std::filesystem;

namespace {

// The rows a "rows" step printed of the list, one line each.
std::vector<std::string> Listed_Rows(const std::string& out, const std::string& list)
{
    std::vector<std::string> rows;
    std::istringstream lines(out);
    const std::string mark = "rows " + list + ":";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(mark, 0) == 0)
            rows.push_back(line.substr(mark.size()));
    return rows;
}

class Library_Missing_Lines : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(drawing.parent_path());
        fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", drawing);
        fs::create_directories(config);
    }
    Cadhost_Run Run(const std::string& steps) const
    {
        return runner.Run({"--root", (runner.folder() / "machine").string(), "--module", MODULE_2025_PATH, "--script",
                           runner.Write_Script("会话.scr", steps).string(), drawing.string()});
    }
    static void Write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    Cadhost_Runner runner;
    const fs::path drawing = runner.folder() / "图纸 目录" / "总 平面.dxf";
    const fs::path config = runner.folder() / "machine" / "c" / "Users" / "korvel" / "AppData" / "Roaming" / "Korvel";
};

// The sample's title-block library (KV_图框A3, then KV_图框A2) with a head line missing or the
// first definition's paper side emptied: the title-block batch finds the sheets of every
// definition that is whole.
TEST_F(Library_Missing_Lines, A_Title_Block_Library_Gives_Every_Whole_Definition_Behind_The_Damage)
{
    const std::string sample = Read_File(KORVEL_SOURCE_DIR "/samples/BPlot_TK.tk");
    const std::string list = "command KV_DivezUrez_4\nenter\npick 2\n@IDD_DLG_BPLOT2 rows IDC_BP2_LIST\n"
                             "@IDD_DLG_BPLOT2 click IDCANCEL\n";
    Write(config / "BPlot_TK.tk", sample);
    const Cadhost_Run whole = Run(list);
    ASSERT_EQ(whole.status, 0) << whole.err << whole.out;
    const std::vector<std::string> every_sheet = Listed_Rows(whole.out, "IDC_BP2_LIST");
    ASSERT_FALSE(every_sheet.empty()) << whole.out;

    const struct {
        const char* what;
        std::string text;
        int definitions;
    } cases[] = {
        {"no version line", Without_Lines(sample, 0), 2},
        {"no count line", Without_Lines(sample, 1), 2},
        {"neither version nor count line", Without_Lines(sample, 0, 2), 2},
        // The short side of the first definition's paper is line 8 of the file.
        {"the first definition's paper side emptied", Emptied_Line(sample, 8), 1},
        {"the first definition's paper side missing", Without_Lines(sample, 8), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(config / "BPlot_TK.tk", c.text);
        const Cadhost_Run run = Run(list);
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_NE(run.out.find("BPlot_TK.tk > 不完整或已损坏，读入了其中完整的 " + std::to_string(c.definitions) +
                               " 个图框信息。"),
                  std::string::npos)
            << run.out;
        const std::vector<std::string> rows = Listed_Rows(run.out, "IDC_BP2_LIST");
        if (c.definitions == 2) {
            EXPECT_EQ(rows, every_sheet) << run.out;
        } else {
            // The sheets of KV_图框A2 only.
            EXPECT_FALSE(rows.empty()) << run.out;
            EXPECT_LT(rows.size(), every_sheet.size()) << run.out;
        }
        EXPECT_EQ(Read_File(config / "BPlot_TK.tk"), c.text);
    }
}

// A signature library of three signatures with a head line missing: the signature library
// dialog lists all three, and the file is named and kept as it is.
TEST_F(Library_Missing_Lines, A_Signature_Library_Gives_Every_Signature_Behind_A_Missing_Head_Line)
{
    // Version, header, count; each record: stamp, one shape (stamp, kind, two points), width,
    // height, number, name (CP936), code, three reserved values, enabled.
    std::string whole = "20261210\r\n0\r\n3\r\n";
    const char* names[] = {"\xD5\xC5\xC8\xFD", "\xC0\xEE\xCB\xC4", "\xCD\xF5\xCE\xE5"};  // 张三 李四 王五
    for (int i = 0; i < 3; ++i)
        whole += "20261210\r\n1\r\n20261210\r\n1\r\n2\r\n0   0\r\n10   5\r\n10\r\n5\r\n" + std::to_string(i + 1) + "\r\n" +
                 names[i] + "\r\n0\r\n0\r\n0\r\n0\r\n1\r\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no version line", Without_Lines(whole, 0)},
        {"no header line", Without_Lines(whole, 1)},
        {"no count line", Without_Lines(whole, 2)},
        {"no head lines at all", Without_Lines(whole, 0, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(config / "Sign.kvlib1", c.text);
        const Cadhost_Run run =
            Run("command KV_DivezUrez_6\n@IDD_DLG_SIGN_LIB rows IDC_SIGN_LIB_LIST\n@IDD_DLG_SIGN_LIB click IDCANCEL\n");
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_NE(run.out.find("Sign.kvlib1 > 不完整或已损坏，读入了其中完整的 3 个签名"), std::string::npos) << run.out;
        const std::vector<std::string> rows = Listed_Rows(run.out, "IDC_SIGN_LIB_LIST");
        ASSERT_EQ(rows.size(), 3u) << run.out;
        for (const char* name : {"张三", "李四", "王五"})
            EXPECT_NE(run.out.find(name), std::string::npos) << run.out;
        EXPECT_EQ(Read_File(config / "Sign.kvlib1"), c.text);
    }
}

}  // namespace
