// The multi-drawing dialog driven by script steps: OK waits for the count, the count fills
// the sheet column, header clicks sort, cell clicks toggle and delete, and OK hands the
// batch's output choices to the options.
#include <string>

#include "dialogs/multi_drawing/dlg_multi_files.h"
#include "plot/multi_drawing/multi_dwg_list.h"
#include "plot_option_combos_fixture.h"
#include "res/resource.h"
#include "snapshot_colors.h"
#include "ui/sheet_list_ctrl.h"
#include "win/host_path_text.h"
#include "win/win_shell.h"

namespace {

class Dlg_Multi_Files_Test : public Plot_Dialog_Test {
public:
    void SetUp() override
    {
        Plot_Dialog_Test::SetUp();
        // The folder must exist before copy_file can place files in it, and TearDown removes it so
        // each test starts empty; copy_file fails when the target already exists, so a leftover
        // file from an earlier test would fail this SetUp.
        std::filesystem::create_directories(Host(L"C:\\Multi"));
        CStringArray paths;
        for (const wchar_t* name : {L"old_plot.dxf", L"scaled_frames.dxf", L"multi_layouts.dxf"}) {
            std::filesystem::copy_file(std::filesystem::path(KORVEL_SOURCE_DIR "/tests/fixtures/dxf") / platform::Host_Path_From_Text(name),
                                       Host(CString(L"C:\\Multi\\") + name));
            // The list is built in the order old_plot, scaled_frames, multi_layouts, which is the
            // order of the first three printed rows before any header click sorts them.
            paths.Add(CString(L"C:\\Multi\\") + name);
        }
        // Zeroed so the later check for 1 shows that the dialog's OK wrote the value.
        Options.Print_Sign = 0;
        // The dialog works on the global option, which points at this fixture's member for the
        // length of the test.
        g_Cur_Plot_Option = &Options;
        Add_Dwg_Files(paths);
    }
    void TearDown() override
    {
        // The drawing lists are cleared before the files are removed; remove_all takes an
        // error_code, so a failure to delete does not throw and TearDown still reaches the base
        // class.
        Clear_Multi_Dwg_Lists();
        std::error_code ignored;
        std::filesystem::remove_all(Host(L"C:\\Multi"), ignored);
        Plot_Dialog_Test::TearDown();
    }
    // The rows printed by the "rows" steps, one string per row: file name, signature and count cells.
    static std::vector<std::string> Printed_Rows()
    {
        std::vector<std::string> rows;
        const std::string out = platform::To_Utf8(Printed());
        size_t at = 0;
        // Each "rows 1164: " marker starts one printed row, and the marker is 11 characters long,
        // so `at += 11` lands on the first cell.
        while ((at = out.find("rows 1164: ", at)) != std::string::npos) {
            at += 11;
            std::vector<std::string> cells;
            // When the last row has no newline, end is npos, the length wraps to a huge value, and
            // substr takes the rest of the text.
            const size_t end = out.find('\n', at);
            std::string line = out.substr(at, end - at);
            size_t start = 0;
            // Cells are split on " | "; the text after the last separator becomes the final cell.
            for (size_t bar; (bar = line.find(" | ", start)) != std::string::npos; start = bar + 3)
                cells.push_back(line.substr(start, bar - start));
            cells.push_back(line.substr(start));
            // A 10-cell row is cut to cells 1, 7 and 9, for example "old_plot.dxf N ---". Any
            // other row is kept whole, so a changed layout shows up in the mismatch instead of
            // being hidden.
            rows.push_back(cells.size() == 10 ? cells[1] + " " + cells[7] + " " + cells[9] : line);
        }
        return rows;
    }
    Plot_Option Options;
};

TEST_F(Dlg_Multi_Files_Test, Ok_Waits_For_The_Count_Then_The_Rows_Are_Sorted_Toggled_And_Deleted)
{
    // Set to 3 so the final check for 5 can only pass if the script's "choose 862 5" step reached
    // the options.
    Options.Output_Type = 3;
    Dlg_MultiFiles dialog;
    // The count pumps messages: the steps after it wait.
    Script("click 1\nmsgbox OK\nrows 1164\nclick 899\nwait pumps 20\nrows 1164\nheader 1164 1\nrows 1164\n"
           "cell 1164 0 7\ncell 1164 2 2\nrows 1164\nchoose 862 5\nclick 1\n");
    // DoModal runs the whole script and returns IDOK from the final "click 1".
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(Script_Used());
    // Exactly one box is expected: the one raised by the early OK. The OK after the count raises
    // none.
    ASSERT_EQ(platform::MessageBoxLog.size(), 1u);
    EXPECT_EQ(platform::MessageBoxLog[0].text, L"请先进行 < 图纸数量计算 > !");
    EXPECT_EQ(platform::MessageBoxLog[0].caption, L"Korvel多文件打印");

    const std::vector<std::string> rows = Printed_Rows();
    // There are 11 rows because the steps print 3 + 3 + 3 + 2.
    ASSERT_EQ(rows.size(), 11u);
    // Before the count, after it, sorted by name, then toggled and with the third row deleted.
    const std::vector<std::string> expected = {
        "old_plot.dxf N ---",      "scaled_frames.dxf N ---", "multi_layouts.dxf N ---",
        "old_plot.dxf N 6",        "scaled_frames.dxf N 4",   "multi_layouts.dxf N 2",
        "multi_layouts.dxf N 2",   "old_plot.dxf N 6",        "scaled_frames.dxf N 4",
        "multi_layouts.dxf Y 2",   "old_plot.dxf N 6",
    };
    EXPECT_EQ(rows, expected);
    // After sorting, row 2 is scaled_frames.dxf. "cell 1164 2 2" removes it from the global list
    // too, leaving 2 drawings.
    ASSERT_EQ(g_Multi_Dwg_List.Current.GetSize(), 2);
    // "cell 1164 0 7" flips the first sorted row, multi_layouts.dxf, from N to Y, and that is the
    // first entry left in the list.
    EXPECT_EQ(g_Multi_Dwg_List.Current[0]->Print_Sign, 1);
    EXPECT_EQ(Options.Print_Sign, 1);
    EXPECT_EQ(Options.Output_Type, 5);
}

TEST_F(Dlg_Multi_Files_Test, A_File_That_Cannot_Be_Counted_Leaves_The_List)
{
    // Without this file the count cannot read it. The printed rows show it dropped, while the
    // other two still get their counts, 6 and 2.
    std::filesystem::remove(Host(L"C:\\Multi\\scaled_frames.dxf"));
    Dlg_MultiFiles dialog;
    Script("click 899\nwait pumps 20\nrows 1164\nclick 1\n");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::vector<std::string> rows = Printed_Rows();
    EXPECT_EQ(rows, (std::vector<std::string>{"old_plot.dxf N 6", "multi_layouts.dxf N 2"}));
}

TEST_F(Dlg_Multi_Files_Test, The_Delete_Header_Removes_Every_Drawing_And_Ok_Then_Closes)
{
    Dlg_MultiFiles dialog;
    // Clicking header column 2 removes every drawing. The OK that follows then closes without the
    // box that asks for the count first.
    Script("header 1164 2\nclick 1\n");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(g_Multi_Dwg_List.Current.GetSize(), 0);
    EXPECT_TRUE(platform::MessageBoxLog.empty());
}

TEST_F(Dlg_Multi_Files_Test, Rows_Deleted_While_The_Count_Pumps_Messages_Are_Not_Counted)
{
    Dlg_MultiFiles dialog;
    // The header click is served by the count's first pump.
    Script("click 899\nheader 1164 2\nrows 1164\nclick 1\n");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(Script_Used());
    EXPECT_EQ(g_Multi_Dwg_List.Current.GetSize(), 0);
    EXPECT_TRUE(Printed_Rows().empty());
}

TEST_F(Dlg_Multi_Files_Test, Dropped_Files_And_Folders_And_A_Chosen_Folder_Add_Their_Drawings)
{
    // a.dxf and deeper\b.DXF have the drawing extension in either case and are expected, while
    // notes.txt is not. c.dxf sits in the folder chosen later.
    for (const wchar_t* path : {L"C:\\Multi\\dropped\\a.dxf", L"C:\\Multi\\dropped\\notes.txt",
                                L"C:\\Multi\\dropped\\deeper\\b.DXF", L"C:\\Multi\\chosen\\c.dxf"})
        Write_File(path, "");
    // The dialog is created modeless, so the test can send it messages directly while it stays
    // open.
    struct Open_Multi : Dlg_MultiFiles {
        bool Open() { return Create(IDD_DLG_MULTIFILES, nullptr) && ShowWindow(SW_SHOW) >= 0; }
    } dialog;
    ASSERT_TRUE(dialog.Open());
    // The drop holds a file that is already listed and a folder. The expected names show
    // old_plot.dxf only once and the folder's drawings added, including the one in a subfolder.
    HDROP drop = platform::Make_Drop({L"C:\\Multi\\old_plot.dxf", L"C:\\Multi\\dropped"});
    dialog.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    HDROP on_list = platform::Make_Drop({L"C:\\Multi\\dropped\\a.dxf"});
    // This drop carries its handle in LPARAM and names a.dxf, which the folder drop already added;
    // the final list still holds it only once.
    dialog.SendMessage(WM_SHEET_LIST_DROP_FILES, 0, reinterpret_cast<LPARAM>(on_list));
    DragFinish(on_list);
    // The "file" step answers the folder picker that the add-folder button opens.
    Script("file \"" + Host(L"C:\\Multi\\chosen").string() + "\"\n");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MF_ADD_FOLDER, BN_CLICKED), 0);
    EXPECT_TRUE(Script_Used());
    std::vector<std::wstring> names;
    for (INT_PTR i = 0; i < g_Multi_Dwg_List.Current.GetSize(); ++i)
        names.push_back(g_Multi_Dwg_List.Current[i]->File_Name.GetString());
    // The order is the fixture's three files, then the two from the folder drop, then the one from
    // the chosen folder.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"old_plot.dxf", L"scaled_frames.dxf", L"multi_layouts.dxf", L"a.dxf",
                                                L"b.DXF", L"c.dxf"}));
    auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_MF_LIST));
    EXPECT_EQ(list->GetItemCount(), 6);
    // A modeless dialog must be destroyed by the test, since no modal loop ends it.
    dialog.DestroyWindow();
}

