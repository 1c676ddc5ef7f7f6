// The old batch plot's run against the host's "-plot": in model space and in a layout, to
// the printer, to PLT files and with a device that always writes files, each area is one job
// with the page setup's device, the area as its window, and the orientation its shape asks
// for; files go one an area.
#include <filesystem>
#include <string>
#include <vector>

#include "core/fresh_output.h"
#include "core/plot_option.h"
#include "plot/output_folders.h"
#include "plot/dbplotsetval.h"
#include "plot/machine_printers.h"
#include "plot/old_plot_setting.h"
#include "plot/plot_job_sink.h"
#include "services_fixture.h"
#include "sheets/plotter_files.h"
#include "win/machine.h"
#include "win/safe_file_write.h"

namespace {

// The fixture registers a machine printer with one A4 medium and installs a job sink that records
// every job, so tests inspect the jobs instead of real output.
class Old_Plot_Run_Test : public Services_Test {
public:
    void SetUp() override
    {
        Services_Test::SetUp();
        platform::Machine_Printer printer;
        printer.name = L"Office Laser";
        printer.spool_folder = L"C:\\Spool\\Laser";
        platform::PlotPaper a4;
        a4.canonical_name = L"A4";
        a4.display_name = L"A4";
        a4.width_mm = 210;
        a4.height_mm = 297;
        // A4 is 210 wide by 297 high, so it is portrait; the rotation checks depend on this.
        printer.media.push_back(a4);
        ASSERT_TRUE(platform::Add_Machine_Printer(printer));
        // The printer's file is written as the platform writes a file (a job to the printer
        // goes nowhere).
        platform::Set_Plot_Job_Sink([this](const platform::PlotJob& job) {
            Jobs.push_back(job);
            platform::PlotResult result;
            // A job without an output path, as to the printer, succeeds without writing. Otherwise
            // success follows Safe_Write_File, so a folder with writes denied yields a failed job
            // whose error fills result.error.
            result.ok = job.output_path.empty() || platform::Safe_Write_File(job.output_path, "PLT", result.error);
            return result;
        });
    }
    void TearDown() override
    {
        // The sink's lambda captures this, so it is removed before the fixture goes away.
        platform::Set_Plot_Job_Sink(nullptr);
        Services_Test::TearDown();
    }
    static void Use_Printer() { Use_Device(L"Office Laser"); }
    static void Use_Device(const wchar_t* name)
    {
        // Use_Device sets the device of the active layout: it opens that layout for write,
        // refreshes the validator's lists, and sets the plot configuration name.
        ZcDbLayoutManager* layouts = zcdbHostApplicationServices()->layoutManager();
        ZcDbLayout* layout = nullptr;
        ASSERT_EQ(layouts->getLayoutNamed(layouts->findActiveLayout(true), layout, ZcDb::kForWrite), Zcad::eOk);
        ZcDbPlotSettingsValidator* validator = zcdbHostApplicationServices()->plotSettingsValidator();
        validator->refreshLists(layout);
        const Zcad::ErrorStatus es = validator->setPlotCfgName(layout, name);
        // The layout is closed before the status is asserted, so a failing ASSERT does not leave
        // it open for write.
        layout->close();
        ASSERT_EQ(es, Zcad::eOk);
    }
    static void Add_Area(Old_Plot_Setting& setting, double x0, double y0, double x1, double y1)
    {
        // Corners are stored at z 0 with their midpoint as the centre; for example,
        // (0,0)-(420,297) gives the centre (210,148.5).
        setting.Lower_Corners.append(ZcGePoint3d(x0, y0, 0));
        setting.Upper_Corners.append(ZcGePoint3d(x1, y1, 0));
        setting.Centres.append(ZcGePoint3d((x0 + x1) / 2, (y0 + y1) / 2, 0));
    }
    std::vector<platform::PlotJob> Jobs;
};

TEST_F(Old_Plot_Run_Test, Every_Space_And_Target_Plots_One_Job_An_Area_With_The_Answers_The_Host_Takes)
{
    struct Case {
        const char* what;
        bool layout;
        bool plt;
    } cases[] = {{"model, printer", false, false},
                 {"model, PLT", false, true},
                 {"layout, printer", true, false},
                 {"layout, PLT", true, true}};
    for (const Case& c : cases) {
        // The cases put both model cases first, since once Layout1 is current the later cases stay
        // in it.
        if (c.layout) {
            ZcDbLayoutManager* layouts = zcdbHostApplicationServices()->layoutManager();
            ASSERT_EQ(layouts->setCurrentLayout(L"Layout1"), Zcad::eOk) << c.what;
        }
        // The device is set again each case because switching layouts changes whose page setup the
        // run uses.
        Use_Printer();
        Jobs.clear();
        platform::CommandLine::instance().clear();
        Old_Plot_Setting setting;
        // Order 9 keeps the areas in the order they were added, so Jobs[0] is the first area.
        setting.Print_Order = 9;
        setting.To_Plt = c.plt ? 1 : 0;
        Add_Area(setting, 0, 0, 420, 297);
        Add_Area(setting, 500, 0, 700, 300);
        // YES answers the start confirmation. Only the PLT run asks for a folder, so only its
        // script carries the "file" step, and the empty queue checked next shows both answers were
        // taken.
        platform::ScriptInput::instance().push_text(c.plt ? "msgbox YES\nfile \"C:\\Out\"\n" : "msgbox YES\n");
        std::filesystem::create_directories(Host(L"C:\\Out"));
        ASSERT_TRUE(setting.Plot_Areas()) << c.what;
        EXPECT_EQ(platform::ScriptInput::instance().size(), 0u) << c.what;
        // The output is printed on failure to show which host answer was refused.
        EXPECT_EQ(Printed().find(L"not accepted"), std::wstring::npos) << c.what << platform::To_Utf8(Printed());
        ASSERT_EQ(Jobs.size(), 2u) << c.what << platform::To_Utf8(Printed());
        for (const platform::PlotJob& job : Jobs) {
            EXPECT_EQ(job.device_name, L"Office Laser") << c.what;
            EXPECT_EQ(job.model_space, !c.layout) << c.what;
            EXPECT_TRUE(job.fit_to_paper) << c.what;
        }
        EXPECT_EQ(Jobs[0].window_max.x, 420.0) << c.what;
        EXPECT_EQ(Jobs[1].window_min.x, 500.0) << c.what;
        // A4 is portrait paper: the wide area turns, the tall one does not.
        EXPECT_EQ(Jobs[0].rotation_degrees, 90) << c.what;
        EXPECT_EQ(Jobs[1].rotation_degrees, 0) << c.what;
        if (c.plt) {
            // Each written beside its file, which it then replaces.
            EXPECT_NE(Jobs[0].output_path.find(L"-001.~new.plt"), std::wstring::npos) << c.what;
            EXPECT_NE(Jobs[1].output_path.find(L"-002.~new.plt"), std::wstring::npos) << c.what;
            EXPECT_EQ(File_Bytes(L"C:\\Out\\Drawing1-002.plt"), "PLT") << c.what;
            // The folder picked by the script is kept on the setting.
            EXPECT_EQ(setting.Output_Folder.Right(3), CString(L"Out")) << c.what;
        } else {
            EXPECT_TRUE(Jobs[0].output_path.empty()) << c.what;
        }
    }
    // After all four runs the FILEDIA variable reads 1.
    EXPECT_EQ(Var_Int(L"FILEDIA"), 1);
}

// The plug-in's own PDF and DWF devices always write a file, so the host asks only its name:
// each area gets a file of its own named as PLT files are, with the device's extension,
// beside the drawing or, to PLT on, in the chosen folder; copies write no file twice.
TEST_F(Old_Plot_Run_Test, A_Device_That_Writes_Files_Gets_A_File_An_Area)
{
    // The test works on a copy of the drawing's options made current, and it resets the global
    // pointer at the end because the copy is local.
    Plot_Option options = g_Dwg_Plot_Option;
    g_Cur_Plot_Option = &options;
    Paper_Array papers;
    // One 420×297 paper is enough for Build_Plot_Device_Files to write the device files that
    // Use_Device then names.
    papers.Add(new MyPaper(420, 297));
    const struct {
        const char* what;
        int output_type;
        const wchar_t* extension;
        bool layout;
        bool plt;
    } cases[] = {
        {"PDF, model", Output_Pdf, L"pdf", false, false},
        {"DWF, model", Output_Dwf, L"dwf", false, false},
        {"PDF, layout", Output_Pdf, L"pdf", true, false},
        {"DWF, layout, to PLT on", Output_Dwf, L"dwf", true, true},
        {"PDF, model, to PLT on", Output_Pdf, L"pdf", false, true},
    };
    // The output folder has a non-ASCII name and a space, so the path must survive the script and
    // the file names.
    const CString out = L"C:\\出图 文件";
    std::filesystem::create_directories(Host(out));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZcDbLayoutManager* layouts = zcdbHostApplicationServices()->layoutManager();
        ASSERT_EQ(layouts->setCurrentLayout(c.layout ? L"Layout1" : L"Model"), Zcad::eOk);
        options.Output_Type = c.output_type;
        ASSERT_TRUE(Build_Plot_Device_Files(papers));
        Use_Device(Get_Pc5_File_Name(c.output_type).GetString());
        // With to PLT off, files go beside the drawing; with it on, they go to the folder picked
        // by the script.
        const CString folder = c.plt ? out : Get_Drawing_Folder();
        const CString first = folder + L"\\Drawing1-001." + c.extension;
        const CString second = folder + L"\\Drawing1-002." + c.extension;
        // A second file is written in advance, so the run must replace it and leave no temporary
        // file.
        Write_File(second, "earlier");
        Jobs.clear();
        platform::CommandLine::instance().clear();
        platform::MessageBoxLog.clear();
        Old_Plot_Setting setting;
        setting.Print_Order = 9;
        // Two copies still give two jobs and two files, one per area, as the job count below
        // shows.
        setting.Copies = 2;
        setting.To_Plt = c.plt ? 1 : 0;
        Add_Area(setting, 0, 0, 420, 297);
        Add_Area(setting, 500, 0, 920, 297);
        platform::ScriptInput::instance().push_text(
            c.plt ? "msgbox YES\nfile \"" + platform::To_Utf8(out.GetString()) + "\"\n" : std::string("msgbox YES\n"));
        ASSERT_TRUE(setting.Plot_Areas());
        EXPECT_EQ(platform::ScriptInput::instance().size(), 0u);
        EXPECT_EQ(Printed().find(L"not accepted"), std::wstring::npos) << platform::To_Utf8(Printed());
        // The only box is the start confirmation. Its text carries the area count, 2.
        ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
        EXPECT_EQ(platform::MessageBoxLog[0].text, L"共有 2 张图纸打印，现在开始打印 ？");
        ASSERT_EQ(Jobs.size(), 2u) << platform::To_Utf8(Printed());
        // Each job writes to the fresh path derived from its final name. Afterwards the final
        // files hold "PLT" and the fresh path for the second one is gone.
        EXPECT_EQ(Jobs[0].output_path, std::wstring(Fresh_Output_Path(first).GetString()));
        EXPECT_EQ(Jobs[1].output_path, std::wstring(Fresh_Output_Path(second).GetString()));
        EXPECT_EQ(File_Bytes(first), "PLT");
        EXPECT_EQ(File_Bytes(second), "PLT");
        EXPECT_FALSE(Exists(Fresh_Output_Path(second)));
        // Both files are removed so that the next case, which may use the same folder, starts
        // without them.
        for (const CString& file : {first, second})
            std::filesystem::remove(Host(file));
    }
    // The papers were made with new and are freed here.
    Delete_All_Objects(papers);
    g_Cur_Plot_Option = nullptr;
}

