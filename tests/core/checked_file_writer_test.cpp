// Checked file writing: a write counts when every byte reached the file, and a failed
// write leaves the old file whole.
#include "core/checked_file_writer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/file_stream.h"
#include "core/text_tokens.h"
#include "services_fixture.h"

namespace {

using Checked_File_Writer_Test = Services_Test;

bool Write_Text(const CString& path, const char* text, bool report)
{
    Checked_File_Writer writer;
    writer.Open(path);
    writer.Stream() << text;
    return writer.Close(report);
}

// Names of the files in the folder of the path, sorted: no temporary may stay there.
std::vector<std::string> Names_Beside(const CString& path)
{
    std::vector<std::string> names;
    // Lists every entry of the folder, so any temporary the writer left beside the file shows up
    // as an extra name; sorting makes the comparison with the expected vectors independent of the
    // directory's iteration order.
    for (const auto& entry : std::filesystem::directory_iterator(Services_Test::Host(path).parent_path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Two checked writes of one path in quick succession must both replace the file: the later text
// wins and no temporary stays beside it.
TEST_F(Checked_File_Writer_Test, TwoSavesWithinOneSecondBothCount)
{
    const CString path = g_Config_Folder + L"\\twice.txt";
    EXPECT_TRUE(Write_Text(path, "first\n", true));
    EXPECT_TRUE(Write_Text(path, "second\n", true));
    EXPECT_EQ(File_Bytes(path), "second\r\n");  // text mode: CR LF line breaks
    EXPECT_EQ(Names_Beside(path), std::vector<std::string>{"twice.txt"});
    EXPECT_TRUE(platform::MessageBoxLog.empty());
}

// A text with a character the ANSI code page lacks is written with '?' in its place, the
// write counts, and the command line names the file; a later file without one says nothing.
TEST_F(Checked_File_Writer_Test, CharactersTheAnsiCodePageLacksAreNamedOnTheCommandLine)
{
    const CString path = g_Config_Folder + L"\\签名 名单.txt";
    Checked_File_Writer writer;
    writer.Open(path);
    // The emoji is a character outside the ANSI code page, while the Chinese characters are inside
    // it; the close still counts the write as done.
    Write_Escaped_Line(writer.Stream(), L"张三 \U0001F600");
    EXPECT_TRUE(writer.Close(true));
    EXPECT_EQ(File_Bytes(path), "\xD5\xC5\xC8\xFD*?*?\r\n");
    const std::wstring note = L"\n文件 < " + std::wstring(path.GetString()) + L" > 中有系统代码页无法表示的字符，已存为“?”。";
    // After the first write, Printed() holds exactly one note, naming the path of the file with
    // the lost character.
    EXPECT_EQ(Printed(), note);

    writer.Open(path);
    Write_Escaped_Line(writer.Stream(), L"李四");
    EXPECT_TRUE(writer.Close(true));
    EXPECT_EQ(File_Bytes(path), "\xC0\xEE\xCB\xC4\r\n");
    // The second write holds only characters the code page has, so it prints nothing more: the
    // printed text still equals the first note alone.
    EXPECT_EQ(Printed(), note);
    EXPECT_TRUE(platform::MessageBoxLog.empty());
}

// Two writers of one file at once, as two sessions saving their settings at unload:
// each write counts, and the file is the whole text of the writer that closed last.
TEST_F(Checked_File_Writer_Test, TwoWritersOfOneFileAtOnceBothCountAndLeaveOneWholeFile)
{
    const std::string long_text = std::string(5000, 'a') + "\n";
    const std::string short_text = "short\n";
    // Both close orders are run on one path, so the outcome cannot depend on which writer opened
    // first; the expected text is always the one of the writer that closed last.
    for (const bool first_closes_first : {true, false}) {
        const CString path = g_Config_Folder + L"\\shared.cfg";
        Write_File(path, "old");
        Checked_File_Writer first, second;
        first.Open(path);
        // Both writers are open on the path before either writes, so their work overlaps as two
        // sessions saving at once would.
        second.Open(path);
        first.Stream() << long_text;
        second.Stream() << short_text;
        Checked_File_Writer& early = first_closes_first ? first : second;
        Checked_File_Writer& late = first_closes_first ? second : first;
        EXPECT_TRUE(early.Close(true)) << first_closes_first;
        EXPECT_TRUE(late.Close(true)) << first_closes_first;

        std::string expected = first_closes_first ? short_text : long_text;
        // Text mode turns the final "\n" into "\r\n", so a '\r' is put before the last character
        // of the expected text, e.g. "short\n" becomes "short\r\n".
        expected.insert(expected.size() - 1, "\r");
        EXPECT_EQ(File_Bytes(path), expected) << first_closes_first;
        // Neither writer's temporary may remain after both closes.
        EXPECT_EQ(Names_Beside(path), std::vector<std::string>{"shared.cfg"});
        EXPECT_TRUE(platform::MessageBoxLog.empty());
    }
}

TEST_F(Checked_File_Writer_Test, ADeniedFolderFailsAndReportsThePath)
{
    const CString folder = g_Config_Folder + L"\\locked";
    const CString path = folder + L"\\settings.cfg";
    Write_File(path, "old");
    // Writes into the folder are denied only around this one write and allowed again before the
    // checks, so the check of the old content can read the file.
    platform::Machine::instance().deny_writes(folder.GetString());
    Answer_Boxes(1);
    const bool written = Write_Text(path, "new\n", true);
    platform::Machine::instance().allow_writes(folder.GetString());

    EXPECT_FALSE(written);
    // The failed write leaves the old content untouched.
    EXPECT_EQ(File_Bytes(path), "old");
    ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog[0].caption, L"Korvel");
    // find(...) == 0 requires the box text to begin with the path and the failure phrase; anything
    // may follow it.
    EXPECT_EQ(platform::MessageBoxLog[0].text.find(L"文件 < " + std::wstring(path.GetString()) + L" > 写入操作有误!"),
              0u);
    EXPECT_EQ(platform::MessageBoxLog[0].type & MB_ICONINFORMATION, static_cast<UINT>(MB_ICONINFORMATION));
}

// The box names the cause: a full disk is no matter of permissions, also when the text is
// larger than the write buffer (the disk fills before the close); a denied folder after a full
// disk is not taken for one.
TEST_F(Checked_File_Writer_Test, TheFailureBoxNamesAFullDisk)
{
    const CString folder = g_Config_Folder + L"\\设置";
    const CString path = folder + L"\\打印设置.cfg";
    Write_File(path, "old");
    // The large text is 12001 bytes, meant to be larger than the writer's buffer, so the full disk
    // is met during streaming rather than only at the close.
    const std::string small = "new settings\n", large = std::string(12000, 's') + "\n";
    const struct {
        const char* what;
        bool full;
        const std::string& text;
    } cases[] = {{"full disk", true, small}, {"full disk, text past the buffer", true, large},
                 {"denied folder", false, small}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::MessageBoxLog.clear();
        // Each case sets up exactly one cause: a disk with no free space or a denied folder.
        if (c.full)
            platform::Machine::instance().set_disk_free(folder.GetString(), 0);
        else
            platform::Machine::instance().deny_writes(folder.GetString());
        Answer_Boxes(1);
        EXPECT_FALSE(Write_Text(path, c.text.c_str(), true));
        // Both settings are undone after every case, so that the denied-folder case, run after the
        // full-disk ones, meets no full disk and is not reported as one.
        platform::Machine::instance().set_disk_free(folder.GetString(), std::nullopt);
        platform::Machine::instance().allow_writes(folder.GetString());

        EXPECT_EQ(File_Bytes(path), "old");
        ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
        const std::wstring& text = platform::MessageBoxLog[0].text;
        const std::wstring first = L"文件 < " + std::wstring(path.GetString()) + (c.full ? L" > 写入操作有误：磁盘已满!" : L" > 写入操作有误!");
        EXPECT_EQ(text.find(first), 0u) << platform::To_Utf8(text);
        // Only the full-disk text lacks the permissions hint "修改权限"; the denied folder's text must
        // hold it.
        EXPECT_EQ(text.find(L"修改权限") == std::wstring::npos, c.full) << platform::To_Utf8(text);
    }
}

// A write removes what writers of ended processes left beside its file, never what a
// running one writes.
TEST_F(Checked_File_Writer_Test, AWriteRemovesTheTemporariesOfEndedProcesses)
{
    const CString path = g_Config_Folder + L"\\列表\\打印列表.ini";
    Write_File(path, "old");
    // The child exits at once and waitpid reaps it, so its pid belongs to a process that has
    // ended.
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string name = "打印列表.ini";
    const std::string left = name + ".~" + std::to_string(ended) + "-3.tmp";
    // Both temporaries follow the pattern "name.~pid-n.tmp"; one carries the ended pid, the other
    // this test's own running pid.
    const std::string running = name + ".~" + std::to_string(getpid()) + "-999.tmp";
    const std::filesystem::path folder = Host(path).parent_path();
    std::ofstream(folder / left) << "cut";
    std::ofstream(folder / running) << "being written";

    EXPECT_TRUE(Write_Text(path, "new\n", false));
    // The write removes the leftover of the ended process, keeps the running one's, and leaves
    // none of its own.
    EXPECT_EQ(Names_Beside(path), (std::vector<std::string>{name, running}));
}

TEST_F(Checked_File_Writer_Test, AShortWriteFailsAndKeepsTheOldFileWhole)
{
    const CString path = g_Config_Folder + L"\\short.cfg";
    Write_File(path, "old settings");
    // Writes to the writer's temporary fail after 10 bytes, so the text of about 30 bytes is cut
    // short before the old file could be replaced.
    platform::Machine::instance().fail_writes_after(Checked_File_Writer::Temp_Path_Of(path).GetString(), 10);

    // With report false the failure shows no message box, as the empty log below confirms.
    EXPECT_FALSE(Write_Text(path, "a text longer than ten bytes\n", false));
    EXPECT_EQ(File_Bytes(path), "old settings");
    EXPECT_EQ(Names_Beside(path), std::vector<std::string>{"short.cfg"});
    EXPECT_TRUE(platform::MessageBoxLog.empty());
}

TEST_F(Checked_File_Writer_Test, AReadOnlyFileIsNotReplacedAndItsTemporaryGoes)
{
    const CString path = g_Config_Folder + L"\\locked.cfg";
    Write_File(path, "old");
    // The read-only attribute makes the final replacement fail; it is cleared again before the
    // checks so the file stays removable.
    ASSERT_TRUE(SetFileAttributesW(path.GetString(), FILE_ATTRIBUTE_READONLY));
    Answer_Boxes(1);
    const bool written = Write_Text(path, "new\n", true);
    SetFileAttributesW(path.GetString(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_FALSE(written);
    EXPECT_EQ(File_Bytes(path), "old");
    // The temporary written before the failed replacement must be removed as well.
    EXPECT_EQ(Names_Beside(path), std::vector<std::string>{"locked.cfg"});
    EXPECT_EQ(platform::MessageBoxLog.size(), 1u);
}

TEST_F(Checked_File_Writer_Test, AWriterLeftOpenChangesNothing)
{
    const CString path = g_Config_Folder + L"\\abandoned.cfg";
    Write_File(path, "kept");
    {
        // The writer goes out of scope without Close, so the old file keeps its content and no
        // temporary is left behind.
        Checked_File_Writer writer;
        writer.Open(path);
        writer.Stream() << "half";
    }
    EXPECT_EQ(File_Bytes(path), "kept");
    EXPECT_EQ(Names_Beside(path), std::vector<std::string>{"abandoned.cfg"});
}

TEST_F(Checked_File_Writer_Test, AMissingFolderFailsQuietlyWithoutReport)
{
    const CString path = g_Config_Folder + L"\\no such folder\\x.cfg";
    Checked_File_Writer writer;
    writer.Open(path);
    // The folder does not exist, so Open leaves the stream failed rather than creating the folder.
    EXPECT_FALSE(writer.Stream().good());
    EXPECT_FALSE(writer.Close(false));
    EXPECT_TRUE(platform::MessageBoxLog.empty());
}

TEST_F(Checked_File_Writer_Test, FilesReadBackThroughTheirWidePaths)
{
    const CString path = g_Config_Folder + L"\\图框 库.txt";
    ASSERT_TRUE(Write_Text(path, "12 word\n", false));
    // The file name holds Chinese characters and a space; reading it back through
    // Input_File_Stream checks that wide paths reach the same file.
    Input_File_Stream in(path);
    ASSERT_TRUE(in.Is_Open());
    int32_t number = 0;
    CString word;
    EXPECT_TRUE(Read_Token_Int(in, number));
    EXPECT_TRUE(Read_Token_Plain(in, word));
    EXPECT_EQ(number, 12);
    EXPECT_STREQ(word, L"word");
    // A missing file does not open, and the check makes no report.
    EXPECT_FALSE(Input_File_Stream(g_Config_Folder + L"\\missing.txt").Is_Open());
}

TEST_F(Checked_File_Writer_Test, ExistenceCheckReportsAMissingFile)
{
    const CString present = g_Config_Folder + L"\\Jexa2.exe";
    Write_File(present, "x");
    EXPECT_TRUE(Check_File_Exists(present, true));
    // The existence check accepts a folder as well as a file.
    EXPECT_TRUE(Check_File_Exists(g_Config_Folder, true));
    // With false as the second argument a missing file only returns false; with true, below, it
    // also shows a box captioned "文件缺失报错" naming the path.
    EXPECT_FALSE(Check_File_Exists(g_Config_Folder + L"\\gone.pdf", false));
    EXPECT_TRUE(platform::MessageBoxLog.empty());

    Answer_Boxes(1);
    EXPECT_FALSE(Check_File_Exists(g_Config_Folder + L"\\gone.pdf", true));
    ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog[0].caption, L"文件缺失报错");
    EXPECT_EQ(platform::MessageBoxLog[0].text.find(L"文件 < " + std::wstring(g_Config_Folder.GetString()) +
                                                   L"\\gone.pdf > 缺失!\n\n"),
              0u);
}

TEST_F(Checked_File_Writer_Test, BinaryFilesOpenForWriting)
{
    FILE* file = nullptr;
    // The file opens in binary mode: "a\nb" is read back without an added '\r', unlike the
    // text-mode writes above.
    ASSERT_TRUE(Open_File_For_Write(file, g_Config_Folder + L"\\stamp.png"));
    std::fputs("a\nb", file);
    std::fclose(file);
    EXPECT_EQ(File_Bytes(g_Config_Folder + L"\\stamp.png"), "a\nb");
    // A missing folder makes the open fail and leaves the FILE pointer null.
    EXPECT_FALSE(Open_File_For_Write(file, g_Config_Folder + L"\\missing\\x.png"));
    EXPECT_EQ(file, nullptr);
}

}  // namespace
