// The message that names the sheets of a run whose output was not written, and why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plot/output_failures.h"
#include "script/utf8.h"
#include "win/win_error.h"

namespace {

TEST(Output_Failures, The_Reason_Is_Told_In_The_Plug_Ins_Words)
{
    // ERROR_WRITE_FAULT and ERROR_SUCCESS give the same text, so a zero code still yields a reason
    // rather than an empty one.
    const struct {
        DWORD error;
        const wchar_t* reason;
    } cases[] = {
        {ERROR_DISK_FULL, L"磁盘空间不足"},
        {ERROR_ACCESS_DENIED, L"没有写入权限"},
        {ERROR_PATH_NOT_FOUND, L"输出文件夹不存在"},
        {ERROR_SHARING_VIOLATION, L"文件可能处于打开状态，无法覆盖"},
        {ERROR_WRITE_FAULT, L"文件未能完整写出"},
        {ERROR_SUCCESS, L"文件未能完整写出"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write_Failure_Reason(c.error), CString(c.reason)) << c.error;
}

TEST(Output_Failures, One_Message_Lists_The_Failed_Sheets_And_Says_When_None_Was_Written)
{
    Output_Failures failures;
    EXPECT_TRUE(failures.Empty());
    failures.Add(L"图-02", ERROR_DISK_FULL);
    failures.Add(L"图-05 平面", ERROR_ACCESS_DENIED);
    // Message takes the run's sheet count. 9 sheets with 2 failures gives the partial heading with
    // both numbers, then one line per failure in the order added: name, space, full-width colon,
    // reason.
    EXPECT_EQ(failures.Message(9),
              CString(L"共 9 张图纸，其中以下 2 张未能输出 !\n\n图-02 ：磁盘空间不足\n图-05 平面 ：没有写入权限\n\n"
                      L"这些图纸原有的输出文件保持不变 !"));
    // When the count equals the failures, 2 here, the heading says every sheet failed. Both forms
    // end with the same line about earlier files, though Add was given no file.
    EXPECT_EQ(failures.Message(2),
              CString(L"全部 2 张图纸均未能输出 !\n\n图-02 ：磁盘空间不足\n图-05 平面 ：没有写入权限\n\n"
                      L"这些图纸原有的输出文件保持不变 !"));
}

// Sheets noted with the files they were to replace: earlier files are said to stay only as
// far as they are there and no other sheet of the run wrote them (under a name the file
// system takes for the same, a full-width letter's case aside).
TEST(Output_Failures, Earlier_Files_Are_Said_To_Stay_Only_When_They_Are_There)
{
    // The process id keeps parallel runs apart, and the non-ASCII name sends every path through
    // the UTF-8 conversions.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("输出 图纸-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "图-01.pdf") << "%PDF";
    std::ofstream(folder / "图-02.pdf") << "%PDF";
    // A full-width capital A, which the cases name in lower case and with PDF in upper case.
    std::ofstream(folder / "图Ａ.pdf") << "%PDF";
    auto file = [&](const char* name) { return CString(platform::From_Utf8((folder / name).string()).c_str()); };
    // ending is compared with the tail of the message; written lists files that other sheets
    // produced, recorded before any failure is added.
    const struct {
        const char* what;
        std::vector<const char*> files;
        const wchar_t* ending;
        std::vector<const char*> written = {};
    } cases[] = {
        {"all there", {"图-01.pdf", "图-02.pdf"}, L"：磁盘空间不足\n\n这些图纸原有的输出文件保持不变 !"},
        {"one there", {"图-01.pdf", "图-03.pdf"}, L"：磁盘空间不足\n\n其中 1 张图纸原有的输出文件保持不变 !"},
        {"none there", {"图-03.pdf", "图-04.pdf"}, L"图-04 ：磁盘空间不足"},
        {"one written by another sheet", {"图-01.pdf", "图ａ.pdf"},
         L"：磁盘空间不足\n\n其中 1 张图纸原有的输出文件保持不变 !", {"图-03.pdf", "图Ａ.PDF"}},
        {"both written by other sheets", {"图-01.pdf", "图-02.pdf"}, L"图-02 ：磁盘空间不足",
         {"图-02.pdf", "图-01.pdf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Output_Failures failures;
        for (const char* name : c.written)
            failures.Written(file(name));
        // Each failure is named by the file's stem, takes its reason as text and carries the full
        // path of the file it was to replace.
        for (const char* name : c.files)
            failures.Add(CString(platform::From_Utf8(std::filesystem::path(name).stem().string()).c_str()),
                         Write_Failure_Reason(ERROR_DISK_FULL), file(name));
        // 5 exceeds the two failures, so only the ending tells the cases apart. Where no earlier
        // file stays, the last entry itself ends the message.
        const CString text = failures.Message(5);
        EXPECT_EQ(text.Right(static_cast<int>(wcslen(c.ending))), CString(c.ending)) << platform::To_Utf8(text.GetString());
    }
    std::filesystem::remove_all(folder);
}

// With 23 failures only the first 20 are listed, and the rest, 23 − 20 = 3, are counted on one
// line.
TEST(Output_Failures, A_Long_List_Names_Twenty_Sheets_And_Counts_The_Rest)
{
    Output_Failures failures;
    for (int i = 1; i <= 23; ++i) {
        CString sheet;
        sheet.Format(L"图-%02d", i);
        failures.Add(sheet, ERROR_DISK_FULL);
    }
    const std::string text = platform::To_Utf8(failures.Message(30).GetString());
    // The space and full-width colon that follow a name in the list make each search match an
    // entry line only.
    EXPECT_NE(text.find("图-20 ："), std::string::npos) << text;
    EXPECT_EQ(text.find("图-21 ："), std::string::npos) << text;
    EXPECT_NE(text.find("……另有 3 张\n"), std::string::npos) << text;
}

}  // namespace
