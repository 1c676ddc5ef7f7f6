// The folder link and the background swatch of the result windows that write files.
#include "core/file_dialogs.h"
#include "core/program_folders.h"
#include "core/unkept_folder_names.h"
#include "dialogs/color_swatch.h"
#include "dialogs/file_result_dialog.h"
#include "dialogs/print_order_picture.h"
#include "mfc/afxdlgs.h"
#include "ui/link_label.h"

namespace {

// The folder mode index at which the path text acts as a clickable link to a custom folder.
constexpr int Folder_Mode_Other = 2;

}  // namespace

// These hover flags are globals shared by every window of this class.
bool g_Path_Hover = false;
bool g_Swatch_Hover = false;

bool File_Result_Dialog::Path_Is_Link() { return Folder_Mode_Combo.GetCurSel() == Folder_Mode_Other; }

bool File_Result_Dialog::Swatch_Shown() const
{
    return Options.Output_Type == Output_Jpg || Options.Output_Type == Output_Png;
}

void File_Result_Dialog::Track_Option_Hover(CPoint point)
{
    Check_Button_Hover();
    const int path_id = Option_Control_Ids.Path, swatch_id = Option_Control_Ids.Swatch;
    const bool path_hover = Path_Is_Link() && Control_Client_Rect(this, path_id).PtInRect(point);
    // A flag and its control are repainted only when the hover state flips, so moving inside a
    // control repaints nothing.
    if (path_hover != g_Path_Hover) {
        g_Path_Hover = path_hover;
        GetDlgItem(path_id)->Invalidate();
    }
    const bool swatch_hover = Swatch_Shown() && Control_Client_Rect(this, swatch_id).PtInRect(point);
    if (swatch_hover != g_Swatch_Hover) {
        g_Swatch_Hover = swatch_hover;
        // The swatch area is invalidated on the dialog, because the dialog paints the swatch
        // itself.
        InvalidateRect(Control_Client_Rect(this, swatch_id));
    }
}

void File_Result_Dialog::Click_Option_Controls(CPoint point)
{
    if (Path_Is_Link() && Control_Client_Rect(this, Option_Control_Ids.Path).PtInRect(point))
        Browse_Custom_Folder();
    else if (Swatch_Shown() && Control_Client_Rect(this, Option_Control_Ids.Swatch).PtInRect(point))
        Choose_Background_Colour();
}

void File_Result_Dialog::Browse_Custom_Folder()
{
    Read_Controls();
    // The current custom folder becomes the browser's start folder; a cancelled browse changes
    // nothing.
    if (!Options.Folder.IsEmpty())
        g_Last_Browse_Folder = Options.Folder;
    CString folder;
    if (!Browse_Folder(GetSafeHwnd(), L"请选择放置打印文件的目录：", folder))
        return;
    Trim_Backslash(folder);
    Tell_Folder_Not_Kept(folder);
    // The new folder goes into Options and the path text directly, without Update_Output_Path.
    Options.Folder = folder;
    Path_Text = folder;
    SetDlgItemText(Option_Control_Ids.Path, Path_Text);
}

void File_Result_Dialog::Choose_Background_Colour()
{
    // The colour dialog starts at black, not at the current background.
    CColorDialog dialog(RGB(0, 0, 0), 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    const COLORREF colour = dialog.GetColor();
    Options.Back_Red = GetRValue(colour);
    Options.Back_Green = GetGValue(colour);
    Options.Back_Blue = GetBValue(colour);
    InvalidateRect(Control_Client_Rect(this, Option_Control_Ids.Swatch));
    // Rebuilding applies the new colour to the device files.
    Apply_Output_Format(true);
}

void File_Result_Dialog::Color_Path_Link(CDC* dc, CWnd* control)
{
    // Any other control, or a folder mode other than the link mode, keeps its own look.
    if (control == nullptr || control->GetDlgCtrlID() != Option_Control_Ids.Path || !Path_Is_Link())
        return;
    Set_Link_Label_Look(dc, this, Path_Font, g_Path_Hover, RGB(0, 0, 200), RGB(0, 0, 255));
}

void File_Result_Dialog::Paint_Swatch(CDC& dc)
{
    // Nothing is painted for formats where the swatch is hidden.
    if (Swatch_Shown())
        Paint_Color_Swatch(dc, Control_Client_Rect(this, Option_Control_Ids.Swatch), Options.Back_Red,
                           Options.Back_Green, Options.Back_Blue, g_Swatch_Hover, this);
}
