// Merging the numbered PDFs of a batch: through the companion command, through the
// fallback program, and the runs that must not count as merged.
#include "core/fresh_output.h"
#include "pdf_test_fixture.h"
#include "win/machine.h"

namespace fs = std::filesystem;

namespace {

// The numbered PDFs of a batch are made here; Target is where the merged file goes.
const CString Temp_Folder = L"C:\\Work\\Temp";
const CString Target = L"C:\\Work\\Out\\合并.pdf";
// Every merge failure box starts with this text. A file name and reason follow the blank line when
// one is known.
const std::wstring Merge_Error = L"调用PDF合并命令出错 !\n\n";

class Pdf_Merge_Test : public Pdf_Part_Test {
protected:
    void SetUp() override
    {
        Pdf_Part_Test::SetUp();
        fs::create_directories(Host(Temp_Folder));
        fs::create_directories(Host(L"C:\\Work\\Out"));
        // Merge_Pdfs reads its target from g_Merged_Pdf_Path.
        g_Merged_Pdf_Path = Target;
    }
    void TearDown() override
    {
        // Removing C:\Work clears the numbered files and the target between tests.
        fs::remove_all(Host(L"C:\\Work"));
        Pdf_Part_Test::TearDown();
    }
    // Titles pair with the numbered files by position: the first title goes with 1.pdf.
    static void Set_Titles(std::initializer_list<const wchar_t*> titles)
    {
        Titles().RemoveAll();
        for (const wchar_t* title : titles)
            Titles().Add(title);
    }
    // A known content lets a test see whether the earlier target was kept.
    static void Old_Target() { Write_File(Target, "old result"); }
    // The shell's records of the target being opened.
    static int Target_Opened()
    {
        // Only open requests for the target at SW_SHOWNORMAL count, not other shell records such
        // as the fallback program starting.
        int count = 0;
        for (const auto& record : platform::ShellLog)
            if (record.file == Target.GetString() && record.verb == L"open" && record.show == SW_SHOWNORMAL)
                ++count;
        return count;
    }
    // The fallback program is looked for under C:\KORVEL, the same folder the boxes name for the
    // companion files.
    static bool Jexa2_Started()
    {
        for (const auto& record : platform::ShellLog)
            if (record.file == L"C:\\KORVEL\\Jexa2.exe" && record.outcome == platform::ShellOutcome::Started)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(Pdf_Merge_Test, TheCompanionLoadedOnDemandMergesInOrderWithTitlesAndTheResultOpensOnce)
{
    // 400 characters, beyond the 299 a record text holds.
    const std::wstring long_title(400, L'长');
    Set_Titles({L"A-01 首页", L"A-02", long_title.c_str()});
    Make_Numbered_Pdfs(Temp_Folder, 3);
    Old_Target();
    Set_Var(L"FILEDIA", 0);

    EXPECT_TRUE(Merge_Pdfs(1, Temp_Folder));
    // at(0) is evaluated only when the expectation has failed, that is when the log is not empty.
    EXPECT_TRUE(platform::MessageBoxLog.empty()) << platform::To_Utf8(platform::MessageBoxLog.at(0).text);
    // The command did not start before "_NetLoad" and did after it.
    EXPECT_NE(Printed().find(L"Unknown command \"K_PDF_MERGE\""), std::wstring::npos);
    // The merge command ran once through the companion, so the fallback program never started.
    EXPECT_EQ(g_Merge_Cmd_Ran, 1);
    EXPECT_FALSE(Jexa2_Started());
    EXPECT_EQ(Target_Opened(), 1);

    const auto merged = pdf_test::Inspect(Host(Target));
    // Each numbered file has its own page width, so 210, 220, 230 shows the pages in number order.
    EXPECT_EQ(pdf_test::Widths(merged), (std::vector<int>{210, 220, 230}));
    ASSERT_EQ(merged.outlines.size(), 3u);
    EXPECT_EQ(merged.outlines[0].title, "A-01 首页");
    EXPECT_EQ(merged.outlines[1].title, "A-02");
    // A record text holds 299 characters: a longer title is cut there.
    EXPECT_EQ(platform::From_Utf8(merged.outlines[2].title), long_title.substr(0, 299));
    EXPECT_EQ(merged.outlines[2].page, 3);

    // The merger writes beside the target, which its file replaces once whole; the record
    // left in the drawing names the target.
    EXPECT_NE(Printed().find(L"3 files merged into " + std::wstring(Fresh_Output_Path(Target).GetString())),
              std::wstring::npos)
        << platform::To_Utf8(Printed());
    // The record holds the count, the target, then a path and a title per file: 2 + 2 × 3 = 8
    // items.
    const std::vector<std::wstring> expected = {L"3", Target.GetString(), L"C:\\Work\\Temp\\1.pdf", L"A-01 首页",
                                                L"C:\\Work\\Temp\\2.pdf", L"A-02", L"C:\\Work\\Temp\\3.pdf",
                                                long_title.substr(0, 299)};
    EXPECT_EQ(Record_Items(L"Merge_Infor"), expected);

    // With the companion loaded the command starts at once; the record is replaced.
    g_Plot_Config.Open_Merged_Pdf = 0;
    platform::ShellLog.clear();
    platform::CommandLine::instance().clear();
    Set_Titles({L"B-01", L"B-02"});
    EXPECT_TRUE(Merge_Pdfs(1, Temp_Folder));
    EXPECT_EQ(Printed().find(L"Unknown command"), std::wstring::npos);
    // Nothing is opened, because Open_Merged_Pdf was set to 0 above.
    EXPECT_EQ(Target_Opened(), 0);
    EXPECT_EQ(pdf_test::Inspect(Host(Target)).outlines.size(), 2u);
    // Two titles give 2 + 2 × 2 = 6 items; a record appended to the first would hold more.
    EXPECT_EQ(Record_Items(L"Merge_Infor").size(), 6u);
}

TEST_F(Pdf_Merge_Test, WithoutTheCompanionTheFallbackProgramMergesFromTheListFile)
{
    // Without Pelorin.dll two boxes come up, one for the missing file and one for the switch to
    // the fallback. Answer_Boxes answers exactly those two.
    Remove(g_App_Folder + L"\\Pelorin.dll");
    Set_Titles({L"S-01 一层", L"S-02"});
    Make_Numbered_Pdfs(Temp_Folder, 2);
    Answer_Boxes(2);

    EXPECT_TRUE(Merge_Pdfs(1, Temp_Folder));
    ASSERT_EQ(Box_Captions(), (std::vector<std::wstring>{L"文件缺失报错", L"DLL文件缺失报错"}));
    EXPECT_NE(platform::MessageBoxLog[0].text.find(L"C:\\KORVEL\\Pelorin.dll"), std::wstring::npos);
    EXPECT_EQ(platform::MessageBoxLog[1].text,
              L"合并需要调用的 Pelorin.dll 文件缺失，无法采用dll文件的命令合并 !\n\n目前改用备用应用程序Jexa2.exe进行合并 !");
    EXPECT_TRUE(Jexa2_Started());
    EXPECT_EQ(Target_Opened(), 1);
    // The program wrote beside the target; once the merge is over the lists name the target.
    const std::string list = "\xEF\xBB\xBF" + platform::To_Utf8(Target.GetString()) +
                             "\r\n2\r\nC:\\Work\\Temp\\1.pdf\r\nS-01 一层\r\nC:\\Work\\Temp\\2.pdf\r\nS-02\r\n";
    EXPECT_EQ(File_Bytes(g_Config_Folder + L"\\plot2.tm"), list);
    EXPECT_EQ(File_Bytes(g_Config_Folder + L"\\plot3.tm"), list);
    const auto merged = pdf_test::Inspect(Host(Target));
    EXPECT_EQ(pdf_test::Widths(merged), (std::vector<int>{210, 220}));
    ASSERT_EQ(merged.outlines.size(), 2u);
    EXPECT_EQ(merged.outlines[0].title, "S-01 一层");
}

// A companion file that loads no merge command: the box names it as the other boxes do, and
// the fallback program merges.
TEST_F(Pdf_Merge_Test, ACompanionWithoutTheMergeCommandIsNamedAndTheFallbackMerges)
{
    // The file is present but loads no merge command, so only the merge-command box appears, not
    // the missing-file ones.
    Write_File(g_App_Folder + L"\\Pelorin.dll", "not a module");
    Set_Titles({L"S-01", L"S-02"});
    Make_Numbered_Pdfs(Temp_Folder, 2);
    Answer_Boxes(1);

    EXPECT_TRUE(Merge_Pdfs(1, Temp_Folder));
    ASSERT_EQ(Box_Captions(), (std::vector<std::wstring>{L"DLL合并命令调用报错"}));
    // rfind at 0 tests that the text begins with that line; what follows is left open.
    EXPECT_EQ(platform::MessageBoxLog[0].text.rfind(L"未能调用到 Pelorin.dll 文件里的合并命令 !\n\n", 0), 0u)
        << platform::To_Utf8(platform::MessageBoxLog[0].text);
    EXPECT_TRUE(Jexa2_Started());
    EXPECT_EQ(pdf_test::Inspect(Host(Target)).outlines.size(), 2u);
}

TEST_F(Pdf_Merge_Test, AMissingFallbackProgramIsNeitherStartedNorWaitedFor)
{
    Remove(g_App_Folder + L"\\Pelorin.dll");
    Remove(g_App_Folder + L"\\Jexa2.exe");
    Set_Titles({L"A", L"B"});
    Make_Numbered_Pdfs(Temp_Folder, 2);
    Old_Target();
    // Four boxes are expected: each missing file, the switch to the fallback and the merge error.
    Answer_Boxes(4);

    EXPECT_FALSE(Merge_Pdfs(1, Temp_Folder));
    EXPECT_EQ(Box_Captions(),
              (std::vector<std::wstring>{L"文件缺失报错", L"DLL文件缺失报错", L"文件缺失报错", L"文件合并报错"}));
    EXPECT_NE(platform::MessageBoxLog[2].text.find(L"C:\\KORVEL\\Jexa2.exe"), std::wstring::npos);
    EXPECT_EQ(platform::MessageBoxLog[3].text, Merge_Error);
    // An empty shell log shows the missing program was never started.
    EXPECT_TRUE(platform::ShellLog.empty());
    EXPECT_EQ(File_Bytes(Target), "old result");
}

TEST_F(Pdf_Merge_Test, NothingToMergeIsNoSuccessAndAnOldResultIsNeitherCountedNorOpenedButKept)
{
    // The numbered files are never made in this test, so titles without files reach the same
    // failure as an empty list.
    struct Case {
        const char* what;
        std::vector<const wchar_t*> titles;
    } cases[] = {
        {"empty list", {}},
        {"no numbered file", {L"A", L"B"}},
        {"the one numbered file missing", {L"A"}},
    };
    for (const Case& c : cases) {
        Titles().RemoveAll();
        for (const wchar_t* title : c.titles)
            Titles().Add(title);
        // Each case restores the old target and clears the logs, which would otherwise carry over
        // from the previous case.
        Old_Target();
        platform::MessageBoxLog.clear();
        platform::ShellLog.clear();
        Answer_Boxes(1);
        EXPECT_FALSE(Merge_Pdfs(1, Temp_Folder)) << c.what;
        ASSERT_EQ(platform::MessageBoxLog.size(), 1u) << c.what;
        EXPECT_EQ(platform::MessageBoxLog[0].text, Merge_Error);
        // The failure box is a plain OK box with the information icon.
        EXPECT_EQ(platform::MessageBoxLog[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
        EXPECT_TRUE(platform::ShellLog.empty()) << c.what;
        EXPECT_EQ(File_Bytes(Target), "old result") << c.what;
        // A failed merge leaves no Merge_Infor record.
        EXPECT_TRUE(Record_Items(L"Merge_Infor").empty()) << c.what;
    }
}

TEST_F(Pdf_Merge_Test, OneSheetIsCopiedWithoutAnyCompanionFile)
{
    // Even with every companion file gone, one sheet succeeds: its numbered file is copied byte
    // for byte, and opening it is the only shell record.
    for (const char* name : Plugin_Files)
        Remove(g_App_Folder + L"\\" + CString(name));
    Set_Titles({L"A-01"});
    Make_Numbered_Pdfs(Temp_Folder, 1);
    Old_Target();

    EXPECT_TRUE(Merge_Pdfs(1, Temp_Folder));
    EXPECT_TRUE(platform::MessageBoxLog.empty());
    EXPECT_EQ(File_Bytes(Target), File_Bytes(Temp_Folder + L"\\1.pdf"));
    EXPECT_EQ(Target_Opened(), 1);
    EXPECT_EQ(platform::ShellLog.size(), 1u);
}

TEST_F(Pdf_Merge_Test, WithoutItextsharpThereIsNoMergeAndNoFallback)
{
    // Losing itextsharp.dll gives one box and then the merge error, and starts nothing.
    Remove(g_App_Folder + L"\\itextsharp.dll");
    Set_Titles({L"A", L"B"});
    Make_Numbered_Pdfs(Temp_Folder, 2);
    Old_Target();
    Answer_Boxes(2);

    EXPECT_FALSE(Merge_Pdfs(1, Temp_Folder));
    ASSERT_EQ(platform::MessageBoxLog.size(), 2u);
    EXPECT_EQ(platform::MessageBoxLog[0].text, L"itextsharp.dll 文件缺失，无法合并 !");
    EXPECT_EQ(platform::MessageBoxLog[0].caption, L"DLL文件缺失报错");
    EXPECT_EQ(platform::MessageBoxLog[1].text, Merge_Error);
    EXPECT_TRUE(platform::ShellLog.empty());
    EXPECT_EQ(File_Bytes(Target), "old result");
}

// A merge whose file cannot be written whole leaves the earlier merged file as it was, says
// which file and why, and leaves nothing beside it.
TEST_F(Pdf_Merge_Test, AMergedFileThatCannotBeWrittenKeepsTheEarlierOneAndSaysWhy)
{
    Set_Titles({L"A", L"B"});
    Make_Numbered_Pdfs(Temp_Folder, 2);
    // Each arrangement makes writing into C:\Work\Out fail: a denied folder, 300 bytes free, or
    // writes cut at 300 bytes. Both disk cases are reported as a full disk.
    const struct {
        const char* what;
        void (*arrange)();
        const wchar_t* reason;
    } cases[] = {
        {"denied folder", [] { platform::Machine::instance().deny_writes(L"C:\\Work\\Out"); }, L"没有写入权限"},
        {"full disk", [] { platform::Machine::instance().set_disk_free(L"C:\\Work\\Out", 300); }, L"磁盘空间不足"},
        {"short writes", [] { platform::Machine::instance().set_short_writes(L"C:\\Work\\Out", 300); }, L"磁盘空间不足"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Old_Target();
        platform::MessageBoxLog.clear();
        platform::ShellLog.clear();
        c.arrange();
        Answer_Boxes(1);
        EXPECT_FALSE(Merge_Pdfs(1, Temp_Folder));
        // The limits are lifted before the ASSERT below, which would end the test early and leave
        // them set.
        platform::Machine::instance().allow_writes(L"C:\\Work\\Out");
        platform::Machine::instance().set_disk_free(L"C:\\Work\\Out", std::nullopt);
        platform::Machine::instance().set_short_writes(L"C:\\Work\\Out", std::nullopt);
        ASSERT_EQ(Box_Captions(), std::vector<std::wstring>{L"文件合并报错"}) << platform::To_Utf8(Printed());
        // The box names the target by its file name only, after the full-width colon.
        EXPECT_EQ(platform::MessageBoxLog[0].text, Merge_Error + L"合并.pdf ：" + c.reason);
        EXPECT_EQ(Target_Opened(), 0);
        EXPECT_EQ(File_Bytes(Target), "old result");
        // One entry is left in C:\Work\Out, the old target, so no partial file stays beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(Host(L"C:\\Work\\Out")), {}), 1);
    }
}

// For each flavour the build folder must hold the companion files and every .ccc plot style from
// res/plotstyles, and Jexa2.exe must be executable by its owner.
TEST(Plugin_Folder, TheBuildPutsTheCompanionFilesNextToEachModule)
{
    for (const char* flavour : {"zw2021", "zw2025"}) {
        const fs::path folder = fs::path(KORVEL_BINARY_DIR) / flavour;
        for (const char* name : {"Brelmor.so", "Pelorin.dll", "Jexa2.exe", "itextsharp.dll", "PdfSharp.dll"})
            EXPECT_TRUE(fs::is_regular_file(folder / name)) << folder / name;
        for (const auto& entry : fs::directory_iterator(fs::path(KORVEL_SOURCE_DIR) / "res" / "plotstyles"))
            if (entry.path().extension() == ".ccc") {
                EXPECT_TRUE(fs::is_regular_file(folder / entry.path().filename())) << entry.path().filename();
            }
        EXPECT_NE(fs::status(folder / "Jexa2.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
    }
}

// Without Pelorin.dll the fallback needs plot2.tm in the config folder. Denying writes there
// brings up a box captioned Korvel that names the file.
TEST_F(Pdf_Merge_Test, AListFileThatCannotBeWrittenIsReportedAndTheProgramNotStarted)
{
    Remove(g_App_Folder + L"\\Pelorin.dll");
    Set_Titles({L"A", L"B"});
    Make_Numbered_Pdfs(Temp_Folder, 2);
    platform::Machine::instance().deny_writes(g_Config_Folder.GetString());
    Answer_Boxes(4);

    EXPECT_FALSE(Merge_Pdfs(1, Temp_Folder));
    // Writes are allowed again at once, before any check below can fail.
    platform::Machine::instance().allow_writes(g_Config_Folder.GetString());
    EXPECT_EQ(Box_Captions(),
              (std::vector<std::wstring>{L"文件缺失报错", L"DLL文件缺失报错", L"Korvel", L"文件合并报错"}));
    EXPECT_NE(platform::MessageBoxLog[2].text.find(L"plot2.tm"), std::wstring::npos);
    EXPECT_FALSE(Jexa2_Started());
    // Old_Target is not called here, so a missing target shows the merge wrote nothing.
    EXPECT_FALSE(Exists(Target));
}
