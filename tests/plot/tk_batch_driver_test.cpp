// The title-block batch run over two sheets in model space: each sheet to its own file
// named by its file name (line breaks as the library's separator), the chosen stamp placed
// on each sheet once its layout is current and the document locked, and removed once it is
// plotted; a PLT run places none and leaves IMAGEFRAME alone; the image frames stay off for
// the retry; the window is queued to open again. A sheet in a layout gets its stamp in that
// layout.
#include <memory>
#include <vector>

#include "core/file_operations.h"
#include "core/follow_up.h"
#include "core/plot_option.h"
#include "core/space_helpers.h"
#include "core/string_helpers.h"
#include "db/dbents.h"
#include "db/dbimage.h"
#include "db/dbreactor.h"
#include "ed/docman.h"
#include "ed/input.h"
#include "mfc/atlimage.h"
#include "pdf_test_fixture.h"
#include "plot/batch_plot_driver.h"
#include "plot/plot_job_sink.h"
#include "plot/tk_batch_driver.h"
#include "sheet_builders.h"
#include "sheets/plotter_files.h"
#include "signstamp/stamp_library.h"
#include "titleblock/tk_library.h"
#include "titleblock/tk_sheets.h"
#include "win/machine.h"
#include "win/win_error.h"

namespace fs = std::filesystem;

namespace {

const CString TK_Out_Folder = L"C:\\TK Out";

class TK_Batch_Driver_Test : public Pdf_Part_Test {
protected:
    void SetUp() override
    {
        Pdf_Part_Test::SetUp();
        m_Options.Output_Type = 0;
        m_Options.Folder_Mode = 2;
        m_Options.Folder = TK_Out_Folder;
        m_Options.Stamps_On = 1;
        m_Options.Use_Reg_Stamp = 1;
        m_Options.Reg_Stamp_Name = L"Red";
        g_Cur_Plot_Option = &m_Options;
        g_TK_Library.Line_Separator = L"+";
        fs::create_directories(Host(TK_Out_Folder));
        Add_Stamp();
        for (int k = 0; k < 2; ++k) Add_Sheet(1000.0 * k, k == 0 ? L"S-01_PLAN[++}LEVEL 1" : L"S-02");
        m_List.Papers.Add(new MyPaper(420, 297));
        ASSERT_TRUE(Build_Plot_Device_Files(m_List.Papers));
        g_TK_Sheet_List = &m_List;
        platform::Set_Plot_Job_Sink([this](const platform::PlotJob& job) {
            m_Jobs.push_back(Seen(job));
            return platform::Render_Plot(job);
        });
        Set_Var(L"FILEDIA", 1);
        platform::Clear_Typed_Input();
    }
    void TearDown() override
    {
        platform::Set_Plot_Job_Sink(nullptr);
        g_TK_Sheet_List = nullptr;
        m_List.Clear();
        g_Cur_Plot_Option = nullptr;
        g_Failed_Sheets.removeAll();
        g_Stamp_Library.Clear();
        platform::Clear_Typed_Input();
        fs::remove_all(Host(TK_Out_Folder));
        Pdf_Part_Test::TearDown();
    }

    // A red stamp picture "Red" of 62 x 28 mm.
    void Add_Stamp()
    {
        g_Stamp_Library.Clear();
        CImage picture;
        picture.Create(124, 56, 24);
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 124; ++x) picture.SetPixel(x, y, RGB(220, 0, 0));
        const CString png = g_Config_Folder + L"\\red.png";
        ASSERT_TRUE(SUCCEEDED(picture.Save(png)));
        auto stamp = std::make_unique<KV_Stamp>();
        ASSERT_TRUE(stamp->Load_Picture(png));
        stamp->Name = L"Red";
        g_Stamp_Library.Stamps.push_back(std::move(stamp));
    }
    // An A3 sheet at x in model space with its registration-stamp point.
    void Add_Sheet(double x, const wchar_t* file_name)
    {
        auto* sheet = New_Sheet<Plot_Drawing2>(x, 0, x + 420, 297);
        sheet->Space_Id = zcdbHostApplicationServices()->workingDatabase()->modelSpaceId();
        sheet->Plot_Scale = 1.0;
        sheet->Paper_Name = L"KV_A3";
        sheet->File_Name = file_name;
        sheet->Stamp_Pos[0].set(x + 60, 40);
        m_List.Sheets.Add(sheet);
    }
    static ZcDbObjectId Paper_Space() { return zcdbHostApplicationServices()->workingDatabase()->paperSpaceId(); }
    // The raster images in the space (model space when null).
    static int Images(ZcDbObjectId space = ZcDbObjectId())
    {
        int count = 0;
        ZcDbObjectIdArray ids;
        Collect_Space_Entity_Ids(
            ids, space.isNull() ? zcdbHostApplicationServices()->workingDatabase()->modelSpaceId() : space, false);
        for (int i = 0; i < ids.length(); ++i)
            count += !ids[i].isErased() && ids[i].objectClass() == ZcDbRasterImage::desc() ? 1 : 0;
        return count;
    }