// In the other folder mode the folder text is a link: a click picks the folder, and under
// the mouse the text is bold and bright blue.
TEST_F(Dlg_Multi_Files_Test, The_Folder_Link_Picks_The_Folder_And_Is_Bold_Under_The_Mouse)
{
    // A non-ASCII folder name checks that the picked path reaches Options.Folder unchanged.
    std::filesystem::create_directories(Host(L"C:\\Multi\\出图"));
    struct Open_Multi : Dlg_MultiFiles {
        bool Open() { return Create(IDD_DLG_MULTIFILES, nullptr) && ShowWindow(SW_SHOW) >= 0; }
    } dialog;
    ASSERT_TRUE(dialog.Open());
    // drive serves the script step by step at the host pump until every step is used or none can
    // be served, then runs messages once more so pending repaints land before a snapshot.
    auto drive = [](const std::string& steps) {
        Script(steps);
        while (!Script_Used() && platform::Serve_Script_At_Pump()) platform::Run_Host_Messages();
        platform::Run_Host_Messages();
    };
    // The doubled backslashes are the script's own escaping; the next check shows the folder
    // stored with single ones.
    drive("choose IDC_MF_FOLDER_MODE 2\nclick IDC_MF_PATH\nfile \"C:\\\\Multi\\\\出图\"\n");
    EXPECT_TRUE(Script_Used());
    EXPECT_EQ(std::wstring(Options.Folder.GetString()), L"C:\\Multi\\出图");
    const CRect link = Snapshot_Rect(&dialog, IDC_MF_PATH);
    CImage hovered, left;
    // Right after the click on the link, the mouse still rests on it, so this shot is the hovered
    // state.
    ASSERT_TRUE(Snapshot(&dialog, Temp_Shot("hovered.png"), hovered));
    // Clicking the label moves the mouse off the link for the second shot.
    drive("click IDC_MF_FOLDER_LABEL\n");
    ASSERT_TRUE(Snapshot(&dialog, Temp_Shot("left.png"), left));
    // Each colour is counted within the link's rectangle using the same tolerance argument.
    // Hovered text shows the brighter blue and none of the darker one, and the shot after leaving
    // shows the reverse.
    EXPECT_GT(Count_Color(hovered, link, RGB(0, 0, 255), 20), 0);
    EXPECT_EQ(Count_Color(hovered, link, RGB(0, 0, 200), 20), 0);
    EXPECT_GT(Count_Color(left, link, RGB(0, 0, 200), 20), 0);
    EXPECT_EQ(Count_Color(left, link, RGB(0, 0, 255), 20), 0);
    // Bold text must lay down over 10% more ink. For example, if the left state has 500, the
    // hovered state needs more than 500 * 11 / 10 = 550.
    EXPECT_GT(Ink(hovered, link), Ink(left, link) * 11 / 10) << "bold";
    dialog.DestroyWindow();
}

TEST(Multi_Drawing_Texts, Paper_Range_And_Filter_Cells)
{
    // The second argument is a paper side in millimetres: 594 names A1 and 210 names A4.
    EXPECT_EQ(Multi_Paper_Text(0, 594), CString(L"A1或A1加长"));
    EXPECT_EQ(Multi_Paper_Text(0, 210), CString(L"A4或A4加长"));
    EXPECT_EQ(Multi_Range_Text(2), CString(L"模型 + 布局"));
    // A filter below the shown precision prints a bare "0" with no percent sign, while 30.0 prints
    // with one decimal and "%".
    EXPECT_EQ(Multi_Filter_Text(0.0005), CString(L"0"));
    EXPECT_EQ(Multi_Filter_Text(30.0), CString(L"30.0%"));
}

}  // namespace
