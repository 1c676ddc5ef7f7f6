// The insertion settings dialog: the scale combo, the stored settings and the library
// drawings it adds and deletes.
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/make_entities.h"
#include "snapshot_colors.h"
#include "dialogs/dlg_put_tk_setting.h"
#include "dialogs/print_order_picture.h"
#include "res/resource.h"
#include "titleblock/tk_block_file.h"
#include "unwritable_folder.h"
#include "tk_insert_fixture.h"
#include "win/host_path_text.h"
#include "win/machine.h"
#include "win/win_msgbox.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own empty library folder, set as g_Plot_Config.TK_Folder, and the folder is
// removed again afterwards.
class Put_TK_Setting_Test : public TK_Insert_Test {
public:
    void SetUp() override
    {
        TK_Insert_Test::SetUp();
        // The process id in the folder name keeps test processes that run at the same time apart.
        Folder = fs::temp_directory_path() / ("tk_settings_" + std::to_string(getpid()));
        // Removing first clears whatever an earlier run that stopped before TearDown left behind.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        g_Plot_Config.TK_Folder = Windows_Path(Folder.string());
    }
    void TearDown() override
    {
        // A test can leave writes to the folder denied on the platform machine, so they are
        // allowed again before the folder is removed.
        platform::Machine::instance().allow_writes(platform::Text_From_Host_Path(Folder));
        fs::remove_all(Folder);
        TK_Insert_Test::TearDown();
    }
    void Copy_Frame(const char* name)
    {
        // The library fixture's A3_table.dxf is copied under the given name, and an existing file
        // of that name is replaced.
        fs::copy_file(Fixture("tk_library/A3_table.dxf"), Folder / name, fs::copy_options::overwrite_existing);
    }
    static void Run_Dialog()
    {
        // The log is cleared before each run, so Box_Captions reports only the boxes of this run.
        platform::MessageBoxLog.clear();
        Dlg_Put_TK_Setting dialog;
        dialog.DoModal();
    }
    // The captions of the message boxes the last dialog showed, in order.
    static std::vector<std::wstring> Box_Captions()
    {
        std::vector<std::wstring> captions;
        for (const platform::MessageBoxRecord& record : platform::MessageBoxLog)
            captions.push_back(record.caption);
        return captions;
    }
    // The frame block's name in the library drawing.
    std::wstring Frame_Block(const char* name) const
    {
        // If the drawing cannot be read, an empty name comes back, and the prefix checks of the
        // caller fail.
        std::unique_ptr<ZcDbDatabase> db;
        ZcDbObjectId block_id;
        if (!Read_TK_Block(Windows_Path((Folder / name).string()), db, block_id))
            return L"";
        ZcDbObjectPointer<ZcDbBlockTableRecord> block(block_id, ZcDb::kForRead);
        std::wstring block_name;
        block->getName(block_name);
        return block_name;
    }

    fs::path Folder;
};

// The dialog opened modeless, so that the test can move the mouse over it.
class Open_Put_TK : public Dlg_Put_TK_Setting {
public:
    bool Open() { return Create(IDD_DLG_PUT_TK_SETTING, nullptr) && ShowWindow(SW_SHOW) >= 0; }
};

// Parse_Scale_Text updates the combo index and the custom percent in place and returns whether
// either changed. For example, "150" from item 1 gives the custom item 8 with 100. "abc" from item
// 4 falls back to item 1.
TEST_F(Put_TK_Setting_Test, Typed_Scales_Map_To_The_Combo_Items)
{
    const struct {
        const wchar_t* text;
        int index_before, custom_before;
        bool changed;
        int index, custom;
    } cases[] = {
        {L"30", 1, 0, true, 8, 30},       {L"  10 %", 1, 0, true, 4, 0},   {L"150", 1, 0, true, 8, 100},
        {L"abc", 4, 0, true, 1, 0},       {L"  不缩放", 3, 0, true, 0, 0}, {L"  不缩放", 0, 0, false, 0, 0},
        {L"10", 4, 0, false, 4, 0},       {L"30", 8, 30, false, 8, 30},
        // The custom value already stored, but another item chosen: back to the custom item.
        {L"30", 4, 30, true, 8, 30},
    };
    for (const auto& c : cases) {
        // The trace names the typed text and the starting item, so a failing case can be told
        // apart.
        SCOPED_TRACE(platform::To_Utf8(c.text) + " from " + std::to_string(c.index_before));
        int index = c.index_before, custom = c.custom_before;
        EXPECT_EQ(Parse_Scale_Text(c.text, index, custom), c.changed);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(custom, c.custom);
    }
}