TEST_F(Old_Plot_Run_Test, Without_Areas_Nothing_Is_Plotted_And_The_User_Is_Told)
{
    Old_Plot_Setting setting;
    // A zero-width area is dropped when areas are cleaned, so the run has no area to plot.
    Add_Area(setting, 0, 0, 0, 10);
    // One answer is queued for the single box that reports no area.
    Answer_Boxes(1);
    EXPECT_FALSE(setting.Plot_Areas());
    ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog[0].text, L"未找到打印区域 !");
    EXPECT_TRUE(Jobs.empty());
}

// PLT files that cannot be written: the earlier files stay byte for byte, nothing is left
// beside them, and one message names the areas' files and why, saying that the earlier files
// stay only when there are any.
TEST_F(Old_Plot_Run_Test, Plt_Files_That_Cannot_Be_Written_Keep_The_Earlier_Ones_And_Are_Named)
{
    Use_Printer();
    const struct {
        const char* what;
        const wchar_t* folder;
        bool earlier;
        const wchar_t* ending;
    } cases[] = {
        {"earlier files", L"C:\\旧图", true, L"：没有写入权限\n\n这些图纸原有的输出文件保持不变 !"},
        {"a new folder", L"C:\\新 图", false, L"：没有写入权限"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CString folder = c.folder;
        std::filesystem::create_directories(Host(folder));
        if (c.earlier)
            for (const wchar_t* name : {L"\\Drawing1-001.plt", L"\\Drawing1-002.plt"})
                Write_File(folder + name, "earlier");
        // With writes denied, every job fails, yet Plot_Areas still returns true and reports the
        // failures in a message box.
        platform::Machine::instance().deny_writes(folder.GetString());
        platform::MessageBoxLog.clear();
        Old_Plot_Setting setting;
        setting.Print_Order = 9;
        setting.To_Plt = 1;
        Add_Area(setting, 0, 0, 420, 297);
        Add_Area(setting, 500, 0, 700, 300);
        // The steps answer YES to the start, pick the folder, and answer OK to the failure box.
        platform::ScriptInput::instance().push_text("msgbox YES\nfile \"" + platform::To_Utf8(folder.GetString()) +
                                                    "\"\nmsgbox OK\n");
        EXPECT_TRUE(setting.Plot_Areas());
        // Writes are allowed again before the checks, so an ASSERT that ends the test early does
        // not leave the folder denied.
        platform::Machine::instance().allow_writes(folder.GetString());

        ASSERT_EQ(platform::MessageBoxLog.size(), 2u);
        EXPECT_EQ(platform::MessageBoxLog[1].caption, L"Korvel打印");
        // The failure box lists each area's file with its reason. The second file's line ends with
        // the case's tail, which mentions the earlier files only when there were any.
        EXPECT_EQ(platform::MessageBoxLog[1].text, std::wstring(L"全部 2 张图纸均未能输出 !\n\nDrawing1-001.plt ：没有写入权限\n"
                                                                L"Drawing1-002.plt ") + c.ending);
        if (c.earlier) {
            EXPECT_EQ(File_Bytes(folder + L"\\Drawing1-001.plt"), "earlier");
            EXPECT_EQ(File_Bytes(folder + L"\\Drawing1-002.plt"), "earlier");
        }
        // The folder holds exactly the two earlier files or nothing, so no temporary file was left
        // behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Host(folder)), {}), c.earlier ? 2 : 0);
    }
}
}  // namespace
