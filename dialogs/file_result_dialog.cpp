/*
 * Keeps the output options of a file-writing result window in step with Options and g_Plot_Config
 * as the user works the format, folder mode, margin, merge, block and signature controls.
 * Load_Output_Options fills the combos and sets the member values, then Init_Folder_Mode and
 * Init_Output_Format select the stored entries. A format change goes through Apply_Output_Format,
 * which can rewrite device files, refresh the path and show or hide the controls for that type.
 * Printing runs Print_Checks_Pass, then Run_Output, which exports DWG and closes, or asks for a
 * merged PDF path and then launches the plot.
 */
#include "dialogs/file_result_dialog.h"

#include <algorithm>

#include "core/doc_lock.h"
#include "core/file_dialogs.h"
#include "core/file_operations.h"
#include "core/name_lookups.h"
#include "core/plot_config.h"
#include "dialogs/plot_option_combos.h"
#include "dialogs/result_window_parts.h"
#include "dialogs/print_order_unequal_margins.h"
#include "plot/output_folders.h"
#include "plot/pdf_merge.h"
#include "sheets/paper_table.h"
#include "signstamp/sign_authorisation.h"
#include "ui/small_value_dialogs.h"
#include "win/win_files.h"
#include "win/win_msgbox.h"
#include "win/win_shell.h"

File_Result_Dialog::File_Result_Dialog(UINT template_id, CWnd* parent, const Control_Ids& ids,
                                       const Option_Ids& option_ids, std::initializer_list<int> tool_ids)
    : Result_Dialog(template_id, parent, ids, tool_ids), Option_Control_Ids(option_ids)
{
}

void File_Result_Dialog::DoDataExchange(CDataExchange* exchange)
{
    Result_Dialog::DoDataExchange(exchange);
    const Option_Ids& ids = Option_Control_Ids;
    DDX_Control(exchange, ids.Folder_Mode_Combo, Folder_Mode_Combo);
    DDX_Control(exchange, ids.Format_Combo, Format_Combo);
    DDX_Control(exchange, ids.Margin_Combo, Margin_Combo);
    // DDX_CBIndex moves combo positions, so Format_Index and Folder_Mode_Index are compared
    // directly with Options.Output_Type and Options.Folder_Mode; the combos must list entries in
    // the same order as those values.
    DDX_CBIndex(exchange, ids.Format_Combo, Format_Index);
    DDX_CBIndex(exchange, ids.Folder_Mode_Combo, Folder_Mode_Index);
    DDX_Check(exchange, ids.Merge_Pdf, Merge_Pdf);
    DDX_Check(exchange, ids.Dwg_Block, Save_As_Block);
    DDX_Check(exchange, ids.Sign_Check, Print_Sign);
    DDX_Text(exchange, ids.Path, Path_Text);
}

void File_Result_Dialog::Load_Output_Options()
{
    Fill_Format_List(&Format_Combo, true);
    Folder_Mode_Combo.Fill();
    Merge_Pdf = g_Plot_Config.Merge_Pdf;
    Save_As_Block = g_Plot_Config.Dwg_As_Block;
    Print_Sign = Options.Print_Sign;
    Format_Index = Options.Output_Type;
}

// The stored mode is selected first, because Update_Output_Path reads the combos back before it
// builds the path.
void File_Result_Dialog::Init_Folder_Mode()
{
    Folder_Mode_Index = Options.Folder_Mode;
    Folder_Mode_Combo.SetCurSel(Folder_Mode_Index);
    Update_Output_Path();
}

void File_Result_Dialog::Init_Output_Format()
{
    Format_Index = Options.Output_Type;
    Format_Combo.SetCurSel(Format_Index);
    Apply_Output_Format(false);
}

void File_Result_Dialog::Fill_Margin_Combo()
{
    Fill_Margin_List(&Margin_Combo, Margin_Index, Options.Margin, Options.Unequal_Margin);
}

void File_Result_Dialog::Update_Output_Path()
{
    // Reads the combos so the mode and format match what is shown; the path goes straight to the
    // control and not through data exchange.
    Read_Controls();
    Path_Text = Get_Output_Folder(Folder_Mode_Index, Format_Index, Options.Folder, CString());
    SetDlgItemText(Option_Control_Ids.Path, Path_Text);
}

