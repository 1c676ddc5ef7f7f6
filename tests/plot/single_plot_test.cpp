// The single-sheet plot: the window's paper at the default scale and the scale that fits the
// window onto it, the limits on the paper's size, the output name, and the retry of a
// failed plot.
#include <filesystem>
#include <cwchar>
#include <fstream>

#include "core/file_operations.h"
#include "core/fresh_output.h"
#include "core/ini_lists.h"
#include "core/string_helpers.h"
#include "core/temp_folder.h"
#include "ed/input.h"
#include "pdf_test_fixture.h"
#include "plot/batch_run.h"
#include "dialogs/single_plot.h"
#include "plot/batch_plot_driver.h"
#include "plot/plot_job_sink.h"
#include "sheets/sheet_records.h"

namespace fs = std::filesystem;

namespace {

// The folder that the save dialog's scripted answers point into; SetUp creates it and TearDown
// removes it with everything in it.
const CString Single_Out_Folder = L"C:\\Out";

// Each plot job reaches the sink installed in SetUp, which records the job and the sheet set
// current at that moment; m_Failing makes the sink report a failure instead of rendering, so no
// file is written.
class Single_Plot_Test : public Pdf_Part_Test {
protected:
    void SetUp() override
    {
        Pdf_Part_Test::SetUp();
        m_Options.Output_Type = 0;
        m_Options.Scale = 1.0;
        // The plot code reads the options through this global, so TearDown must null it before
        // m_Options is destroyed with the fixture.
        g_Cur_Plot_Option = &m_Options;
        fs::create_directories(Host(Single_Out_Folder));
        // The sheet set is captured inside the sink because only during the job does g_Sheet_Set
        // hold the plot's own set; the second test checks it then and again after the plot.
        platform::Set_Plot_Job_Sink([this](const platform::PlotJob& job) {
            m_Jobs.push_back(job);
            m_Sheet_Sets.push_back(g_Sheet_Set);
            if (m_Failing)
                return platform::PlotResult{false, L"paper jam", {}};
            return platform::Render_Plot(job);
        });
        // Typed answers left over from another test would otherwise answer this test's message
        // boxes.
        platform::Clear_Typed_Input();
        // The scale question comes up from the first change of the default scale on.
        Ini_Lists lists;
        lists.Load();
        lists.Ask_Scale = 1;
        lists.Save();
    }
    void TearDown() override
    {
        // The sink captures this, so it is removed first and cannot outlive the fixture.
        platform::Set_Plot_Job_Sink(nullptr);
        g_Cur_Plot_Option = nullptr;
        g_Sheet_Set = nullptr;
        platform::Clear_Typed_Input();
        fs::remove_all(Host(Single_Out_Folder));
        Pdf_Part_Test::TearDown();
    }
    // Each line of steps answers one prompt in order, e.g. "msgbox NO\nmsgbox OK\n" answers two
    // message boxes.
    static void Script(const std::string& steps) { platform::ScriptInput::instance().push_text(steps); }
    // Joins every shell call's file with a newline, whatever the verb, so an empty result means
    // the shell was never called.
    static std::wstring Opened()
    {
        std::wstring opened;
        for (const auto& call : platform::ShellLog)
            opened += call.file + L"\n";
        return opened;
    }