TEST_F(Put_TK_Setting_Test, Deleting_A_Drawing_Asks_First_And_Reports_A_File_That_Stays)
{
    Copy_Frame("one.dxf");
    Copy_Frame("two.dxf");
    // Both scripts are queued for one run of the dialog. A click on column 2 of row 0 asks before
    // deleting, and NO keeps the file.
    Script("@IDD_DLG_PUT_TK_SETTING cell IDC_PTK_LIST 0 2\nmsgbox NO\n"
           "@IDD_DLG_PUT_TK_SETTING rows IDC_PTK_LIST\n");
    Script("@IDD_DLG_PUT_TK_SETTING cell IDC_PTK_LIST 0 2\nmsgbox YES\n"
           "@IDD_DLG_PUT_TK_SETTING rows IDC_PTK_LIST\n@IDD_DLG_PUT_TK_SETTING click IDOK\n");
    Run_Dialog();
    const std::string printed = platform::To_Utf8(Printed());
    // The declined prompt and the accepted one show the same caption.
    EXPECT_EQ(Box_Captions(), (std::vector<std::wstring>{L"删除图框", L"删除图框"}));
    // One file left, its row renumbered from 1.
    EXPECT_EQ(fs::exists(Folder / "one.dxf") + fs::exists(Folder / "two.dxf"), 1) << printed;
    EXPECT_NE(printed.find("rows IDC_PTK_LIST:  1 |"), std::string::npos) << printed;

    // A file that cannot be deleted is reported and keeps its row.
    platform::Machine::instance().deny_writes(platform::Text_From_Host_Path(Folder));
    Script("@IDD_DLG_PUT_TK_SETTING cell IDC_PTK_LIST 0 2\nmsgbox YES\nmsgbox OK\n"
           "@IDD_DLG_PUT_TK_SETTING click IDOK\n");
    Run_Dialog();
    EXPECT_EQ(Box_Captions(), (std::vector<std::wstring>{L"删除图框", L"文件删除报错"}));
    EXPECT_EQ(fs::exists(Folder / "one.dxf") + fs::exists(Folder / "two.dxf"), 1);
}

TEST_F(Put_TK_Setting_Test, Drawings_Added_Within_One_Second_Hold_Frame_Blocks_Of_Their_Own)
{
    ZcDbObjectId id;
    // Two lines give the selection a straight line, which each added drawing is made from.
    Make_Line(id, 0, 0, 100, 0, 256, ZcDbObjectId(), ZcDbObjectId());
    Make_Line(id, 0, 0, 0, 50, 256, ZcDbObjectId(), ZcDbObjectId());
    // Both drawings are added in one run of the dialog, well within one second of each other.
    for (const char* name : {"first", "second"})
        Script(std::string("@IDD_DLG_PUT_TK_SETTING click IDC_PTK_ADD\nselect all\n") +
               "@IDD_DLG_STR text IDC_EDIT_TEXT \"" + name + "\"\n@IDD_DLG_STR click IDOK\n");
    // A name taken in another letter case is refused.
    Script("@IDD_DLG_PUT_TK_SETTING click IDC_PTK_ADD\nselect all\n@IDD_DLG_STR text IDC_EDIT_TEXT \"FIRST\"\n"
           "@IDD_DLG_STR click IDOK\nmsgbox OK\n@IDD_DLG_PUT_TK_SETTING click IDOK\n");
    Run_Dialog();
    const std::wstring first = Frame_Block("first.dxf"), second = Frame_Block("second.dxf");
    // An rfind at position 0 returning 0 means the name starts with the prefix.
    EXPECT_EQ(first.rfind(L"K_TK_BK", 0), 0u);
    EXPECT_EQ(second.rfind(L"K_TK_BK", 0), 0u);
    EXPECT_NE(first, second);
    // The third add, "FIRST", shows only the duplicate-name box, and no file is written for it.
    EXPECT_EQ(Box_Captions(), std::vector<std::wstring>{L"图框重名报错"});
}

