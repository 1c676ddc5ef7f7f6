// The plot settings dialog: what it shows of the program settings, the resolution sliders,
// the page-turning choice, the block choices, and what OK and Cancel write.

#include "core/checked_file_writer.h"
#include "dialogs/dlg_setting.h"
#include "mfc/afxcmn.h"
#include "mfc/message_queue.h"
#include "plot_option_combos_fixture.h"
#include "res/resource.h"
#include "unwritable_folder.h"

namespace {

class Open_Setting : public Dlg_Setting {
public:
    // Creates the dialog modeless and shows it, so a test can read its controls while it stays
    // open; ShowWindow returns the previous visibility, so the `>= 0` only makes the call part of
    // the condition.
    bool Open() { return Create(IDD_DLG_SETTING, nullptr) && ShowWindow(SW_SHOW) >= 0; }
    CString Shown(int id)
    {
        CString text;
        GetDlgItemText(id, text);
        return text;
    }
    int Position(int id) { return static_cast<CSliderCtrl*>(GetDlgItem(id))->GetPos(); }
    bool Checked(int id) { return IsDlgButtonChecked(id) == BST_CHECKED; }
    bool Visible(int id) { return GetDlgItem(id)->IsWindowVisible() != FALSE; }
    bool Enabled(int id) { return GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Packs both turning-picture bitmap ids into one number, the 90-degree one times 1000 plus the
    // 270-degree one, so a single comparison checks both pictures; this stays unambiguous only
    // while the 270-degree id is below 1000.
    int Turn_Bitmaps() const { return Turn_90_Picture.Get_Bitmap() * 1000 + Turn_270_Picture.Get_Bitmap(); }
};

class Setting_Dialog : public Plot_Dialog_Test {
public:
    // Runs script steps against a dialog that is already open modeless: modal tests use Script
    // followed by DoModal instead.
    void Drive(const std::string& steps)
    {
        Script(steps);
        while (!Script_Used() && platform::Serve_Script_At_Pump()) platform::Run_Host_Messages();
        platform::Run_Host_Messages();
    }
};

TEST_F(Setting_Dialog, The_Image_Resolution_Shows_As_Its_Ten_Dpi_Step_And_Ok_Stores_The_Step)
{
    // Stored dpi, expected slider position, label and the dpi OK writes back. The slider counts
    // ten-dpi steps from 100, so 255 shows position 15 and 100 + 15 * 10 = 250; values outside the
    // range clamp, so 40 ends as 100 and 900 as 600.
    const struct {
        int stored, position;
        const wchar_t* label;
        int after_ok;
    } cases[] = {{100, 0, L"分辨率100dpi", 100}, {40, 0, L"分辨率100dpi", 100}, {255, 15, L"分辨率250dpi", 250},
                 {600, 50, L"分辨率600dpi", 600}, {900, 50, L"分辨率600dpi", 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        g_Plot_Config.Raster_Dpi = c.stored;
        Open_Setting dialog;
        ASSERT_TRUE(dialog.Open());
        EXPECT_EQ(dialog.Position(IDC_SET_IMAGE_SLIDER), c.position);
        EXPECT_EQ(dialog.Shown(IDC_SET_IMAGE_LABEL), CString(c.label));
        // Control id 1 is IDOK, so OK stores the step the slider shows rather than the raw stored
        // value.
        Drive("click 1\n");
        EXPECT_EQ(g_Plot_Config.Raster_Dpi, c.after_ok);
        dialog.DestroyWindow();
    }
    Open_Setting dialog;
    ASSERT_TRUE(dialog.Open());
    // Position 23 gives 100 + 23 * 10 = 330 dpi, checking the label follows a slider move as well
    // as the opening value.
    Drive("choose 945 23\n");
    EXPECT_EQ(dialog.Shown(IDC_SET_IMAGE_LABEL), CString(L"分辨率330dpi"));
    dialog.DestroyWindow();
}

TEST_F(Setting_Dialog, The_Vector_Resolution_Never_Falls_Below_The_Raster_Resolution)
{
    g_Plot_Config.Vector_Res = 40;
    g_Plot_Config.Raster_Res = 30;
    Open_Setting dialog;
    ASSERT_TRUE(dialog.Open());
    // Stored position 40 shows 950 dpi and 30 shows 600 dpi; the expected pairs here and below (20
    // is 400, 80 is 3400) are not one straight-line scale.
    EXPECT_EQ(dialog.Shown(IDC_SET_VECTOR_LABEL), CString(L"矢量950dpi"));
    EXPECT_EQ(dialog.Shown(IDC_SET_RASTER_LABEL), CString(L"光栅600dpi"));

    Drive("choose 931 20\n");  // the raster slider follows it down
    EXPECT_EQ(dialog.Position(IDC_SET_RASTER_SLIDER), 20);
    EXPECT_EQ(dialog.Shown(IDC_SET_VECTOR_LABEL), CString(L"矢量400dpi"));
    EXPECT_EQ(dialog.Shown(IDC_SET_RASTER_LABEL), CString(L"光栅400dpi"));

    Drive("choose 944 80\n");  // the vector slider follows it up
    EXPECT_EQ(dialog.Position(IDC_SET_VECTOR_SLIDER), 80);
    EXPECT_EQ(dialog.Shown(IDC_SET_VECTOR_LABEL), CString(L"矢量3400dpi"));

    // Vector moves from 80 up to 94 while raster stays at 80, and OK stores both positions as they
    // stand.
    Drive("choose 931 94\nclick 1\n");  // moving up leaves the raster slider where it is
    EXPECT_EQ(g_Plot_Config.Vector_Res, 94);
    EXPECT_EQ(g_Plot_Config.Raster_Res, 80);
    dialog.DestroyWindow();
}

TEST_F(Setting_Dialog, A_Slider_Move_Keeps_The_Changes_Made_Before_It)
{
    Open_Setting dialog;
    ASSERT_TRUE(dialog.Open());
    // The orientation click and two unchecked boxes come before the slider move; if the slider
    // handler reloaded the controls from the settings, these three changes would be lost at OK.
    Drive("click 961\ncheck 927 0\ncheck 936 0\nchoose 931 60\nclick 1\n");
    EXPECT_EQ(g_Plot_Config.Plot_Lineweights, 0);
    EXPECT_EQ(g_Plot_Config.Frames_Loose_Lines, 0);
    EXPECT_EQ(g_Plot_Config.Vector_Res, 60);
    EXPECT_EQ(g_Plot_Config.Pdf_Orientation, 1);
    dialog.DestroyWindow();
}

TEST_F(Setting_Dialog, The_Turning_Choice_Shows_Only_With_A_Turned_Orientation)
{
    g_Plot_Config.Pdf_Orientation = 0;
    g_Plot_Config.Pdf_Rotate_270 = 1;
    Open_Setting dialog;
    ASSERT_TRUE(dialog.Open());
    for (int id : {IDC_SET_TURN_90, IDC_SET_TURN_270, IDC_SET_TURN_90_PICTURE, IDC_SET_TURN_270_PICTURE})
        EXPECT_FALSE(dialog.Visible(id)) << id;

    // After the orientation click the four turning controls show, with the landscape pictures and
    // the stored 270-degree choice checked.
    Drive("click 961\n");
    for (int id : {IDC_SET_TURN_90, IDC_SET_TURN_270, IDC_SET_TURN_90_PICTURE, IDC_SET_TURN_270_PICTURE})
        EXPECT_TRUE(dialog.Visible(id)) << id;
    EXPECT_EQ(dialog.Turn_Bitmaps(), IDB_TURN_LAND_90 * 1000 + IDB_TURN_LAND_270);
    EXPECT_TRUE(dialog.Checked(IDC_SET_TURN_270));
    // Switching orientation swaps both pictures to their portrait bitmaps without changing which
    // turn is checked.
    Drive("click 962\nclick 216\n");
    EXPECT_EQ(dialog.Turn_Bitmaps(), IDB_TURN_PORT_90 * 1000 + IDB_TURN_PORT_270);
    EXPECT_TRUE(dialog.Checked(IDC_SET_TURN_90));
    Drive("click 217\n");
    EXPECT_TRUE(dialog.Checked(IDC_SET_TURN_270));
    EXPECT_FALSE(dialog.Checked(IDC_SET_TURN_90));

    // Back to the original orientation: hidden again, and the hidden choice is stored as it stands.
    Drive("click 216\nclick 960\nclick 1\n");
    EXPECT_FALSE(dialog.Visible(IDC_SET_TURN_90));
    EXPECT_EQ(g_Plot_Config.Pdf_Orientation, 0);
    EXPECT_EQ(g_Plot_Config.Pdf_Rotate_270, 0);
    dialog.DestroyWindow();

    // With untouched controls, OK writes Pdf_Rotate_270 back exactly as it was loaded, first 0 and
    // then 1.
    Dlg_Setting untouched;
    Script("click 1\n");
    EXPECT_EQ(untouched.DoModal(), IDOK);
    EXPECT_EQ(g_Plot_Config.Pdf_Rotate_270, 0);
    g_Plot_Config.Pdf_Rotate_270 = 1;
    Script("click 1\n");
    EXPECT_EQ(untouched.DoModal(), IDOK);
    EXPECT_EQ(g_Plot_Config.Pdf_Rotate_270, 1) << "written back unchanged";
}

TEST_F(Setting_Dialog, The_Two_Block_Choices_Exclude_Each_Other_And_May_Both_Be_Off)
{
    // Starts with only the all-blocks choice on, so the first check shows it being cleared by the
    // rectangle-block choice.
    g_Plot_Config.Frames_All_Blocks = 1;
    g_Plot_Config.Frames_Rect_Blocks = 0;
    Open_Setting dialog;
    ASSERT_TRUE(dialog.Open());
    Drive("check 938 1\n");
    EXPECT_FALSE(dialog.Checked(IDC_SET_FRAMES_ALL_BLOCKS));
    Drive("check 937 1\n");
    EXPECT_FALSE(dialog.Checked(IDC_SET_FRAMES_RECT_BLOCKS));
    // Unchecking the remaining choice leaves both off, and OK stores both as 0.
    Drive("check 937 0\nclick 1\n");
    EXPECT_EQ(g_Plot_Config.Frames_All_Blocks, 0);
    EXPECT_EQ(g_Plot_Config.Frames_Rect_Blocks, 0);
    dialog.DestroyWindow();
}

// Each check box against its setting: the dialog shows the stored value, OK writes the
// changed one, Cancel writes nothing.
TEST_F(Setting_Dialog, Ok_Writes_Every_Switch_And_Cancel_None)
{
    // Pairs each check box with a pointer to its int member of Plot_Config, so one loop can read,
    // flip and compare every setting.
    const struct {
        int id;
        int Plot_Config::*field;
    } switches[] = {
        {IDC_SET_LINEWEIGHTS, &Plot_Config::Plot_Lineweights},
        {IDC_SET_PLOT_STAMP, &Plot_Config::Plot_Stamp},
        {IDC_SET_TEXT_AS_GEOMETRY, &Plot_Config::Text_As_Geometry},
        {IDC_SET_OUTER_LINE, &Plot_Config::Plot_Outer_Line},
        {IDC_SET_TRANSPARENCY, &Plot_Config::Plot_Transparency},
        {IDC_SET_LAYER_INFO, &Plot_Config::Layer_Info},
        {IDC_SET_OPEN_FOLDER, &Plot_Config::Open_Folder},
        {IDC_SET_OPEN_MERGED_PDF, &Plot_Config::Open_Merged_Pdf},
        {IDC_SET_FRAMES_LINES, &Plot_Config::Frames_Loose_Lines},
        {IDC_SET_FRAMES_RECT_BLOCKS, &Plot_Config::Frames_Rect_Blocks},
        {IDC_SET_SKIP_EMPTY, &Plot_Config::Skip_Empty_Frames},
    };
    // The all-blocks choice would otherwise be cleared when the rectangle-block box is flipped on,
    // and the compare after OK would see a second change.
    g_Plot_Config.Frames_All_Blocks = 0;  // so that the rectangle-block choice clears nothing
    const Plot_Config before = g_Plot_Config;
    std::string flips;
    {
        Open_Setting dialog;
        ASSERT_TRUE(dialog.Open());
        for (const auto& s : switches) {
            EXPECT_EQ(dialog.Checked(s.id), g_Plot_Config.*s.field != 0) << s.id;
            // Builds script steps that flip every box against its stored value; the same steps are
            // replayed in both modal runs below.
            flips += "check " + std::to_string(s.id) + (g_Plot_Config.*s.field != 0 ? " 0\n" : " 1\n");
        }
        EXPECT_TRUE(dialog.Checked(IDC_SET_FRAMES_PLINES));
        // These three boxes are disabled, so the flips leave them alone and OK must write their
        // values unchanged.
        for (int id : {IDC_SET_FRAMES_PLINES, IDC_SET_LINE_OVERLAY, IDC_SET_LINE_MERGE}) EXPECT_FALSE(dialog.Enabled(id));
        EXPECT_TRUE(dialog.Checked(IDC_SET_LINE_OVERLAY));
        dialog.DestroyWindow();
    }

    Dlg_Setting cancelled;
    // Flips every box and moves two sliders, then clicks 2, which is IDCANCEL; no setting may
    // change.
    Script(flips + "choose 931 70\nchoose 945 3\nclick 2\n");
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_TRUE(Script_Used());
    for (const auto& s : switches) EXPECT_EQ(g_Plot_Config.*s.field, before.*s.field) << s.id;
    EXPECT_EQ(g_Plot_Config.Vector_Res, before.Vector_Res);
    EXPECT_EQ(g_Plot_Config.Raster_Dpi, before.Raster_Dpi);

    Dlg_Setting accepted;
    Script(flips + "click 1\n");
    EXPECT_EQ(accepted.DoModal(), IDOK);
    // After OK each flipped setting is the opposite of its value before, and the resolutions stay
    // as they were because no slider moved in this run.
    for (const auto& s : switches) EXPECT_EQ(g_Plot_Config.*s.field, before.*s.field == 0 ? 1 : 0) << s.id;
    EXPECT_EQ(g_Plot_Config.Line_Overlay, before.Line_Overlay) << "its buttons are disabled";
    EXPECT_EQ(g_Plot_Config.Vector_Res, before.Vector_Res);
    EXPECT_EQ(g_Plot_Config.Raster_Res, before.Raster_Res);
    EXPECT_EQ(g_Plot_Config.Raster_Dpi, before.Raster_Dpi);
}

TEST_F(Setting_Dialog, Ok_Writes_The_Settings_File_And_Tells_A_Failed_Write)
{
    const CString path = Plot_Config::File_Path();
    {
        Dlg_Setting dialog;
        Script("check 929 1\nclick 1\n");
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_TRUE(platform::MessageBoxLog.empty());
    const std::string written = File_Bytes(path);
    ASSERT_FALSE(written.empty());
    // Saving the same settings again must give the same bytes, showing that OK wrote the file from
    // the settings it accepted.
    ASSERT_TRUE(g_Plot_Config.Save(false));
    EXPECT_EQ(File_Bytes(path), written) << "the file holds the settings of the OK";

    // Each case makes the settings folder or the temporary file of the checked writer unwritable
    // in its own way and has an undo step run after the dialog closes.
    const auto cases = Unwritable_Folder_Cases(
        g_Config_Folder.GetString(), 30,
        [&] { return std::wstring(Checked_File_Writer::Temp_Path_Of(path).GetString()); }, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::MessageBoxLog.clear();
        platform::CommandLine::instance().clear();
        c.make_unwritable();
        // A full disk and a short write are told as a full disk: the second time only on the
        // command line, as nothing was written in between.
        const bool told_before = std::string(c.what) == "short write";
        Dlg_Setting dialog;
        Script(told_before ? "check 929 0\nclick 1\n" : "check 929 0\nclick 1\nmsgbox OK\n");
        EXPECT_EQ(dialog.DoModal(), IDOK);
        c.undo();
        EXPECT_EQ(g_Plot_Config.Plot_Stamp, 0);
        // Only the denied folder gets the plain write-error text; every other case is reported as
        // a full disk.
        const std::wstring failure = std::string(c.what) == "denied folder" ? L" > 写入操作有误!" : L" > 写入操作有误：磁盘已满!";
        const std::wstring line = L"文件 < " + std::wstring(path.GetString()) + failure;
        ASSERT_EQ(platform::MessageBoxLog.size(), told_before ? 0u : 1u);
        if (told_before)
            EXPECT_EQ(Printed(), L"\n" + line);
        else
            EXPECT_EQ(platform::MessageBoxLog[0].text.find(line), 0u);
        // A failed write must leave the file as the first OK wrote it, while the setting in memory
        // still takes the new value.
        EXPECT_EQ(File_Bytes(path), written);
    }
}

}  // namespace
