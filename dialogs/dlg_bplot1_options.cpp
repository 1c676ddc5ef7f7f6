// The batch plot to files window's own output options: the device files, the signature
// check's place, the paper remarks by format, and the handlers of the path link and the
// background swatch.
#include "core/program_folders.h"
#include "dialogs/bplot1_cell_texts.h"
#include "dialogs/dlg_bplot1.h"
#include "res/resource.h"
#include "sheets/paper_table.h"
#include "sheets/plot_styles.h"

void Dlg_BPlot1::Rewrite_Device_Files()
{
    // Papers are reassigned from Options.Scale with both flags false; this method does nothing
    // else.
    Sheet_Set.Assign_Papers(Options.Scale, false, false);
}

void Dlg_BPlot1::Show_Type_Controls(int type)
{
    GetDlgItem(IDC_BP1_SIGN_CHECK)->ShowWindow(type == Output_Dwg ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_BP1_MERGE_PDF)->MoveWindow(&Merge_Box_Rect);
    // The merge box goes back to its own place first. DWF, PLT and SVG then put the signature
    // check where the merge box is. Other types keep it at Sign_Box_Rect, and DWG also hides it.
    const bool sign_up = type == Output_Dwf || type == Output_Plt || type == Output_Svg;
    GetDlgItem(IDC_BP1_SIGN_CHECK)->MoveWindow(sign_up ? &Merge_Box_Rect : &Sign_Box_Rect);
}

void Dlg_BPlot1::On_Format_Rows()
{
    for (int row = 0; row < List.GetItemCount(); ++row) {
        const Plot_Drawing1* sheet = Row_Sheet(row);
        // A row with no sheet, or whose paper name is not in the set's paper list, gets an empty
        // remark and loses its remark and paper marks.
        const MyPaper* paper = sheet != nullptr ? Find_Paper_By_Name(Sheet_Set.Paper_List, sheet->Paper_Name) : nullptr;
        if (paper != nullptr) {
            List.SetItemText(row, Col_Remark, Paper_Size_Remark(row, *paper));
        } else {
            List.SetItemText(row, Col_Remark, L"");
            List.Remove_Mark_Cell(row, Col_Remark);
            List.Remove_Mark_Cell(row, Col_Paper);
        }
    }
    // The column is fitted once, after every row, so its width suits the longest remark.
    Fit_List_Column(&List, Col_Remark, this);
}

void Dlg_BPlot1::OnLButtonDown(UINT flags, CPoint point)
{
    CZcUiDialog::OnLButtonDown(flags, point);
    Click_Option_Controls(point);
}

void Dlg_BPlot1::OnMouseMove(UINT flags, CPoint point)
{
    CZcUiDialog::OnMouseMove(flags, point);
    Track_Option_Hover(point);
}

HBRUSH Dlg_BPlot1::OnCtlColor(CDC* dc, CWnd* window, UINT control_type)
{
    HBRUSH brush = CZcUiDialog::OnCtlColor(dc, window, control_type);
    // The base class's brush is returned unchanged once Color_Path_Link has had the context.
    Color_Path_Link(dc, window);
    return brush;
}

void Dlg_BPlot1::OnPaint()
{
    // CPaintDC wraps BeginPaint and EndPaint, and the swatch is the only drawing done here.
    CPaintDC dc(this);
    Paint_Swatch(dc);
}