// A frame that cannot be written, added or redefined, is told once, by the box that names the
// cause; the library keeps its drawings as they were.
TEST_F(Put_TK_Setting_Test, A_Frame_That_Cannot_Be_Written_Is_Told_In_One_Box)
{
    ZcDbObjectId id;
    Make_Line(id, 0, 0, 100, 0, 256, ZcDbObjectId(), ZcDbObjectId());
    Make_Line(id, 0, 0, 0, 50, 256, ZcDbObjectId(), ZcDbObjectId());
    Copy_Frame("旧图框.dxf");
    // These are the full paths that the error texts must name.
    const CString old_frame = g_Plot_Config.TK_Folder + L"\\旧图框.dxf", new_frame = g_Plot_Config.TK_Folder + L"\\新图框.dxf";
    // The whole file is read as bytes, so a redefinition that failed can be shown to have left it
    // unchanged.
    const auto bytes = [this] {
        std::ifstream in(Folder / "旧图框.dxf", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes();
    // Each case has its own way of making the folder unwritable, and each case undoes it.
    for (const Unwritable_Case& c : Unwritable_Folder_Cases(platform::Text_From_Host_Path(Folder), 0)) {
        SCOPED_TRACE(c.what);
        // The script adds "新图框" and then redefines row 0 through column 3. Each of the two writes
        // fails and closes one box with OK.
        c.make_unwritable();
        Script("@IDD_DLG_PUT_TK_SETTING click IDC_PTK_ADD\nselect all\n@IDD_DLG_STR text IDC_EDIT_TEXT \"新图框\"\n"
               "@IDD_DLG_STR click IDOK\nmsgbox OK\n"
               "@IDD_DLG_PUT_TK_SETTING cell IDC_PTK_LIST 0 3\nselect all\nmsgbox OK\n"
               "@IDD_DLG_PUT_TK_SETTING click IDOK\n");
        Run_Dialog();
        // The undo comes before the ASSERT, so a failing case does not leave the folder unwritable
        // for later cases.
        c.undo();
        ASSERT_EQ(Box_Captions(), (std::vector<std::wstring>{L"Korvel", L"Korvel"}));
        // Only the full-disk case names the disk as the cause in the text.
        const std::wstring cause = std::string(c.what) == "full disk" ? L" > 写入操作有误：磁盘已满!" : L" > 写入操作有误!";
        // A find result of 0 means the text starts with the file named in the box.
        EXPECT_EQ(platform::MessageBoxLog[0].text.find(L"文件 < " + std::wstring(new_frame.GetString()) + cause), 0u);
        EXPECT_EQ(platform::MessageBoxLog[1].text.find(L"文件 < " + std::wstring(old_frame.GetString()) + cause), 0u);
        EXPECT_FALSE(fs::exists(Folder / "新图框.dxf"));
        EXPECT_EQ(bytes(), before);
    }
}

TEST_F(Put_TK_Setting_Test, Closing_In_Any_Way_Stores_The_Settings)
{
    for (const char* close : {"click IDOK", "key ESCAPE"}) {
        SCOPED_TRACE(close);
        // Both settings start away from what the script chooses, so the checks show that the close
        // stored them.
        g_Plot_Config.TK_Insert_Mode = 0;
        g_Plot_Config.TK_Scale_Step = 1;
        Script(std::string("@IDD_DLG_PUT_TK_SETTING click IDC_PTK_MODE_WRAP\n"
                           "@IDD_DLG_PUT_TK_SETTING choose IDC_PTK_SCALE_COMBO 3\n@IDD_DLG_PUT_TK_SETTING ") +
               close + "\n");
        Run_Dialog();
        // The wrap button gives insert mode 2, and combo item 3 gives scale step 3.
        EXPECT_EQ(g_Plot_Config.TK_Insert_Mode, 2);
        EXPECT_EQ(g_Plot_Config.TK_Scale_Step, 3);
    }
}

TEST_F(Put_TK_Setting_Test, A_Percent_Typed_Into_The_Scale_Step_Is_Taken)
{
    const struct {
        const char* typed;
        int step, custom;
    } cases[] = {
        {"30", 8, 30},    // a percent of its own
        {"15 %", 5, 0},  // the list's own item
        {"0", 1, 0},     // any scale
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Both values are reset each time, so no case inherits the last one's result.
        g_Plot_Config.TK_Scale_Step = 0;
        g_Plot_Config.TK_Scale_Custom = 0;
        Script(std::string("@IDD_DLG_PUT_TK_SETTING text IDC_PTK_SCALE_COMBO \"") + c.typed +
               "\"\n@IDD_DLG_PUT_TK_SETTING click IDOK\n");
        Run_Dialog();
        EXPECT_EQ(g_Plot_Config.TK_Scale_Step, c.step);
        EXPECT_EQ(g_Plot_Config.TK_Scale_Custom, c.custom);
    }
}

TEST_F(Put_TK_Setting_Test, The_Add_Button_Shows_Its_Picture_And_The_Folder_Looks_Like_A_Link)
{
    Open_Put_TK dialog;
    ASSERT_TRUE(dialog.Open());
    const COLORREF idle_link = RGB(0, 0, 200), hover_link = RGB(0, 0, 255);
    CImage idle;
    ASSERT_TRUE(Snapshot(&dialog, Folder / "idle.png", idle));
    // The add button's picture: a frame and a green plus.
    EXPECT_EQ(Controls_Without_Color(&dialog, idle, {IDC_PTK_ADD}, RGB(0, 140, 0)), std::vector<int>{});
    // The folder's text, left of the preview that its static reaches into.
    CRect label = Snapshot_Rect(&dialog, IDC_PTK_FOLDER);
    // The static reaches under the preview, so the rectangle is cut at the preview's left edge to
    // count only the text's pixels.
    label.right = Snapshot_Rect(&dialog, IDC_PTK_PREVIEW).left;
    EXPECT_GT(Count_Color(idle, label, idle_link, 20), 0);
    EXPECT_EQ(Count_Color(idle, label, hover_link, 20), 0);

    // The mouse over the folder: bold, pure blue.
    const CRect client_label = Control_Client_Rect(&dialog, IDC_PTK_FOLDER);
    // The point lies 4 pixels inside the label's left edge, at its vertical centre, in the
    // dialog's client coordinates.
    dialog.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client_label.left + 4, client_label.CenterPoint().y));
    EXPECT_TRUE(g_Path_Label_Hover);
    CImage hovered;
    ASSERT_TRUE(Snapshot(&dialog, Folder / "hovered.png", hovered));
    EXPECT_GT(Count_Color(hovered, label, hover_link, 20), 0);
    EXPECT_EQ(Count_Color(hovered, label, idle_link, 20), 0);
    // Bold text draws more than a tenth more ink than the idle text.
    EXPECT_GT(Ink(hovered, label), Ink(idle, label) * 11 / 10);

    // And away again.
    dialog.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client_label.left + 4, client_label.bottom + 20));
    EXPECT_FALSE(g_Path_Label_Hover);
    CImage left;
    ASSERT_TRUE(Snapshot(&dialog, Folder / "left.png", left));
    // After the mouse leaves, the label draws exactly as it did before the hover.
    EXPECT_EQ(Ink(left, label), Ink(idle, label));
    dialog.DestroyWindow();
}

TEST_F(Put_TK_Setting_Test, A_Click_On_The_Folder_Chooses_Another_Library_Folder)
{
    const fs::path other = Folder / "图框库二";
    fs::create_directories(other);
    fs::copy_file(Fixture("tk_library/A3_table.dxf"), other / "甲.dxf");
    // The script takes UTF-8, so the Windows path of the folder is converted before it is quoted.
    const std::string other_path = platform::To_Utf8(static_cast<const wchar_t*>(Windows_Path(other.string())));
    // The click on the folder label opens the chooser, which the "file" line answers. The list is
    // then printed for the other folder's single drawing.
    Script("@IDD_DLG_PUT_TK_SETTING click IDC_PTK_FOLDER\nfile \"" + other_path + "\"\n"
           "@IDD_DLG_PUT_TK_SETTING rows IDC_PTK_LIST\n@IDD_DLG_PUT_TK_SETTING click IDOK\n");
    Run_Dialog();
    EXPECT_EQ(g_Plot_Config.TK_Folder, Windows_Path(other.string()));
    EXPECT_NE(platform::To_Utf8(Printed()).find("rows IDC_PTK_LIST:  1 | 甲 |"), std::string::npos)
        << platform::To_Utf8(Printed());
}

}  // namespace
