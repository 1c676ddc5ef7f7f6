// Paper and scale of the found sheets: the area filter, natural scales and the scale vote
// with the question about the default scale, Match_Paper, the papers of the paper types,
// the paper list of a sheet set with its device files, and the plot offset.
#include <functional>
#include <limits>

#include "core/doc_lock.h"
#include "core/file_operations.h"
#include "core/ini_lists.h"
#include "core/plot_option.h"
#include "db/dbdatabase.h"
#include "drawing_builders.h"
#include "services_fixture.h"
#include "sheet_builders.h"
#include "sheets/marker_entities.h"
#include "sheets/paper_scale.h"
#include "sheets/paper_table.h"
#include "sheets/plot_set.h"
#include "sheets/plotter_files.h"

namespace {

// Fixture for all tests in this file. It points the global current plot option at its own Options
// so the functions under test read each test's settings. It also saves the host year so TearDown
// can restore it.
class Paper_Scale_Test : public Services_Test {
public:
    void SetUp() override
    {
        Services_Test::SetUp();
        // Initialises the runtime class of the marker record before any test creates or opens a
        // marker through Marker_State.
        Temp_PlotRec::rxInit();
        g_Cur_Plot_Option = &Options;
        Saved_Host_Year = g_Host_Year;
        // No device files of earlier tests.
        CString config_folder, desc_folder;
        bool config_usable = false, desc_usable = false;
        // The usable flags are filled in but not checked. Both folders are emptied even when a
        // test never writes a device file, so a K_PDF.pmp or K_PNG.pmp found later can only come
        // from the current test.
        Get_Device_Folders(config_folder, desc_folder, config_usable, desc_usable);
        Delete_Folder_Files(config_folder);
        Delete_Folder_Files(desc_folder);
    }
    void TearDown() override
    {
        // The sheet set is cleared while g_Cur_Plot_Option still points at Options; only then is
        // the pointer reset to null.
        Sheets.Clear();
        g_Cur_Plot_Option = nullptr;
        g_Host_Year = Saved_Host_Year;
        Services_Test::TearDown();
    }

    // A listed sheet of that size at the origin; with a marker when asked.
    Plot_Drawing1* Add_Sheet(double width, double height, double block_scale = 1.0, bool marker = false)
    {
        // The sheet's corner is at the origin, so the marker extents built below cover exactly
        // width by height.
        auto* sheet = New_Sheet<Plot_Drawing1>(0, 0, width, height);
        sheet->Block_Scale = block_scale;
        if (marker) {
            // The lock is held while the marker entity is written into the model space of the test
            // drawing.
            Doc_Lock lock;
            sheet->Source_Ids[0] = Db()->modelSpaceId();
            EXPECT_TRUE(sheet->Init_From_Extents(Db()->clayer(), ZcDbExtents({0, 0, 0}, {width, height, 0}),
                                                 block_scale));
        }
        // The listed pointer is returned so tests can compare it with the entries of Plot_List and
        // with their expected lists.
        return List_Sheet(Sheets, sheet);
    }
    static int Marker_State(const Plot_Drawing1* sheet)
    {
        ZcDbObjectPointer<Temp_PlotRec> marker(sheet->Marker_Id, ZcDb::kForRead);
        // A marker that cannot be opened reads as -1. The area filter test expects 0 for a sheet
        // that stays listed and 2 for one it dropped.
        return marker.openStatus() == Zcad::eOk ? marker->Get_State() : -1;
    }
    static int Ask_Scale_Flag()
    {
        // A fresh Ini_Lists is loaded from storage, so the flag read here is the one
        // Vote_Default_Scale saved, not a copy kept in memory.
        Ini_Lists lists;
        lists.Load();
        const int flag = lists.Ask_Scale;
        lists.Clear();
        return flag;
    }
    static void Set_Ask_Scale_Flag(int flag)
    {
        Ini_Lists lists;
        lists.Load();
        lists.Ask_Scale = flag;
        // Save persists the flag so that the code under test, loading its own Ini_Lists, sees it.
        lists.Save();
        lists.Clear();
    }
    static double Stored_Scale()
    {
        Plot_Option stored;
        // A separate Plot_Option is read from the drawing settings, so a test can tell the stored
        // scale apart from Options.Scale, which the code may change without storing.
        stored.Read_Dwg_Setting();
        return stored.Scale;
    }
    static std::string Paper_Text(const MyPaper& paper)
    {
        // For example, long side 841, short side 594 and Standard set give "841x594 std"; a custom
        // 1000 by 500 paper gives "1000x500".
        return std::to_string(paper.Long_Side) + "x" + std::to_string(paper.Short_Side) + (paper.Standard ? " std" : "");
    }