void File_Result_Dialog::Apply_Output_Format(bool rebuild)
{
    Read_Controls();
    // The type is stored before the rebuild so that Rewrite_Device_Files writes the files for the
    // new format.
    Options.Output_Type = Format_Index;
    if (rebuild)
        Rewrite_Device_Files();

    // The path is refreshed only when the folder combo returns 1 for the new type.
    if (Folder_Mode_Combo.Name_Sub_Folder(Options.Output_Type) == 1)
        Update_Output_Path();

    const Option_Ids& ids = Option_Control_Ids;
    const int type = Options.Output_Type;
    // The swatch is shown for JPG and PNG, the same test that Swatch_Shown uses for hover, click
    // and paint.
    GetDlgItem(ids.Swatch)->ShowWindow(type == Output_Jpg || type == Output_Png ? SW_SHOW : SW_HIDE);
    const bool dwg = type == Output_Dwg;
    // For DWG the margin and style controls stay visible but are disabled.
    for (int id : {ids.Margin_Label, ids.Margin_Combo, ids.Style_Label, Ids.Style_Combo, Ids.Edit_Style})
        GetDlgItem(id)->EnableWindow(!dwg);
    GetDlgItem(ids.Dwg_Block)->ShowWindow(dwg ? SW_SHOW : SW_HIDE);
    GetDlgItem(ids.Merge_Pdf)->ShowWindow(type == Output_Pdf ? SW_SHOW : SW_HIDE);
    Show_Type_Controls(type);
}

void File_Result_Dialog::On_Format_Changed()
{
    Read_Controls();
    // A negative index (no selection) or the format already in force returns early, so choosing
    // the same entry again writes no device files.
    if (Format_Index < 0 || Format_Index == Options.Output_Type)
        return;
    // The DWG state is taken before the change, so columns are reclassified only when DWG is
    // entered or left: PDF to PNG keeps them, and PDF to DWG resets them.
    const bool was_dwg = Dwg_Output();
    Apply_Output_Format(true);
    if (was_dwg != Dwg_Output())
        Set_Column_Classes();
    On_Format_Rows();
    List.Invalidate();
}

void File_Result_Dialog::On_Margin_Changed()
{
    // The flag is cleared while this handler runs, so On_Margin_Edited returns at once for edit
    // notifications raised by these changes.
    g_Margin_Combo_Idle = false;
    const int selection = Margin_Combo.GetCurSel();
    // A positive entry is parsed only when it differs from the last one. Entry 0 opens the
    // unequal-margin dialog, and a negative selection does nothing.
    if (selection > 0 && selection != Margin_Index) {
        Margin_Index = selection;
        int margin = Options.Margin, unequal = Options.Unequal_Margin;
        Parse_Margin_Combo(&Margin_Combo, margin, unequal, true);
        Options.Margin = margin;
        Options.Unequal_Margin = unequal;
        Refit_Papers();
    } else if (selection == 0) {
        Margin_Index = 0;
        Dlg_Unequal_Edge dialog(this);
        dialog.Mode = Options.Unequal_Mode;
        // Pointers to the eight edges, landscape then portrait, each as top, bottom, left, right,
        // let one loop fill the dialog's Margins and another copy them back.
        int* fields[8] = {&Options.Land_Top, &Options.Land_Bottom, &Options.Land_Left, &Options.Land_Right,
                          &Options.Port_Top, &Options.Port_Bottom, &Options.Port_Left, &Options.Port_Right};
        for (int k = 0; k < 8; ++k) dialog.Margins[k] = *fields[k];
        const bool ok = dialog.DoModal() == IDOK;
        // Unequal margins are switched on even when the dialog is cancelled; only the mode and the
        // edges wait on OK, and the device files are rewritten in both cases.
        Options.Unequal_Margin = 1;
        if (ok) {
            Options.Unequal_Mode = dialog.Mode;
            for (int k = 0; k < 8; ++k) *fields[k] = dialog.Margins[k];
        }
        Rewrite_Device_Files();
    }
    g_Margin_Combo_Idle = true;
}

void File_Result_Dialog::On_Margin_Edited()
{
    if (!g_Margin_Combo_Idle)
        return;
    // The parsed values are stored even when they are unchanged; the papers are refitted only when
    // Reparse_Margin_Combo reports a change.
    int margin = Options.Margin, unequal = Options.Unequal_Margin;
    const bool changed = Reparse_Margin_Combo(&Margin_Combo, Margin_Index, margin, unequal);
    Options.Margin = margin;
    Options.Unequal_Margin = unequal;
    if (changed)
        Refit_Papers();
}

