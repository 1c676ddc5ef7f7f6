// The plot-style mode notice: its texts, the command to type in red, and the check box it
// hands back.
#include "dialogs/dlg_stbmsg.h"
#include "plot_option_combos_fixture.h"
#include "res/resource.h"
#include "snapshot_colors.h"

namespace {

using Stb_Notice = Plot_Dialog_Test;

TEST_F(Stb_Notice, Names_The_Command_In_Red_And_Hands_Back_The_Check_Box)
{
    Dlg_StbMsg shown;
    ASSERT_TRUE(shown.Create(IDD_DLG_STBMSG, nullptr));
    shown.ShowWindow(SW_SHOW);
    CString caption;
    shown.GetWindowText(caption);
    EXPECT_EQ(std::wstring(caption.GetString()), L"文件打印模式提示");
    CImage image;
    ASSERT_TRUE(Snapshot(&shown, Temp_Shot("stb.png"), image));
    EXPECT_GT(Count_Color(image, Snapshot_Rect(&shown, IDC_STB_COMMAND), RGB(255, 0, 0), 60), 0);
    for (int id : {IDC_STB_LINE_1, IDC_STB_LINE_2, IDC_STB_LINE_3, IDC_STB_LINE_4}) {
        const CRect line = Snapshot_Rect(&shown, id);
        EXPECT_EQ(Count_Color(image, line, RGB(255, 0, 0), 60), 0) << id;
        EXPECT_GT(Ink(image, line), 0) << id;
    }
    shown.DestroyWindow();

    for (int checked : {0, 1}) {
        Dlg_StbMsg dialog;
        Script("check IDC_STB_NO_MORE " + std::to_string(checked) + "\nclick IDOK\n");
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(Script_Used());
        EXPECT_EQ(dialog.No_More, checked);
    }
}

}  // namespace