    Plot_Option Options;
    Plot_Sheet_Set Sheets;
    int32_t Saved_Host_Year = 0;
};

TEST_F(Paper_Scale_Test, Scale_Texts)
{
    EXPECT_EQ(platform::To_Utf8(Format_Scale_Text(100).GetString()), "1:100");
    EXPECT_EQ(platform::To_Utf8(Format_Scale_Text(1).GetString()), "1:1");
    // A scale below 1 is written as an enlargement: 0.5 becomes "2:1". A scale as small as 1e-5
    // gives no text at all.
    EXPECT_EQ(platform::To_Utf8(Format_Scale_Text(0.5).GetString()), "2:1");
    EXPECT_EQ(platform::To_Utf8(Format_Scale_Text(1e-5).GetString()), "");
}

TEST_F(Paper_Scale_Test, Area_Filter)
{
    // The largest size is set directly, so the percentages below are measured against 1000 by 999
    // and not against anything the filter finds.
    Sheets.Largest_Width = 1000;
    Sheets.Largest_Height = 999;
    Plot_Drawing1* largest = Add_Sheet(1000, 999, 1.0, true);
    Plot_Drawing1* half = Add_Sheet(1000, 499, 1.0, true);
    Plot_Drawing1* small = Add_Sheet(100, 100, 1.0, true);
    struct Case {
        double percent;
        std::vector<Plot_Drawing1*> listed;
    };
    // The cases run in order on the same three sheets, so the filter must start again from all of
    // them each time. After 100 has dropped half, 50 has to bring it back. Likewise 51 keeps only
    // the largest because 999 × 0.51 = 509.49 exceeds half's 499.
    const Case cases[] = {
        {0, {largest, half, small}},
        {100, {largest}},
        {50, {largest, half}},  // the scaled height 499.5 is cut to 499
        {51, {largest}},
        {1, {largest, half, small}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        Options.Filter_Percent = c.percent;
        // The return value is the number of sheets left in Plot_List.
        EXPECT_EQ(Sheets.Filter_By_Area(), static_cast<int>(c.listed.size()));
        std::vector<Plot_Drawing1*> listed;
        // Plot_List must keep the order in which the sheets were added, not only the right
        // members.
        for (INT_PTR i = 0; i < Sheets.Plot_List.GetSize(); ++i)
            listed.push_back(Sheets.Plot_List[i]);
        EXPECT_EQ(listed, c.listed);
        for (Plot_Drawing1* sheet : {largest, half, small}) {
            const bool kept = std::find(c.listed.begin(), c.listed.end(), sheet) != c.listed.end();
            // Markers record the filter's decision: each kept sheet is at 0 and each dropped one
            // at 2, including sheets that a later case lists again.
            EXPECT_EQ(Marker_State(sheet), kept ? 0 : 2);
        }
    }
}

TEST_F(Paper_Scale_Test, Natural_Scales)
{
    const double Inf = std::numeric_limits<double>::infinity();
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Most = std::numeric_limits<double>::max();
    struct Case {
        double default_scale;
        double width, height, block_scale;
        double natural;
    };
    // Outside the fallback cases, the natural scale is the sheet size, divided by its block scale,
    // over A1's 841 by 594. For example, 841000 / 10 / 841 = 100, and 84.1 / 841 = 0.1. The
    // default only decides the result for sizes that give no usable scale.
    const Case cases[] = {
        {1000, 84100, 59400, 1, 100},      // A1 at 1:100
        {1000, 841000, 594000, 1, 1000},   // A1 at 1:1000
        {100, 841, 594, 1, 1},
        {100, 84.1, 59.4, 1, 0.1},
        {100, 841000, 594000, 10, 100},    // a block scaled by 10
        {0, 84100, 59400, 1, 100},         // no default: from 1
        {100, 1e-3, 1e-3, 1, 100},         // a dot: the default
        // Defaults and sizes no plot can hold fall back, and no step waits for them to fit.
        {Inf, 84100, 59400, 1, 100},       // a default that is no number: from 1
        {NaN, 84100, 59400, 1, 100},
        {1e300, 84100, 59400, 1, 100},
        {1000, Most, Most, 1, 1000},       // a sheet of the largest size: the default
        {1000, Inf, 59400, 1, 1000},
        {1000, NaN, 59400, 1, 1000},
        {1000, 84100, 59400, 1e-300, 1000},
    };
    for (const Case& c : cases) {
        // Get_Sheet_Natural_Scale reads the default through g_Cur_Plot_Option, so each case sets
        // Options.Scale first. The false argument means no question is asked.
        Options.Scale = c.default_scale;
        Plot_Drawing1 sheet;
        sheet.Width = c.width;
        sheet.Height = c.height;
        sheet.Block_Scale = c.block_scale;
        EXPECT_DOUBLE_EQ(Get_Sheet_Natural_Scale(&sheet, false), c.natural) << c.width << " x " << c.height;
    }
}

TEST_F(Paper_Scale_Test, The_Vote_Goes_To_The_First_Most_Frequent_Scale)
{
    Options.Scale = 1000;
    // With no sheets there is nothing to vote on, and the default 1000 comes back unchanged.
    EXPECT_EQ(Vote_Default_Scale(Sheets, false), 1000);
    for (int i = 0; i < 3; ++i)
        Add_Sheet(84100, 59400);
    Add_Sheet(841000, 594000);
    // The portrait sheet votes like the landscape one for 1:1000, so 1:100 wins three votes to
    // two.
    Add_Sheet(594000, 841000);
    EXPECT_EQ(Vote_Default_Scale(Sheets, false), 100);

    // A tie keeps the default, which comes first.
    Sheets.Clear();
    Add_Sheet(84100, 59400);
    Add_Sheet(841000, 594000);
    EXPECT_EQ(Vote_Default_Scale(Sheets, false), 1000);
    // Without any sheet of the default scale the other wins.
    Sheets.Clear();
    Add_Sheet(84100, 59400);
    Add_Sheet(8410000, 5940000);
    // 1:100 and 1:10000 tie with one vote each, and the first sheet's scale wins because it was
    // counted first.
    EXPECT_EQ(Vote_Default_Scale(Sheets, false), 100);
    // With false as the second argument the vote never shows a message box, even when it returns a
    // scale other than the default.
    EXPECT_TRUE(platform::MessageBoxLog.empty());
}

TEST_F(Paper_Scale_Test, The_First_Change_Of_The_Default_Is_Silent)
{
    Options.Scale = 1000;
    Add_Sheet(84100, 59400);
    // Flag 0 means no change of the default has been made yet.
    EXPECT_EQ(Ask_Scale_Flag(), 0);
    // The first change is made without a box. The new scale goes both into Options and into the
    // drawing settings, and the flag is raised to 1, so every later change is asked about.
    EXPECT_EQ(Vote_Default_Scale(Sheets, true), 100);
    EXPECT_TRUE(platform::MessageBoxLog.empty());
    EXPECT_EQ(Options.Scale, 100);
    EXPECT_EQ(Stored_Scale(), 100);
    EXPECT_EQ(Ask_Scale_Flag(), 1);
}

TEST_F(Paper_Scale_Test, Later_Changes_Are_Asked)
{
    Set_Ask_Scale_Flag(1);
    Options.Scale = 1000;
    // The default 1000 is stored too, so the test can check that a refused change leaves the
    // stored value alone.
    Options.Write_Dwg_Setting();
    Plot_Drawing1* sheet = Add_Sheet(84100, 59400);

    // The scripted answer is consumed by the next message box. "NO" refuses the change of default.
    platform::ScriptInput::instance().push_text("msgbox NO\n");
    // The sheet still gets its natural scale 1:100 even though the default stays at 1:1000.
    EXPECT_EQ(Get_Sheet_Natural_Scale(sheet, true), 100);
    EXPECT_EQ(Options.Scale, 1000);
    EXPECT_EQ(Stored_Scale(), 1000);
    ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog[0].caption, L"Korvel打印");
    // The whole text is compared, including the old and the proposed scale written as 1:1000 and
    // 1:100.
    EXPECT_EQ(platform::MessageBoxLog[0].text,
              L"打印比例：纸张尺寸与图面尺寸的比例\n\n现默认打印比例为 1:1000 ,据此算出来的纸张尺寸过小 ！\n\n"
              L"是否将默认打印比例改为 1:100 ?");
    // Only the button and icon bits are compared, so other bits of the box type may vary.
    EXPECT_EQ(platform::MessageBoxLog[0].type & (MB_YESNO | MB_ICONQUESTION),
              static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));