void File_Result_Dialog::On_Merge_Pdf()
{
    Read_Controls();
    // The merge and block switches are saved in the global plot config, not in Options.
    g_Plot_Config.Merge_Pdf = Merge_Pdf;
}

void File_Result_Dialog::On_Save_As_Block()
{
    Read_Controls();
    g_Plot_Config.Dwg_As_Block = Save_As_Block;
}

void File_Result_Dialog::On_Edit_Style() { Edit_Selected_Style(this, &Style_Combo, Style_Index); }

bool File_Result_Dialog::Print_Checks_Pass(bool dwg)
{
    if (!Check_File_Names())
        return false;
    if (!dwg && !Check_Papers())
        return false;
    // The signature question is asked only when signatures are printed, the output is not DWG and
    // an unauthorised signature exists; answering No stops the print.
    return !Print_Sign || dwg || !Has_Unauthorized_Signature() ||
           MessageBoxW(GetSafeHwnd(), L"文件中存在未授权的签名 !\n\n未经授权的签名将无法打印，是否继续打印 ?",
                       L"Korvel打印", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void File_Result_Dialog::Run_Output(bool dwg, const std::function<bool(CString& folder)>& export_dwg,
                                    const wchar_t* follow_up)
{
    if (dwg)
        Export_Dwg_And_Close(export_dwg);
    else if (Ask_Merged_Pdf_Path())
        Launch_Plot(follow_up);
}

bool File_Result_Dialog::Ask_Merged_Pdf_Path()
{
    // The global path is cleared on every call, so a run without merging leaves it empty; the user
    // is asked only for PDF output with merging on.
    g_Merged_Pdf_Path.Empty();
    if (Options.Output_Type != Output_Pdf || !g_Plot_Config.Merge_Pdf)
        return true;
    CString folder = Get_Output_Folder(Options.Folder_Mode, Options.Output_Type, Options.Folder, CString());
    // A folder made only for the dialog to open in stays only when the merged file goes there.
    const bool made = Path_Kind(folder) == 0 && CreateDirectoryW(folder.GetString(), nullptr);
    CString path;
    path.Format(L"%s\\%s.pdf", folder.GetString(), Get_Dwg_Title().GetString());
    const bool chosen = Save_File_Dialog_At(L"合并后的PDF文件保存为...", path, L"pdf");
    if (made) {
        RemoveDirectoryW(folder.GetString());
        // The chosen folder is the text before the last backslash or slash; with neither separator
        // the prefix is empty and nothing is created.
        const CString chosen_folder = path.Left(std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/')));
        // A folder is recreated only when the user confirmed and the chosen folder does not exist,
        // for example after accepting the default path inside the folder just removed.
        if (chosen && !chosen_folder.IsEmpty() && Path_Kind(chosen_folder) == 0)
            CreateDirectoryW(chosen_folder.GetString(), nullptr);
    }
    if (!chosen)
        return false;
    g_Merged_Pdf_Path = path;
    return true;
}

void File_Result_Dialog::Export_Dwg_And_Close(const std::function<bool(CString& folder)>& export_sheets)
{
    // The lock is held through export, settings, marker erasure and device release until the
    // function returns.
    Doc_Lock lock;
    CString folder;
    // The folder comes from the export callback and is opened only when the export returned true
    // and the config asks for it.
    if (export_sheets(folder) && g_Plot_Config.Open_Folder)
        ShellExecuteW(nullptr, L"open", folder.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
    Options.Write_Dwg_Setting();
    Erase_Markers();
    Release_Devices();
    // Calls CZcUiDialog's OnOK directly after the teardown.
    CZcUiDialog::OnOK();
}

// Merged PDF runs skip this check. Names is tested for empty entries and compared for duplicates,
// so compared must be index-aligned with names and at least as long.
bool File_Result_Dialog::Check_Output_Names(const CStringArray& names, const CStringArray& compared)
{
    if (Format_Index == Output_Pdf && g_Plot_Config.Merge_Pdf)
        return true;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CString message;
        if (names[i].IsEmpty()) {
            // Numbers shown are 1-based, so an empty third name reports 3.
            message.Format(L"第 %d 个文件的文件名为空，退出 !", static_cast<int>(i + 1));
        } else {
            // Files of equal names would overwrite each other.
            for (INT_PTR j = 0; j < i && message.IsEmpty(); ++j)
                if (compared[j].CompareNoCase(compared[i]) == 0)
                    message.Format(L"第 %d 个文件与第 %d 个文件的文件名相同，退出 !", static_cast<int>(j + 1),
                                   static_cast<int>(i + 1));
        }
        // The first fault found ends the check with a message.
        if (!message.IsEmpty()) {
            MessageBoxW(GetSafeHwnd(), message, L"Korvel打印", MB_OK | MB_ICONQUESTION);
            return false;
        }
    }
    return true;
}

bool File_Result_Dialog::Check_Paper_Limit()
{
    CStringArray sheet_papers;
    Get_Sheet_Papers(sheet_papers);
    for (INT_PTR i = 0; i < sheet_papers.GetSize(); ++i) {
        const MyPaper* paper = Find_Paper_By_Name(Window_Papers(), sheet_papers[i]);
        // Papers not found by name are skipped. A paper fails when either side exceeds 5080, so
        // 5100 x 841 stops the print and 5080 x 5080 passes.
        if (paper == nullptr || (paper->Long_Side <= 5080 && paper->Short_Side <= 5080))
            continue;
        MessageBoxW(GetSafeHwnd(), L"有纸张尺寸过大，已超过 5080 mm (即200英寸)。\n\n请检查是否打印比例有误。\n\n打印退出 !",
                    L"Korvel打印", MB_OK | MB_ICONQUESTION);
        return false;
    }
    return true;
}

void File_Result_Dialog::Count_Listed_Papers(int standard)
{
    CStringArray sheet_papers;
    Get_Sheet_Papers(sheet_papers);
    Count_Sheet_Papers(this, Window_Papers(), sheet_papers, standard);
}

void File_Result_Dialog::Preview_Listed_Sheet(int kind, int row, UINT refusal_flags)
{
    // The row count is read from the list on each call, and the controls are read again for every
    // sheet shown, so paging uses the current options.
    Preview_With_Paging(this, kind, row, [this] { return List.GetItemCount(); }, [&](int shown) {
        Read_Controls();
        Batch_Sheet sheet{};
        ZcDbObjectId marker;
        if (!Row_Batch_Sheet(shown, sheet, marker))
            return false;
        const MyPaper* paper = Find_Paper_By_Name(Window_Papers(), sheet.paper_name);
        // The same 5080 limit as Check_Paper_Limit, for the shown sheet only; a paper not found is
        // previewed.
        if (paper != nullptr && (paper->Long_Side > 5080 || paper->Short_Side > 5080)) {
            MessageBoxW(GetSafeHwnd(), L"纸张尺寸过大，已超过 5080 mm (即200英寸)。\n\n请检查是否打印比例有误。\n\n打印预览退出 !",
                        L"Korvel打印预览", refusal_flags);
            return false;
        }
        Preview_Result_Sheet(this, Options, Style_Index, Print_Sign, kind, shown, sheet, marker);
        return true;
    });
}

bool File_Result_Dialog::Ask_Rows_Scale(double current, const ZcArray<int>& rows, double& scale)
{
    // Several rows are selected in the list first; Scale_Mode is 1 when the rows cover the whole
    // list.
    if (rows.length() > 1)
        Select_Rows(List, rows);
    Dlg_Sc_Set dialog(this);
    dialog.Scale_Value = current;
    dialog.Scale_Mode = Whole_List(rows) ? 1 : 0;
    // A zero or negative scale counts as a cancel and leaves scale unchanged.
    if (dialog.DoModal() != IDOK || dialog.Scale_Value <= 0.0)
        return false;
    scale = dialog.Scale_Value;
    return true;
}

bool File_Result_Dialog::Pick_Rows_Paper(const CString* clicked_paper, const ZcArray<int>& rows, Paper_Pick& pick)
{
    if (rows.length() > 1)
        Select_Rows(List, rows);
    CStringArray sheet_papers;
    Get_Sheet_Papers(sheet_papers);
    // Passes the listed paper names and whether the rows cover the whole list.
    return Pick_Paper(this, Window_Papers(), sheet_papers, clicked_paper, Whole_List(rows), pick);
}

int File_Result_Dialog::Paper_Standard_Of(UINT command_id, std::initializer_list<UINT> commands)
{
    // The result is the position of command_id in commands, counted from 1: for commands {A, B, C}
    // and C it is 3; a command not in the list gives 0.
    int standard = 1;
    for (UINT command : commands) {
        if (command == command_id)
            return standard;
        ++standard;
    }
    return 0;
}