    Plot_Option m_Options;
    std::vector<platform::PlotJob> m_Jobs;
    std::vector<Plot_Sheet_Set*> m_Sheet_Sets;
    bool m_Failing = false;
};

TEST_F(Single_Plot_Test, TheWindowGoesOnThePaperItNeedsWithinTheSizeLimits)
{
    struct Case {
        const char* what;
        ZcGePoint2d first, second;
        int output_type;
        const char* answers;    // message boxes, in order
        bool plotted;
        double long_side, short_side;  // of the job's paper
        const wchar_t* message;        // the last message box's text begins so; null: none
    };
    // For example, a 5081 x 4000 window on PDF (type 0) takes one No and then an OK to the
    // too-large message and is not plotted, while on DWF (type 1) the same size is plotted after a
    // single No; a short side of 50 mm asks nothing and 49 mm asks.
    const Case cases[] = {
        {"A3 landscape", {0, 0}, {420, 297}, 0, "", true, 420, 297, nullptr},
        {"portrait, corners in any order", {210, 297}, {0, 0}, 0, "", true, 297, 210, nullptr},
        {"5080 mm is plotted", {0, 0}, {5080, 4000}, 0, "msgbox NO\n", true, 5080, 4000, nullptr},
        {"5081 mm is refused", {0, 0}, {5081, 4000}, 0, "msgbox NO\nmsgbox OK\n", false, 0, 0,
         L"输出纸张尺寸 5081 x 4000 mm 过大"},
        {"5081 mm on DWF", {0, 0}, {5081, 4000}, 1, "msgbox NO\n", true, 5081, 4000, nullptr},
        {"50 mm asks nothing", {0, 0}, {350, 50}, 0, "", true, 350, 50, nullptr},
        {"49 mm asks: No", {0, 0}, {350, 49}, 0, "msgbox NO\n", false, 0, 0, L"输出纸张尺寸 350 x 49 mm 过小"},
        {"49 mm asks: Yes", {0, 0}, {350, 49}, 0, "msgbox YES\n", true, 350, 49, L"输出纸张尺寸 350 x 49 mm 过小"},
        {"equal corners", {10, 10}, {10, 10}, 0, "msgbox NO\n", false, 0, 0, L"输出纸张尺寸 1 x 1 mm 过小"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Jobs.clear();
        platform::MessageBoxLog.clear();
        platform::ShellLog.clear();
        m_Options.Output_Type = c.output_type;
        m_Options.Scale = 1.0;
        Script(c.answers);
        Plot_Single_Window(c.first, c.second);
        // An answer still queued would mean fewer message boxes came up than the case lists.
        EXPECT_TRUE(platform::ScriptInput::instance().empty()) << "every message box asked";
        EXPECT_EQ(platform::Pending_Text(), L"") << "no retry";
        std::wstring size_message;
        // rfind with position 0 is a prefix test; the loop keeps the last size message shown.
        for (const auto& box : platform::MessageBoxLog)
            if (box.text.rfind(L"输出纸张尺寸", 0) == 0)
                size_message = box.text;
        // Only the expected prefix is compared, because the text goes on after it; when no message
        // is expected, substr(0, 0) gives the empty string, so any size message fails the check.
        EXPECT_EQ(size_message.substr(0, c.message ? std::wcslen(c.message) : 0), c.message ? c.message : L"");
        if (!c.plotted) {
            EXPECT_TRUE(m_Jobs.empty());
            EXPECT_EQ(Opened(), L"");
            continue;
        }
        ASSERT_EQ(m_Jobs.size(), 1u);
        const platform::PlotJob& job = m_Jobs[0];
        // Max and min make the check independent of whether the job laid the paper out portrait or
        // landscape.
        EXPECT_NEAR(std::max(job.paper.width_mm, job.paper.height_mm), c.long_side, 0.01);
        EXPECT_NEAR(std::min(job.paper.width_mm, job.paper.height_mm), c.short_side, 0.01);
        // The host's window is narrowed by a tenth of the scale.
        EXPECT_NEAR(job.window_min.x, std::min(c.first.x, c.second.x), 0.11);
        EXPECT_NEAR(job.window_max.y, std::max(c.first.y, c.second.y), 0.11);
        EXPECT_NE(Opened(), L"") << "the file is opened";
    }
}

TEST_F(Single_Plot_Test, TheSheetSetDuringThePlotIsItsOwnAndNoPointerToItOutlivesThePlot)
{
    // Without a result window the pointer is cleared; an open window keeps its own set.
    Plot_Sheet_Set window_set;
    // The cast lets the braced list deduce Plot_Sheet_Set* rather than fail on nullptr_t mixed
    // with a pointer.
    for (Plot_Sheet_Set* before : {static_cast<Plot_Sheet_Set*>(nullptr), &window_set}) {
        SCOPED_TRACE(before == nullptr ? "no result window" : "a result window is open");
        m_Sheet_Sets.clear();
        g_Sheet_Set = before;
        Plot_Single_Window(ZcGePoint2d(0, 0), ZcGePoint2d(420, 297));
        ASSERT_EQ(m_Sheet_Sets.size(), 1u);
        ASSERT_NE(m_Sheet_Sets[0], nullptr);
        // During the job the set is never null and never the window's own, so the plot never
        // changes the window's set.
        ASSERT_NE(m_Sheet_Sets[0], &window_set);
        EXPECT_EQ(g_Sheet_Set, before);
        EXPECT_EQ(Var_Int(L"FILEDIA"), 1);
    }
}

TEST_F(Single_Plot_Test, AFailedPlotIsRetriedOnceAndTheSinglePlotStartsAgain)
{
    m_Failing = true;
    m_Options.Print_Sign = 1;
    // A 210 x 297 window is taller than wide, which is why the retry is expected to be marked
    // portrait; Print_Sign = 1 is expected back as one retry signature.
    Plot_Single_Window(ZcGePoint2d(0, 0), ZcGePoint2d(210, 297));
    ASSERT_EQ(m_Jobs.size(), 1u);
    EXPECT_EQ(Opened(), L"");
    // The failed plot opens nothing and queues a cancel followed by the standby command that runs
    // the retry.
    EXPECT_EQ(platform::Pending_Text(), Cancel_Prefix().GetString() + std::wstring(L"SinglePlot_Plot_Standby\n"));
    EXPECT_EQ(g_Single_Retry_Signatures, 1);
    EXPECT_TRUE(g_Single_Retry_Portrait);
    EXPECT_TRUE(g_Single_Retry_Path.Right(4) == L".pdf");

    // A retry that fails too hands no missing file to the shell; one that works opens it.
    for (bool failing : {true, false}) {
        SCOPED_TRACE(failing ? "failing retry" : "retry");
        m_Failing = failing;
        platform::Clear_Typed_Input();
        const size_t jobs = m_Jobs.size();
        platform::MessageBoxLog.clear();
        // The failing retry is expected to show exactly one message box, which this answers.
        if (failing)
            Answer_Boxes(1);
        Run_SinglePlot_Plot_Standby();
        ASSERT_EQ(m_Jobs.size(), jobs + 1);
        // The retry writes to the fresh output path derived from the remembered path, not to that
        // path itself.
        EXPECT_EQ(m_Jobs.back().output_path, std::wstring(Fresh_Output_Path(g_Single_Retry_Path).GetString()));
        // A retry that fails too is told, naming the file; no earlier file is claimed kept.
        ASSERT_EQ(platform::MessageBoxLog.size(), failing ? 1u : 0u);
        if (failing) {
            EXPECT_EQ(platform::MessageBoxLog[0].text, L"全部 1 张图纸均未能输出 !\n\n" +
                                                           std::wstring(File_Name_Of(g_Single_Retry_Path).GetString()) +
                                                           L" ：文件未能完整写出");
        }
        // Only a retry that works hands the remembered final name to the shell, once.
        EXPECT_EQ(Opened(), failing ? L"" : std::wstring(g_Single_Retry_Path.GetString()) + L"\n");
        EXPECT_EQ(platform::Pending_Text(), Cancel_Prefix().GetString() + std::wstring(L"KV_DivezUrez_1\n"))
            << "the cancel goes first, so that it cannot end the restarted pick";
        EXPECT_EQ(Var_Int(L"FILEDIA"), 1);
    }
}

TEST_F(Single_Plot_Test, TheOutputNameIsAskedForOrATimeStampedFileInTheEmptiedTemporaryFolder)
{
    struct Case {
        int output_type;
        int ask;
        const wchar_t* chosen;    // the save dialog's answer; null: not asked
        const wchar_t* expected;  // the path, or the name in the temporary folder
    };
    // With Ask_File_Name 0, types 0, 3 and 6 get a time-stamped name in the temporary folder,
    // while types 4 and 5 still ask; Ask_File_Name 1 asks for a PDF too.
    const Case cases[] = {
        {0, 0, nullptr, L"BP261208231430.pdf"}, {3, 0, nullptr, L"BP261208231430.png"},
        {6, 0, nullptr, L"BP261208231430.dxf"}, {4, 0, L"C:\\Out\\a.plt", L"C:\\Out\\a.plt"},
        {5, 0, L"C:\\Out\\b.svg", L"C:\\Out\\b.svg"}, {0, 1, L"C:\\Out\\c.pdf", L"C:\\Out\\c.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        m_Options.Output_Type = c.output_type;
        g_Plot_Config.Ask_File_Name = c.ask;
        // A chosen path gets a file in advance so the dialog asks to overwrite it; otherwise
        // old.pdf is put into the temporary folder to show that the folder gets emptied.
        const CString leftover = c.chosen != nullptr ? CString(c.chosen) : Get_Temp_Folder() + L"\\old.pdf";
        { std::ofstream(Host(leftover)) << "old"; }
        if (c.chosen != nullptr)
            Script("file \"" + platform::To_Utf8(c.chosen) + "\"\nmsgbox YES\n");  // overwrite it
        CString path;
        ASSERT_TRUE(Get_Single_Output_Name(path));
        const CString expected = c.chosen != nullptr ? CString(c.expected) : Get_Temp_Folder() + L"\\" + c.expected;
        EXPECT_EQ(std::wstring(path.GetString()), std::wstring(expected.GetString()));
        // The temporary folder is emptied; a chosen file stays until the plot replaces it.
        if (c.chosen != nullptr)
            EXPECT_EQ(File_Bytes(leftover), "old");
        else
            EXPECT_FALSE(fs::exists(Host(leftover)));
    }
    // Ask_File_Name is still 1 from the last case and type 5 asks, so the escape cancels the
    // dialog and the call returns false.
    Script("esc\n");
    m_Options.Output_Type = 5;
    CString path;
    EXPECT_FALSE(Get_Single_Output_Name(path)) << "the save dialog cancelled";
}

}  // namespace