    platform::ScriptInput::instance().push_text("msgbox YES\n");
    Options.Scale = 10;
    EXPECT_EQ(Vote_Default_Scale(Sheets, true), 100);
    EXPECT_EQ(Options.Scale, 100);
    EXPECT_EQ(Stored_Scale(), 100);
    ASSERT_EQ(platform::MessageBoxLog.size(), 2u);
    // With the old default 1:10 lying on the other side of the voted 1:100, the middle clause of
    // the question differs from the first box.
    EXPECT_EQ(platform::MessageBoxLog[1].text,
              L"打印比例：纸张尺寸与图面尺寸的比例\n\n现默认打印比例为 1:10 ,据此算出来的大部分纸张尺寸过大 ！\n\n"
              L"是否将默认打印比例改为 1:100 ?");

    // The default itself: nothing to ask.
    EXPECT_EQ(Vote_Default_Scale(Sheets, true), 100);
    // The count stays at two, proving no third box was shown.
    EXPECT_EQ(platform::MessageBoxLog.size(), 2u);
}

TEST_F(Paper_Scale_Test, Match_Paper)
{
    struct Case {
        const char* label;
        double width, height, block_scale, scale;
        bool search;
        bool matched;
        const char* paper;
        const wchar_t* name;
    };
    // Each case's paper size is width / block scale / scale. For example, 8410 / 10 / 1 = 841 and
    // 42000 / 1 / 70 = 600. When the result is false, the paper keeps its default 297 by 210.
    const Case cases[] = {
        {"A1 at 1:100", 84100, 59400, 1, 100, true, true, "841x594 std", L"KV_A1"},
        {"portrait A1", 59400, 84100, 1, 100, true, true, "841x594 std", L"KV_A1"},
        {"block scaled by 10", 8410, 5940, 10, 1, true, true, "841x594 std", L"KV_A1"},
        // A3 proportions at no standard size: the paper whose implied scale is a whole
        // number away (A3, implied 1:100, 30 from 70) before the nearer A2 (0.707 away).
        {"A3 proportions, whole gap", 42000, 29700, 1, 70, true, true, "420x297 std", L"KV_A3"},
        {"the same without search", 42000, 29700, 1, 70, false, true, "594x420", L"KV_A2"},
        // No whole gap: the least (A2, 4.79 from 75.5).
        {"A3 proportions, least gap", 42000, 29700, 1, 75.5, true, true, "594x420 std", L"KV_A2"},
        {"custom proportions", 100000, 50000, 1, 100, true, true, "1000x500", L"KV_B2_Plus_1000"},
        {"a dot", 10, 10, 1, 100, true, true, "1x1", L"KV_1x1"},
        {"no scale", 84100, 59400, 1, 0, true, false, "297x210", nullptr},
        {"no block scale", 84100, 59400, 0, 100, true, false, "297x210", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Plot_Drawing1 sheet;
        sheet.Width = c.width;
        sheet.Height = c.height;
        sheet.Block_Scale = c.block_scale;
        MyPaper paper;
        // The search argument lets the scale move to reach a standard paper. Without it, the size
        // at the given scale is kept, as the A2 case at 1:70 shows.
        EXPECT_EQ(sheet.Match_Paper(&paper, c.scale, c.search), c.matched);
        EXPECT_EQ(Paper_Text(paper), c.paper);
        if (c.name != nullptr) {
            // The name is only checked for matched cases, since an unmatched paper is left at its
            // default.
            EXPECT_EQ(paper.Get_Name(), c.name);
        }
    }
}

TEST_F(Paper_Scale_Test, Papers_Of_The_Paper_Types)
{
    struct Case {
        int type;
        double width, height;
        int long_side, short_side;
    };
    // Types 0 to 4 give fixed papers whatever the size. Type 7 gives 1260 by 420 in either
    // orientation. Type 9 depends on the size: 1415 by 1000 gives 1189 by 841, and no size gives
    // 841 by 297. Types 10 and -1 fall back to 297 by 210.
    const Case cases[] = {
        {0, 3000, 1000, 297, 210},  {1, 0, 0, 420, 297},     {2, 0, 0, 594, 420},   {3, 0, 0, 841, 594},
        {4, 0, 0, 1189, 841},       {7, 3000, 1000, 1260, 420}, {7, 1000, 3000, 1260, 420},
        {5, 3000, 1000, 630, 210},  {8, 2000, 1000, 1188, 594}, {9, 1415, 1000, 1189, 841},
        {6, 0, 0, 297, 297},        {9, 0, 0, 841, 297},     {10, 3000, 1000, 297, 210}, {-1, 0, 0, 297, 210},
    };
    for (const Case& c : cases) {
        int long_side = 0, short_side = 0;
        Get_Paper_Size_By_Type(c.type, c.width, c.height, long_side, short_side);
        EXPECT_EQ(long_side, c.long_side) << "type " << c.type;
        EXPECT_EQ(short_side, c.short_side) << "type " << c.type;
    }
}

TEST_F(Paper_Scale_Test, Paper_List_Of_A_Sheet_Set)
{
    bool added = true;
    // Without a sheet, no paper is made, nothing is added to the list, and no device file is
    // written.
    EXPECT_EQ(Sheets.Add_Paper_By_Type(3, nullptr, true, added), nullptr);
    EXPECT_FALSE(added);
    EXPECT_EQ(Sheets.Paper_List.GetSize(), 0);
    EXPECT_FALSE(Exists(g_Printer_Desc_Folder + L"\\K_PDF.pmp"));

    // The sides are given short first, yet the paper is stored long side first and recognised as
    // standard A1. Adding it writes K_PDF.pmp.
    MyPaper* a1 = Sheets.Add_Paper_Size(594, 841);
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(Paper_Text(*a1), "841x594 std");
    CString config_folder, desc_folder;
    bool config_usable = false, desc_usable = false;
    Get_Device_Folders(config_folder, desc_folder, config_usable, desc_usable);
    const CString pmp = desc_folder + L"\\K_PDF.pmp";
    ASSERT_TRUE(Exists(pmp));

    // A size already listed: the same paper, and the device files are left alone.
    std::filesystem::remove(Host(pmp));
    // 842 by 593 is one off on each side from the listed A1, and the listed paper is returned
    // instead of a new one.
    EXPECT_EQ(Sheets.Find_Or_Add_Paper(842, 593, true, added), a1);
    EXPECT_FALSE(added);
    EXPECT_FALSE(Exists(pmp));

    Plot_Drawing1* sheet = Add_Sheet(3000, 1000);
    // The 3000 by 1000 sheet with type 7 gives the non-standard 1260 by 420 paper, which is added
    // to the list.
    MyPaper* long_a2 = Sheets.Add_Paper_By_Type(7, sheet, false, added);
    EXPECT_TRUE(added);
    EXPECT_EQ(Paper_Text(*long_a2), "1260x420");
    EXPECT_FALSE(Exists(pmp));
    // Type 3 with a sheet finds the A1 already listed and adds nothing.
    EXPECT_EQ(Sheets.Add_Paper_By_Type(3, sheet, true, added), a1);
    EXPECT_FALSE(added);
}

TEST_F(Paper_Scale_Test, Assign_Papers_Writes_The_Devices_And_Selects_Ours)
{
    // With output type 3 the device files written are the K_PNG ones.
    Options.Output_Type = 3;
    Plot_Drawing1* a1 = Add_Sheet(84100, 59400);
    Plot_Drawing1* a3 = Add_Sheet(29700, 42000);
    Plot_Drawing1* custom = Add_Sheet(100000, 50000);
    // A block scale of 0 cannot be matched, so this sheet keeps the paper name set below.
    Plot_Drawing1* unmatched = Add_Sheet(84100, 59400, 0.0);
    unmatched->Paper_Name = L"kept";
    Add_Sheet(84500, 59000);  // snaps to A1 as well

    // The second argument asks for the sheets to be matched again. Paper_List is then filled with
    // the standard papers before the sheets' own papers.
    Sheets.Assign_Papers(100, true, true);
    EXPECT_EQ(platform::To_Utf8(a1->Paper_Name.GetString()), "KV_A1");
    EXPECT_EQ(platform::To_Utf8(a3->Paper_Name.GetString()), "KV_A3");
    EXPECT_EQ(platform::To_Utf8(custom->Paper_Name.GetString()), "KV_B2_Plus_1000");
    EXPECT_EQ(platform::To_Utf8(unmatched->Paper_Name.GetString()), "kept");
    // The standard papers, then the sheets' papers that are not among them.
    ASSERT_EQ(Sheets.Paper_List.GetSize(), 22);
    EXPECT_EQ(Paper_Text(*Sheets.Paper_List[21]), "1000x500");

    CString config_folder, desc_folder;
    bool config_usable = false, desc_usable = false;
    Get_Device_Folders(config_folder, desc_folder, config_usable, desc_usable);
    // The count in the written file is checked against the medium count the plot set reports
    // below.
    EXPECT_NE(File_Bytes(desc_folder + L"\\K_PNG.pmp").find("userdef_num=44"), std::string::npos);
    {
        // The plot set is built under the document lock and must pick up the device and media just
        // written.
        Doc_Lock lock;
        Plot_Set plot_set;
        EXPECT_EQ(platform::To_Utf8(plot_set.Device_Name.GetString()), "K_PNG.pc5");
        EXPECT_EQ(plot_set.Media_Display_Names.GetSize(), 44);
    }

    // Without re-matching only the files are written again, for the new output type.
    a1->Paper_Name = L"changed";
    Options.Output_Type = 5;
    Sheets.Assign_Papers(100, false, true);
    EXPECT_EQ(platform::To_Utf8(a1->Paper_Name.GetString()), "changed");
    EXPECT_TRUE(Exists(desc_folder + L"\\K_SVG.pmp"));

    // Drawing output writes no device files.
    Options.Output_Type = 6;
    a1->Paper_Name = L"changed";
    // The default scale passed here is 1000, yet the searched match moves the sheet to 1:100 on
    // A1.
    Sheets.Assign_Papers(1000, true, true);
    EXPECT_EQ(platform::To_Utf8(a1->Paper_Name.GetString()), "KV_A1");  // 84 x 59, searched: 1:100 on A1
    EXPECT_FALSE(Exists(desc_folder + L"\\K_DWG.pmp"));
    // None of the three calls shows a message box.
    EXPECT_TRUE(platform::MessageBoxLog.empty());
}

TEST_F(Paper_Scale_Test, Frames_Fit_Inside_The_Paper_Margins)
{
    // A3 is 420 by 297, the paper all cases fit into.
    const MyPaper a3(420, 297);
    struct Case {
        const char* label;
        std::function<void(Plot_Option&)> set;
        double width, height;
        bool fitted;
        double scale, offset_1, offset_2;
    };
    // The first case worked through: (420 − 2 × 5) / 200 = 2.05, so the frame height becomes 205,
    // and (297 − 205) / 2 = 46 is the second offset.
    const Case cases[] = {
        {"uniform -5", [](Plot_Option& o) { o.Margin = -5; }, 200, 100, true, 2.05, 5, 46},
        {"uniform +5: the whole paper", [](Plot_Option& o) { o.Margin = 5; }, 200, 100, true, 2.1, 5, 48},
        {"portrait, uniform -5", [](Plot_Option& o) { o.Margin = -5; }, 100, 200, true, 2.05, 46, 5},
        {"landscape margins, keep the paper",
         [](Plot_Option& o) {
             o.Unequal_Margin = 1;
             o.Unequal_Mode = 1;
         },
         200, 100, true, 2.04, 10, 46},
        {"no margins", [](Plot_Option&) {}, 200, 100, false, 1, 0, 0},
        {"degenerate frame", [](Plot_Option& o) { o.Margin = 5; }, 0, 0, false, 1, 0, 0},
    };
    // Fit_Frame reads its margins through g_Cur_Plot_Option, so Options is reset to defaults
    // before each case's setter runs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Options = Plot_Option();
        c.set(Options);
        // The outputs start at values no case expects. Even a frame that does not fit must set
        // them, to scale 1 and offsets 0.
        double scale = 0, offset_1 = -1, offset_2 = -1;
        EXPECT_EQ(a3.Fit_Frame(c.width, c.height, scale, offset_1, offset_2), c.fitted);
        EXPECT_NEAR(scale, c.scale, 1e-12);
        EXPECT_EQ(offset_1, c.offset_1);
        EXPECT_EQ(offset_2, c.offset_2);
    }
}

TEST_F(Paper_Scale_Test, Offset_Text_Only_For_Pdf_On_The_2007_Host)
{
    const MyPaper a3(420, 297);
    Options.Margin = -5;
    g_Host_Year = 2007;
    // "5,46" is the pair of offsets that Fit_Frame gives for the same paper, frame and margin.
    EXPECT_EQ(platform::To_Utf8(Get_Plot_Offset_Text(&a3, 200, 100).GetString()), "5,46");
    EXPECT_TRUE(Get_Plot_Offset_Text(nullptr, 200, 100).IsEmpty());
    EXPECT_TRUE(Get_Plot_Offset_Text(&a3, 0, 0).IsEmpty());
    // Output types 1 to 5 give no offset text even on the 2007 host. Output type 0 is the only one
    // tried that gives one.
    for (int type = 1; type <= 5; ++type) {
        Options.Output_Type = type;
        EXPECT_TRUE(Get_Plot_Offset_Text(&a3, 200, 100).IsEmpty()) << type;
    }
    Options.Output_Type = 0;
    g_Host_Year = 2025;
    // Output type 0 gives no text either on a host of another year.
    EXPECT_TRUE(Get_Plot_Offset_Text(&a3, 200, 100).IsEmpty());
}

}  // namespace