    struct Seen_Job {
        std::wstring path;
        int images, layout_images, image_frame;
    };
    static Seen_Job Seen(const platform::PlotJob& job)
    {
        return {job.output_path, Images(), Images(Paper_Space()), Var_Int(L"IMAGEFRAME")};
    }
    Plot_Option m_Options;
    TK_Sheet_List m_List;
    std::vector<Seen_Job> m_Jobs;
};

TEST_F(TK_Batch_Driver_Test, Each_Sheet_Plots_Under_Its_Name_With_Its_Own_Stamp_Which_Goes_After_Its_Plot)
{
    Run_Plot_Temp2();

    ASSERT_EQ(m_Jobs.size(), 2u) << platform::To_Utf8(Printed());
    // Each written beside its file, which it then replaces.
    EXPECT_EQ(m_Jobs[0].path, L"C:\\TK Out\\S-01_PLAN+LEVEL 1.~new.pdf");
    EXPECT_EQ(m_Jobs[1].path, L"C:\\TK Out\\S-02.~new.pdf");
    // Each sheet shows its own stamp and none of an earlier sheet.
    EXPECT_EQ(m_Jobs[0].images, 1);
    EXPECT_EQ(m_Jobs[1].images, 1);
    EXPECT_EQ(Images(), 0);
    EXPECT_TRUE(Exists(L"C:\\TK Out\\S-01_PLAN+LEVEL 1.pdf"));
    EXPECT_EQ(Var_Int(L"FILEDIA"), 1);
    // The window opens again after the cancels.
    EXPECT_EQ(platform::Pending_Text(), Cancel_Prefix().GetString() + std::wstring(L"KV_DivezUrez_4\n"));
}

TEST_F(TK_Batch_Driver_Test, A_Sheet_In_A_Layout_Gets_Its_Stamp_In_That_Layout)
{
    m_List.Sheets[1]->Space_Id = Paper_Space();
    Run_Plot_Temp2();

    ASSERT_EQ(m_Jobs.size(), 2u) << platform::To_Utf8(Printed());
    EXPECT_EQ(m_Jobs[0].images, 1);
    EXPECT_EQ(m_Jobs[0].layout_images, 0);
    // The first sheet's stamp is gone from model space, where the layout's viewports would
    // show it on this sheet.
    EXPECT_EQ(m_Jobs[1].images, 0);
    EXPECT_EQ(m_Jobs[1].layout_images, 1);
    EXPECT_EQ(Images(Paper_Space()), 0);
}

// Where each stamp is put into the drawing: the space current then and whether the
// document is locked.
struct Stamp_Arrival : ZcDbDatabaseReactor {
    struct Seen {
        ZcDbObjectId current_space;
        bool locked;
    };
    void objectAppended(const ZcDbDatabase* db, const ZcDbObject* object) override
    {
        if (object->isKindOf(ZcDbRasterImage::desc()))
            seen.push_back({db->currentSpaceId(), zcDocManager->curDocument()->lockCount() > 0});
    }
    std::vector<Seen> seen;
};

TEST_F(TK_Batch_Driver_Test, A_Sheets_Stamp_Is_Placed_With_Its_Layout_Current_And_The_Document_Locked)
{
    m_List.Sheets[1]->Space_Id = Paper_Space();
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    ASSERT_EQ(db->currentSpaceId(), db->modelSpaceId());
    Stamp_Arrival arrival;
    db->addReactor(&arrival);
    Run_Plot_Temp2();
    db->removeReactor(&arrival);

    ASSERT_EQ(arrival.seen.size(), 2u) << platform::To_Utf8(Printed());
    EXPECT_EQ(arrival.seen[0].current_space, db->modelSpaceId());
    EXPECT_EQ(arrival.seen[1].current_space, Paper_Space());
    for (const Stamp_Arrival::Seen& seen : arrival.seen) EXPECT_TRUE(seen.locked);
    ASSERT_EQ(m_Jobs.size(), 2u);
    EXPECT_EQ(m_Jobs[1].layout_images, 1);
}

TEST_F(TK_Batch_Driver_Test, Plt_And_Stamps_Off_Place_No_Stamp_And_Leave_Imageframe)
{
    struct Case {
        int output_type;
        int stamps_on;
    };
    for (const Case c : {Case{4, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.output_type);
        m_Options.Output_Type = c.output_type;
        m_Options.Stamps_On = c.stamps_on;
        m_Options.Image_Frame_Off = 0;
        ASSERT_TRUE(Build_Plot_Device_Files(m_List.Papers));  // the devices of the output type
        Set_Var(L"IMAGEFRAME", 1);
        m_Jobs.clear();
        platform::Clear_Typed_Input();
        Run_Plot_Temp2();
        ASSERT_EQ(m_Jobs.size(), 2u) << platform::To_Utf8(Printed());
        for (const Seen_Job& job : m_Jobs) EXPECT_EQ(job.images, 0);
        EXPECT_EQ(Var_Int(L"IMAGEFRAME"), 1);
        EXPECT_EQ(m_Options.Image_Frame_Off, 0);
    }
}

// The retry plots its stamps as the run did, without frames: the run switched them off and
// they stay off. The run has shown its folder before the retry runs.
TEST_F(TK_Batch_Driver_Test, A_Failed_Sheet_Is_Retried_With_Its_Stamp)
{
    Set_Var(L"IMAGEFRAME", 1);
    bool failed_once = false;
    platform::Set_Plot_Job_Sink([&](const platform::PlotJob& job) {
        m_Jobs.push_back(Seen(job));
        if (!failed_once && job.output_path.ends_with(L"S-02.~new.pdf")) {
            failed_once = true;
            return platform::PlotResult{false, L"paper jam", {}};
        }
        return platform::Render_Plot(job);
    });
    Run_Plot_Temp2();
    ASSERT_EQ(g_Failed_Sheets.length(), 1);
    EXPECT_EQ(Images(), 0) << "the first pass took its stamps with it";
    for (const Seen_Job& job : m_Jobs) EXPECT_EQ(job.image_frame, 0);
    EXPECT_EQ(Var_Int(L"IMAGEFRAME"), 0);
    EXPECT_EQ(Times_Opened(TK_Out_Folder), 1);
    m_Jobs.clear();
    Run_Plot_BaseFun2_Standby();
    ASSERT_EQ(m_Jobs.size(), 1u);
    EXPECT_EQ(m_Jobs[0].path, L"C:\\TK Out\\S-02.~new.pdf");
    EXPECT_EQ(m_Jobs[0].images, 1);
    EXPECT_EQ(m_Jobs[0].image_frame, 0);
    EXPECT_EQ(Images(), 0);
    EXPECT_TRUE(g_Failed_Sheets.isEmpty());
    EXPECT_EQ(Var_Int(L"FILEDIA"), 1);
    EXPECT_EQ(Times_Opened(TK_Out_Folder), 1);
}

// A sheet that fails in the run and again in its retry is named in one message with why,
// by its file name as the list shows it; the stamps go all the same.
TEST_F(TK_Batch_Driver_Test, A_Sheet_That_Fails_Again_Is_Named_With_Its_Reason)
{
    platform::Set_Plot_Job_Sink([&](const platform::PlotJob& job) {
        m_Jobs.push_back(Seen(job));
        if (job.output_path.ends_with(L"PLAN+LEVEL 1.~new.pdf")) {
            SetLastError(ERROR_DISK_FULL);
            return platform::PlotResult{false, L"the disk is full", {}};
        }
        return platform::Render_Plot(job);
    });
    Run_Plot_Temp2();
    ASSERT_EQ(g_Failed_Sheets.length(), 1);
    Answer_Boxes(1);
    Run_Plot_BaseFun2_Standby();

    ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog[0].caption, L"Korvel打印");
    // The sheet had no file before: none is said to stay.
    EXPECT_EQ(platform::MessageBoxLog[0].text, L"共 2 张图纸，其中以下 1 张未能输出 !\n\nS-01_PLAN+LEVEL 1 ：磁盘空间不足");
    EXPECT_FALSE(Exists(L"C:\\TK Out\\S-01_PLAN+LEVEL 1.pdf"));
    EXPECT_TRUE(Exists(L"C:\\TK Out\\S-02.pdf"));
    EXPECT_EQ(Images(), 0);
    EXPECT_TRUE(g_Failed_Sheets.isEmpty());
}

// The paper description file could not be written (a full disk): a sheet whose plot says no
// cause of its own is told to have failed for want of that file, and why; a sheet whose own
// file found a full disk is told so.
TEST_F(TK_Batch_Driver_Test, A_Sheet_Failed_For_Want_Of_A_Device_File_Names_It)
{
    platform::Machine::instance().set_disk_free(g_Printer_Desc_Folder.GetString(), 0);
    Answer_Boxes(1);
    Build_Plot_Device_Files(m_List.Papers);
    platform::Machine::instance().set_disk_free(g_Printer_Desc_Folder.GetString(), std::nullopt);
    const CString pmp = Last_Unwritten_Device_File(0).Path;
    ASSERT_EQ(File_Name_Of(pmp), CString(L"K_PDF.pmp"));
    platform::MessageBoxLog.clear();
    platform::Set_Plot_Job_Sink([&](const platform::PlotJob& job) {
        SetLastError(job.output_path.ends_with(L"PLAN+LEVEL 1.~new.pdf") ? ERROR_DISK_FULL : ERROR_SUCCESS);
        return platform::PlotResult{false, L"no such paper", {}};
    });
    Run_Plot_Temp2();
    Answer_Boxes(1);
    Run_Plot_BaseFun2_Standby();

    ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog[0].text, L"全部 2 张图纸均未能输出 !\n\nS-01_PLAN+LEVEL 1 ：磁盘空间不足\nS-02 ：未能写出打印设备文件 < " +
                                                   std::wstring(pmp.GetString()) + L" >（磁盘空间不足）");
}
}  // namespace
