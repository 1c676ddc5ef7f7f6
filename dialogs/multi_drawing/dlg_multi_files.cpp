/*
 * Lists drawing records held in g_Multi_Dwg_List.Current, with list row i always showing record i,
 * and lets the user set each record's plot choices before a batch output. Records arrive from a
 * file pick, a folder pick or a drop, all through Add_Paths, which rebuilds the whole list.
 * Clicking a cell in the Del..Order columns runs Act_On_Column on that cell's hover group of rows,
 * and clicking the header of one of those columns runs it on every row. Clicking the file or count
 * header sorts the records instead. Count_Rows counts sheets while pumping messages, and OnOK will
 * not close while any record is uncounted. Output format, folder mode and merge mode are written
 * to g_Cur_Plot_Option and g_Plot_Config as they change and again on OK.
 */
#include "dialogs/multi_drawing/dlg_multi_files.h"

#include <vector>

#include "core/doc_lock.h"
#include "core/file_dialogs.h"
#include "core/file_operations.h"
#include "core/plot_config.h"
#include "core/plot_option.h"
#include "core/program_folders.h"
#include "core/unkept_folder_names.h"
#include "dialogs/color_swatch.h"
#include "dialogs/dlg_bplot1.h"
#include "dialogs/plot_option_combos.h"
#include "dialogs/print_order_dialog.h"
#include "dialogs/print_order_picture.h"
#include "dialogs/print_order_unequal_margins.h"
#include "mfc/afxdc.h"
#include "mfc/afxdlgs.h"
#include "plot/multi_drawing/multi_dwg_list.h"
#include "res/resource.h"
#include "sheets/plot_set.h"
#include "ui/dlg_options.h"
#include "ui/dlg_options_paper.h"
#include "ui/progress_window.h"
#include "ui/small_value_dialogs.h"
#include "ui/small_value_dialogs_frame.h"
#include "win/win_msgbox.h"
#include "win/win_shell.h"
#include "ui/link_label.h"

// One direction flag per column index, flipped by Sort_Rows on each header click; its size matches
// Column_Count.
int g_Multi_Sort_Toggles[10] = {};

namespace {

// One title per Column value, in enum order, since Fill_List indexes this array by column.
const wchar_t* const Multi_Column_Titles[] = {L" 序号 ",     L" 文  件 ",   L" 删  除 ",   L" 打印范围 ",
                                              L" 打印样式 ", L" 输出纸张 ", L" 过滤系数 ", L" 打印签名 ",
                                              L" 单个dwg内打印顺序 ", L" 图纸数量 "};
// Entries 0..4 are exact sizes; entries 5..9 stand for a size known only by its short side
// (Paper_Long 0), so entry 5+k pairs with Standard_Sides[k].
const wchar_t* const Multi_Paper_Entries[] = {L"A4",       L"A3",       L"A2",       L"A1",       L"A0",
                                              L"A4或A4加长", L"A3或A3加长", L"A2或A2加长", L"A1或A1加长", L"A0或A0加长"};
// Paper picker entries from this index on are custom sizes collected from the records.
constexpr int Multi_Paper_Types = 10;
// Sides of A4..A0 (long, short).
const int Standard_Sides[5][2] = {{297, 210}, {420, 297}, {594, 420}, {841, 594}, {1189, 841}};
// Index 0 of the format combo, matching the first entry written by Fill_Format_List; the merge
// controls appear only for it.
constexpr int Pdf_Type = 0;

// Format indices 1, 2 and 3 paint the background colour swatch.
bool Is_Swatch_Type(int type) { return type == 1 || type == 2 || type == 3; }

// Returns nullptr outside the list; Show_Row and Show_Count_Cell dereference the result, so they
// need a valid row.
Single_Dwg* Record_At(int row)
{
    const Single_Dwg_Array& list = g_Multi_Dwg_List.Current;
    return row >= 0 && row < list.GetSize() ? list[row] : nullptr;
}

// The record's row; -1 when it is no longer listed.
int Row_Of(const Single_Dwg* record)
{
    // Matches by pointer, so a record is still found after a sort or deletion has moved it.
    const Single_Dwg_Array& list = g_Multi_Dwg_List.Current;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i] == record)
            return static_cast<int>(i);
    return -1;
}

// Uncounted records key as -1, so an ascending sort puts them before counted records with zero
// sheets.
int Chosen_Count_Key(const Single_Dwg* record)
{
    return record->Counted ? static_cast<int>(record->Chosen_Sheets.GetSize()) : -1;
}

// For example, 25 entries at 10 per column give 3 columns; anything past three full columns is
// capped at 4.
int Columns_For(int entries, int per_column)
{
    if (entries <= per_column) return 1;
    if (entries <= 2 * per_column) return 2;
    if (entries <= 3 * per_column) return 3;
    return 4;
}

}  // namespace

// Any value other than model or layouts, including an out-of-range one, shows as model plus
// layouts.
CString Multi_Range_Text(int range)
{
    switch (range) {
    case Range_Model: return L"模 型";
    case Range_Layouts: return L"布 局";
    default: return L"模型 + 布局";
    }
}

// With a long side, the sides are ordered, snapped to a standard size and named. With long side 0,
// the short side is matched to give entries 5..9; for example, (0, 297) gives entry 6. An
// unmatched short side gives an empty text.
CString Multi_Paper_Text(int long_side, int short_side)
{
    if (long_side != 0) {
        MyPaper paper(std::max(long_side, short_side), std::min(long_side, short_side));
        paper.Snap_To_Standard();
        return paper.Get_Display_Name(false, false);
    }
    for (int k = 0; k < 5; ++k)
        if (Standard_Sides[k][1] == short_side)
            return Multi_Paper_Entries[5 + k];
    return CString();
}

// Values below 0.001 show as "0"; others get one decimal and a percent sign, so 12.34 becomes
// "12.3%".
CString Multi_Filter_Text(double percent)
{
    if (percent < 0.001)
        return L"0";
    CString text;
    text.Format(L"%.1f%%", percent);
    return text;
}

// All three merge radio buttons share one handler. Drops reach Take_Dropped either as the list's
// WM_SHEET_LIST_DROP_FILES message or as WM_DROPFILES on the dialog.
BEGIN_MESSAGE_MAP(Dlg_MultiFiles, CZcUiDialog)
    ON_BN_CLICKED(IDC_MF_ADD_FILES, On_Add_Files)
    ON_BN_CLICKED(IDC_MF_ADD_FOLDER, On_Add_Folder)
    ON_BN_CLICKED(IDC_MF_COUNT, On_Count)
    ON_CBN_SELCHANGE(IDC_MF_FORMAT, On_Format_Changed)
    ON_CBN_SELCHANGE(IDC_MF_FOLDER_MODE, On_Folder_Mode_Changed)
    ON_BN_CLICKED(IDC_MF_MERGE_MANY, On_Merge_Changed)
    ON_BN_CLICKED(IDC_MF_MERGE_ONE, On_Merge_Changed)
    ON_BN_CLICKED(IDC_MF_MERGE_NONE, On_Merge_Changed)
    ON_CBN_SELCHANGE(IDC_MF_MARGIN, On_Margin_Changed)
    ON_CBN_KILLFOCUS(IDC_MF_MARGIN, On_Margin_Leave)
    ON_NOTIFY(NM_CLICK, IDC_MF_LIST, Dlg_MultiFiles::On_List_Click)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_MF_LIST, Dlg_MultiFiles::On_Column_Click)
    ON_MESSAGE(WM_SHEET_LIST_DROP_FILES, Dlg_MultiFiles::On_List_Drop)
    ON_WM_DROPFILES()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

Dlg_MultiFiles::Dlg_MultiFiles(CWnd* parent) : CZcUiDialog(IDD_DLG_MULTIFILES, parent) {}

// The combo fields hold zero-based indices. Merge_Mode is the position within the radio group that
// starts at IDC_MF_MERGE_MANY, and it is -1 when no button is checked.
void Dlg_MultiFiles::DoDataExchange(CDataExchange* exchange)
{
    CZcUiDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_MF_LIST, List);
    DDX_Control(exchange, IDC_MF_PROGRESS, Progress);
    DDX_Control(exchange, IDC_MF_MERGE_PICTURE, Merge_Picture);
    DDX_CBIndex(exchange, IDC_MF_FORMAT, Format_Index);
    DDX_CBIndex(exchange, IDC_MF_FOLDER_MODE, Folder_Mode_Index);
    DDX_Radio(exchange, IDC_MF_MERGE_MANY, Merge_Mode);
    DDX_Text(exchange, IDC_MF_PATH, Folder_Text);
}

BOOL Dlg_MultiFiles::OnInitDialog()
{
    CZcUiDialog::OnInitDialog();
    Set_Module_Icon(this);
    Place_At_Cursor(this);
    // Each button is subclassed, then given its hover and idle icons at 32 pixels and the hand
    // cursor.
    const struct {
        Pic_Button& button;
        int id, hover, idle;
    } buttons[] = {{Ok_Button, IDOK, IDI_OK_HOVER, IDI_OK_IDLE},
                   {Cancel_Button, IDCANCEL, IDI_CANCEL_HOVER, IDI_CANCEL_IDLE},
                   {Files_Button, IDC_MF_ADD_FILES, IDI_BPLOT1_TOOL_HOVER, IDI_BPLOT1_TOOL_IDLE},
                   {Folder_Button, IDC_MF_ADD_FOLDER, IDI_BPLOT1_TOOL_HOVER, IDI_BPLOT1_TOOL_IDLE},
                   {Count_Button, IDC_MF_COUNT, IDI_BPLOT1_TOOL_HOVER, IDI_BPLOT1_TOOL_IDLE}};
    for (const auto& b : buttons) {
        b.button.SubclassDlgItem(b.id, this);
        b.button.Set_Icon(b.hover, b.idle, 32);
        b.button.Set_Cursor(IDR_HAND_CURSOR);
    }
    UpdateData(FALSE);
    Progress.Set_Font_From_Item(this, IDOK);
    Progress.Counter_Mode = 2;
    List.Hover_Mode = 2;
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);

    Plot_Option& option = *g_Cur_Plot_Option;
    auto* margin = static_cast<CComboBox*>(GetDlgItem(IDC_MF_MARGIN));
    Fill_Margin_List(margin, Margin_Index, option.Margin, option.Unequal_Margin);
    Fill_Format_List(static_cast<CComboBox*>(GetDlgItem(IDC_MF_FORMAT)), false);
    auto* folder_mode = static_cast<CComboBox*>(GetDlgItem(IDC_MF_FOLDER_MODE));
    for (const wchar_t* item : {L" 源文件路径", L" 源文件路径\\PDF", L" 其他路径"})
        folder_mode->AddString(item);
    // Output types past the six formats listed here fall back to PDF.
    Format_Index = option.Output_Type > 5 ? 0 : option.Output_Type;
    Merge_Mode = g_Plot_Config.Multi_Dwg_Defaults[Multi_Default_Merge];
    Folder_Mode_Index = option.Folder_Mode;
    Folder_Text = option.Folder;
    // Pushes the values read from the options into the combos, which are filled by now.
    UpdateData(FALSE);
    // The true argument also builds the list for the first time.
    Update_Controls(true);
    return TRUE;
}

void Dlg_MultiFiles::Update_Controls(bool refill)
{
    // The swatch control is shown only for formats 2 and 3.
    GetDlgItem(IDC_MF_SWATCH)->ShowWindow(Format_Index == 2 || Format_Index == 3 ? SW_SHOW : SW_HIDE);
    const bool pdf = Format_Index == Pdf_Type;
    // The merge choice applies only to PDF output, so its radios and picture are hidden for other
    // formats.
    for (int id : {IDC_MF_MERGE_MANY, IDC_MF_MERGE_ONE, IDC_MF_MERGE_NONE, IDC_MF_MERGE_PICTURE})
        GetDlgItem(id)->ShowWindow(pdf ? SW_SHOW : SW_HIDE);
    if (pdf) {
        const int pictures[3] = {IDB_MERGE_MANY, IDB_MERGE_ONE, IDB_MERGE_NONE};
        // The clamp keeps the picture index valid when Merge_Mode is -1 or out of range.
        Merge_Picture.Set_Bitmap(pictures[std::clamp(Merge_Mode, 0, 2)]);
    }
    // The path label is shown only for folder mode 2 (another path).
    GetDlgItem(IDC_MF_PATH)->ShowWindow(Folder_Mode_Index == 2 ? SW_SHOW : SW_HIDE);
    const wchar_t* sub_folders[6] = {L" 源文件路径\\PDF", L" 源文件路径\\DWF", L" 源文件路径\\JPG",
                                     L" 源文件路径\\PNG", L" 源文件路径\\PLT", L" 源文件路径\\SVG"};
    auto* folder_mode = static_cast<CComboBox*>(GetDlgItem(IDC_MF_FOLDER_MODE));
    // Entry 1 of the folder-mode combo is swapped for the subfolder of the current format; for
    // example, format 3 gives the PNG entry. Deleting and inserting at the same index keeps
    // Folder_Mode_Index pointing at the same meaning.
    folder_mode->DeleteString(1);
    folder_mode->InsertString(1, sub_folders[std::clamp(Format_Index, 0, 5)]);
    // Reapplies the selected indices after the string swap.
    UpdateData(FALSE);
    Invalidate();
    if (refill)
        Fill_List();
}

// Shows "---" until the record is counted. The cell stays marked while the record is uncounted or
// counted with no sheets.
void Dlg_MultiFiles::Show_Count_Cell(int row)
{
    const Single_Dwg* record = Record_At(row);
    CString text = L"---";
    if (record->Counted)
        text.Format(L"%d", static_cast<int>(record->Chosen_Sheets.GetSize()));
    List.SetItemText(row, Col_Count, text);
    if (record->Counted && record->Chosen_Sheets.GetSize() > 0)
        List.Remove_Mark_Cell(row, Col_Count);
    else
        List.Add_Mark_Cell(row, Col_Count);
}

void Dlg_MultiFiles::Show_Row(int row)
{
    const Single_Dwg* record = Record_At(row);
    CString number;
    // Rows are numbered from 1, padded to two characters.
    number.Format(L"%2d", row + 1);
    List.SetItemText(row, Col_No, number);
    List.SetItemText(row, Col_File, record->File_Name);
    List.SetItemText(row, Col_Del, L"DEL");
    List.SetItemText(row, Col_Range, Multi_Range_Text(record->Plot_Range));
    {
        // The document lock is held only while Plot_Set reads the style name, and the scope
        // releases it before the other cells are written.
        Doc_Lock lock;
        Plot_Set plot_set;
        List.SetItemText(row, Col_Style, plot_set.Get_Style_Sheet(record->Style_Index));
    }
    List.SetItemText(row, Col_Paper, Multi_Paper_Text(record->Paper_Long, record->Paper_Short));
    List.SetItemText(row, Col_Filter, Multi_Filter_Text(record->Filter_Percent));
    List.SetItemText(row, Col_Sign, record->Print_Sign ? L"Y" : L"N");
    CString order;
    order.Format(L"S %d", record->Order);
    List.SetItemText(row, Col_Order, order);
    Show_Count_Cell(row);
}

// Rebuilds columns and rows from scratch: the DeleteColumn(0) loop runs until no column is left.
// The row marks are cleared because every row index is rewritten.
void Dlg_MultiFiles::Fill_List()
{
    List.DeleteAllItems();
    while (List.DeleteColumn(0)) {
    }
    List.Mark_Rows.removeAll();
    List.Mark_Columns.removeAll();
    for (int column = 0; column < Column_Count; ++column)
        List.InsertColumn(column, Multi_Column_Titles[column], LVCFMT_CENTER, 60);
    List.Hover_Columns.removeAll();
    List.Group_Columns.removeAll();
    // Columns Del..Order both group rows on hover and take clicks, the same range that
    // On_List_Click accepts.
    for (int column = Col_Del; column <= Col_Order; ++column) {
        List.Hover_Columns.append(column);
        List.Group_Columns.append(column);
    }
    for (int row = 0; row < g_Multi_Dwg_List.Current.GetSize(); ++row) {
        List.InsertItem(row, L"");
        Show_Row(row);
    }
    Fit_List_Columns(&List, this);
}

void Dlg_MultiFiles::Add_Paths(const CStringArray& paths)
{
    CStringArray files;
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        // Path_Kind 1 is added as a file; any other path is expanded into its files by
        // List_Folder_Files.
        if (Path_Kind(paths[i]) == 1)
            files.Add(paths[i]);
        else
            List_Folder_Files(paths[i], files, true);
    }
    Add_Dwg_Files(files);
    // The whole list is rebuilt rather than appending rows, so the numbering and marks stay
    // consistent.
    Fill_List();
}

void Dlg_MultiFiles::On_Add_Files()
{
    CStringArray paths;
    // A cancelled pick adds nothing.
    if (Select_Files(L"打开文件 (*.dwg)|*.dwg", L"dwg", paths))
        Add_Paths(paths);
}

void Dlg_MultiFiles::On_Add_Folder()
{
    CString folder;
    // Continues only if the browse succeeded and the path is of kind 2, a folder.
    if (!Browse_Folder(m_hWnd, L"选取要打开的文件夹", folder) || Path_Kind(folder) != 2)
        return;
    CStringArray paths;
    paths.Add(folder);
    Add_Paths(paths);
}

void Dlg_MultiFiles::Take_Dropped(HDROP drop)
{
    CStringArray paths;
    // The 0xFFFFFFFF index makes DragQueryFileW return the number of dropped files.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        wchar_t path[261] = {};
        // An entry whose query returns zero characters is skipped.
        if (DragQueryFileW(drop, i, path, 261) > 0)
            paths.Add(path);
    }
    Add_Paths(paths);
}

LRESULT Dlg_MultiFiles::On_List_Drop(WPARAM, LPARAM lparam)
{
    Take_Dropped(reinterpret_cast<HDROP>(lparam));
    return 0;
}

void Dlg_MultiFiles::OnDropFiles(HDROP drop)
{
    Take_Dropped(drop);
    // Releases the drop handle after its paths have been copied.
    DragFinish(drop);
}

void Dlg_MultiFiles::Count_Rows()
{
    const int rows = List.GetItemCount();
    // An empty list leaves the controls untouched.
    if (rows == 0)
        return;
    // The progress bar takes the place of the folder controls while counting.
    for (int id : {IDC_MF_FOLDER_LABEL, IDC_MF_FOLDER_MODE, IDC_MF_PATH})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    Progress.ShowWindow(SW_SHOW);
    Progress.SetRange(0, rows);
    Progress.SetStep(1);
    Progress.SetPos(0);
    // The records as they were listed: the pumped messages may sort or delete rows meanwhile.
    const std::vector<Single_Dwg*> records(g_Multi_Dwg_List.Current.GetData(),
                                           g_Multi_Dwg_List.Current.GetData() + g_Multi_Dwg_List.Current.GetSize());
    std::vector<Single_Dwg*> failed;
    for (Single_Dwg* record : records) {
        Progress.StepIt();
        // Messages are pumped here, so each record is found again by Row_Of. A record deleted
        // meanwhile, or already counted, is skipped.
        Do_Events();
        const int row = Row_Of(record);
        if (row < 0 || record->Counted)
            continue;
        // After a successful count, Select_Sheets chooses the record's sheets under its current
        // settings before the cell shows the count.
        if (record->Count_Sheets()) {
            record->Select_Sheets();
            Show_Count_Cell(row);
        } else {
            // Failed records are collected and removed only after the loop, so the loop's rows
            // stay put.
            failed.push_back(record);
        }
    }
    Progress.ShowWindow(SW_HIDE);
    GetDlgItem(IDC_MF_FOLDER_LABEL)->ShowWindow(SW_SHOW);
    GetDlgItem(IDC_MF_FOLDER_MODE)->ShowWindow(SW_SHOW);
    // As in Update_Controls, the path reappears only in folder mode 2.
    GetDlgItem(IDC_MF_PATH)->ShowWindow(Folder_Mode_Index == 2 ? SW_SHOW : SW_HIDE);
    if (failed.empty())
        return;
    for (auto it = failed.rbegin(); it != failed.rend(); ++it) {
        // The row is looked up again because earlier removals shift later rows; a record that is
        // no longer listed is left alone.
        const int row = Row_Of(*it);
        if (row < 0)
            continue;
        // The record is freed and its pointer removed together, and Fill_List then renumbers the
        // rows.
        delete *it;
        g_Multi_Dwg_List.Current.RemoveAt(row);
    }
    Fill_List();
}

void Dlg_MultiFiles::On_Count() { Count_Rows(); }

// The rows must be in ascending order. Deleting from the last keeps the lower indices valid, and
// renumbering starts at rows[0]; for example, rows {2, 5} delete 5, then 2, and renumber from row
// 2.
void Dlg_MultiFiles::Delete_Rows(const ZcArray<int>& rows)
{
    UpdateData(TRUE);
    for (int i = rows.length() - 1; i >= 0; --i) {
        const int row = rows[i];
        // An index that is no longer listed is skipped.
        if (Record_At(row) == nullptr)
            continue;
        List.DeleteItem(row);
        // Tells the list about the deleted row so its per-row state follows the deletion.
        List.On_Row_Deleted(row);
        delete g_Multi_Dwg_List.Current[row];
        g_Multi_Dwg_List.Current.RemoveAt(row);
    }
    const int first = rows.isEmpty() ? 0 : rows[0];
    for (int row = first; row < List.GetItemCount(); ++row) {
        CString number;
        number.Format(L"%2d", row + 1);
        List.SetItemText(row, Col_No, number);
    }
}

// `row` is the record whose values preload each picker. `all` is true only when several rows cover
// the whole list, and it only changes the picker's title.
void Dlg_MultiFiles::Act_On_Column(int column, int row, const ZcArray<int>& rows)
{
    Single_Dwg* clicked = Record_At(row);
    if (clicked == nullptr)
        return;
    const bool all = rows.length() > 1 && rows.length() == List.GetItemCount();
    Plot_Option& option = *g_Cur_Plot_Option;
    switch (column) {
    case Col_Del:
        Delete_Rows(rows);
        return;
    case Col_Range: {
        Dlg_Options picker(this);
        picker.Title = all ? L"统一修改打印范围" : L"选择打印范围";
        for (const wchar_t* item : {L"模  型", L"布  局", L"模型 + 布局"})
            picker.Items.Add(item);
        picker.Item_Width = 150;
        picker.Choice = clicked->Plot_Range;
        if (picker.DoModal() != IDOK || picker.Choice < 0)
            return;
        // The choice also becomes the default range for later records.
        g_Plot_Config.Multi_Dwg_Defaults[Multi_Default_Range] = picker.Choice;
        for (int i = 0; i < rows.length(); ++i) {
            Single_Dwg* record = Record_At(rows[i]);
            record->Plot_Range = picker.Choice;
            // A counted record reselects its sheets because the range decides which sheets are
            // chosen, and Show_Row then refreshes the count.
            if (record->Counted)
                record->Select_Sheets();
            Show_Row(rows[i]);
        }
        break;
    }
    case Col_Style: {
        Dlg_Options picker(this);
        {
            Doc_Lock lock;
            Plot_Set plot_set;
            // The style names are copied while the document lock is held.
            picker.Items.Copy(plot_set.Style_List);
        }
        picker.Title = all ? L"统一修改打印样式" : L"选择打印样式";
        // Ten styles fit per column, so 23 styles give 3 columns and a width of 480.
        const int columns = Columns_For(static_cast<int>(picker.Items.GetSize()), 10);
        picker.Extra_Columns = columns - 1;
        picker.Item_Width = 160 * columns;
        picker.Choice = clicked->Style_Index;
        if (picker.DoModal() != IDOK || picker.Choice < 0)
            return;
        // The chosen style also becomes the default style.
        g_Plot_Config.Multi_Dwg_Defaults[Multi_Default_Style] = picker.Choice;
        for (int i = 0; i < rows.length(); ++i) {
            Record_At(rows[i])->Style_Index = picker.Choice;
            Show_Row(rows[i]);
        }
        break;
    }
    case Col_Paper: {
        Dlg_Options_Paper picker(this);
        picker.Title = all ? L"统 一 修 改 纸 张" : L"选  择  纸  张";
        for (const wchar_t* entry : Multi_Paper_Entries)
            picker.Items.Add(entry);
        // Each record's custom size is added once, after the ten fixed entries, using a
        // case-insensitive match on its displayed name.
        for (INT_PTR i = 0; i < g_Multi_Dwg_List.Current.GetSize(); ++i) {
            const Single_Dwg* record = g_Multi_Dwg_List.Current[i];
            if (record->Paper_Long == 0)
                continue;
            const CString name = Multi_Paper_Text(record->Paper_Long, record->Paper_Short);
            bool known = false;
            for (INT_PTR k = 0; k < picker.Items.GetSize(); ++k)
                known = known || picker.Items[k].CompareNoCase(name) == 0;
            if (!known)
                picker.Items.Add(name);
        }
        // Preselects an exact standard pair as entry k, or a short-side-only size as entry 5+k.
        for (int k = 0; k < 5; ++k) {
            if (clicked->Paper_Long == Standard_Sides[k][0] && clicked->Paper_Short == Standard_Sides[k][1])
                picker.Choice = k;
            if (clicked->Paper_Long == 0 && clicked->Paper_Short == Standard_Sides[k][1])
                picker.Choice = 5 + k;
        }
        // Failing both, the clicked record's custom name is looked up among the entries from
        // Multi_Paper_Types on.
        if (picker.Choice < 0) {
            const CString name = Multi_Paper_Text(clicked->Paper_Long, clicked->Paper_Short);
            for (INT_PTR k = Multi_Paper_Types; k < picker.Items.GetSize(); ++k)
                if (picker.Items[k].CompareNoCase(name) == 0)
                    picker.Choice = static_cast<int>(k);
        }
        const int entries = static_cast<int>(picker.Items.GetSize());
        const int columns = Columns_For(entries, 8);
        picker.Extra_Columns = columns - 1;
        picker.Item_Width = 120 * columns;
        int per_column = 0;
        // per_column, filled here, is handed back to Restore_Choice_Index after the dialog, and
        // the resulting Choice is then used as an index into picker.Items.
        picker.Arrange_Columns(per_column);
        if (picker.DoModal() != IDOK)
            return;
        picker.Restore_Choice_Index(per_column);
        const int choice = picker.Choice;
        if (choice < 0)
            return;
        // Choice 0..4 sets both sides. Choice 5..9 sets only the short side; for example, 7 gives
        // short 420 and long 0. A custom entry copies the sides of the first record whose name
        // matches. Any higher index asks for a new size.
        int long_side = 0, short_side = 0;
        if (choice < 5) {
            long_side = Standard_Sides[choice][0];
            short_side = Standard_Sides[choice][1];
        } else if (choice < Multi_Paper_Types) {
            short_side = Standard_Sides[choice - 5][1];
        } else if (choice < entries) {
            for (INT_PTR i = 0; i < g_Multi_Dwg_List.Current.GetSize(); ++i) {
                const Single_Dwg* record = g_Multi_Dwg_List.Current[i];
                if (record->Paper_Long != 0 &&
                    Multi_Paper_Text(record->Paper_Long, record->Paper_Short).CompareNoCase(picker.Items[choice]) == 0) {
                    long_side = record->Paper_Long;
                    short_side = record->Paper_Short;
                    break;
                }
            }
        } else {
            Dlg_New_Paper dialog(this);
            if (dialog.DoModal() != IDOK)
                return;
            // The new paper's sides are truncated to whole numbers.
            long_side = static_cast<int>(dialog.First_Side);
            short_side = static_cast<int>(dialog.Second_Side);
        }
        for (int i = 0; i < rows.length(); ++i) {
            Record_At(rows[i])->Paper_Long = long_side;
            Record_At(rows[i])->Paper_Short = short_side;
            Show_Row(rows[i]);
        }
        break;
    }
    case Col_Filter: {
        Dlg_Filter dialog(this);
        dialog.Filter_Percent = clicked->Filter_Percent;
        if (dialog.DoModal() != IDOK)
            return;
        // The new filter also becomes the current option's default.
        option.Filter_Percent = dialog.Filter_Percent;
        for (int i = 0; i < rows.length(); ++i) {
            Single_Dwg* record = Record_At(rows[i]);
            record->Filter_Percent = dialog.Filter_Percent;
            // The filter affects sheet selection, so counted records reselect their sheets.
            if (record->Counted)
                record->Select_Sheets();
            Show_Row(rows[i]);
        }
        break;
    }
    case Col_Sign: {
        // The new value is the opposite of the clicked record's, and every target row gets that
        // same value rather than each one toggling its own.
        const int sign = clicked->Print_Sign ? 0 : 1;
        for (int i = 0; i < rows.length(); ++i) {
            Record_At(rows[i])->Print_Sign = sign;
            Show_Row(rows[i]);
        }
        option.Print_Sign = sign;
        break;
    }
    case Col_Order: {
        Dlg_SortType dialog(this);
        dialog.Sort_Type = clicked->Order;
        if (dialog.DoModal() != IDOK)
            return;
        option.Sort_Type = dialog.Sort_Type;
        for (int i = 0; i < rows.length(); ++i) {
            Record_At(rows[i])->Order = dialog.Sort_Type;
            Show_Row(rows[i]);
        }
        break;
    }
    default:
        return;
    }
    // Refits only the edited column, and only after a change; deletions and cancellations return
    // earlier.
    Fit_List_Column(&List, column, this);
}

void Dlg_MultiFiles::On_List_Click(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    const int row = item->iItem, column = item->iSubItem;
    // Only valid rows in the Del..Order columns act.
    if (row < 0 || row >= List.GetItemCount() || column < Col_Del || column > Col_Order)
        return;
    // Compute_Hover_Rows gives the group of rows the click applies to; a group of several rows is
    // shown selected.
    const ZcArray<int> rows = List.Compute_Hover_Rows(column, row);
    if (rows.length() > 1)
        for (int i = 0; i < rows.length(); ++i)
            List.SetItemState(rows[i], LVIS_SELECTED, LVIS_SELECTED);
    Act_On_Column(column, row, rows);
}

void Dlg_MultiFiles::Sort_Rows(int column)
{
    // Toggles start at zero, so the first click on a column sorts ascending and the next
    // descending.
    g_Multi_Sort_Toggles[column] = !g_Multi_Sort_Toggles[column];
    const bool ascending = g_Multi_Sort_Toggles[column] != 0;
    Single_Dwg_Array& list = g_Multi_Dwg_List.Current;
    const INT_PTR count = list.GetSize();
    for (INT_PTR i = 0; i < count; ++i)
        for (INT_PTR j = i + 1; j < count; ++j) {
            // An exchange sort over all pairs: by case-sensitive file name, or by
            // Chosen_Count_Key. Equal keys may change order.
            const int order = column == Col_File ? list[j]->File_Name.Compare(list[i]->File_Name)
                                                 : Chosen_Count_Key(list[j]) - Chosen_Count_Key(list[i]);
            if (ascending ? order < 0 : order > 0) {
                Single_Dwg* held = list[i];
                list[i] = list[j];
                list[j] = held;
            }
        }
    // The rows are rebuilt because the record order changed.
    Fill_List();
}

void Dlg_MultiFiles::On_Column_Click(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const int column = reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem;
    if (column == Col_File || column == Col_Count) {
        Sort_Rows(column);
        return;
    }
    const int count = List.GetItemCount();
    if (column < Col_Del || column > Col_Order || count == 0)
        return;
    ZcArray<int> rows;
    for (int row = 0; row < count; ++row)
        rows.append(row);
    // A header click on an action column applies to every row, with row 0 preloading the picker.
    // On the Del header this deletes every row.
    Act_On_Column(column, 0, rows);
    // Clears the selection that the action left on the rows.
    for (int row = 0; row < List.GetItemCount(); ++row)
        List.SetItemState(row, 0, LVIS_SELECTED);
}

void Dlg_MultiFiles::On_Format_Changed()
{
    const int previous = Format_Index;
    UpdateData(TRUE);
    // The output type is written only when the format actually changed; the list is not refilled.
    if (Format_Index != previous)
        g_Cur_Plot_Option->Output_Type = Format_Index;
    Update_Controls(false);
}

void Dlg_MultiFiles::On_Folder_Mode_Changed()
{
    UpdateData(TRUE);
    g_Cur_Plot_Option->Folder_Mode = Folder_Mode_Index;
    Update_Controls(false);
}

void Dlg_MultiFiles::On_Merge_Changed()
{
    const int previous = Merge_Mode;
    UpdateData(TRUE);
    // The merge default is stored only when the radio choice changed.
    if (Merge_Mode != previous)
        g_Plot_Config.Multi_Dwg_Defaults[Multi_Default_Merge] = Merge_Mode;
    Update_Controls(false);
}

void Dlg_MultiFiles::On_Margin_Changed()
{
    // Cleared while the selection is handled, so On_Margin_Leave does not reparse during this
    // work, for example while the unequal margins editor holds focus.
    g_Margin_Combo_Idle = false;
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_MF_MARGIN));
    const int selected = combo->GetCurSel();
    Plot_Option& option = *g_Cur_Plot_Option;
    // Item 0 opens the unequal margins editor; any other newly selected item is parsed from its
    // text.
    if (selected == 0)
        Edit_Unequal_Margins(this, option);
    else if (selected != Margin_Index)
        Parse_Margin_Combo(combo, option.Margin, option.Unequal_Margin, true);
    Margin_Index = selected;
    g_Margin_Combo_Idle = true;
}

void Dlg_MultiFiles::On_Margin_Leave()
{
    // Skips the reparse while On_Margin_Changed is running.
    if (!g_Margin_Combo_Idle)
        return;
    Plot_Option& option = *g_Cur_Plot_Option;
    // When focus leaves, the typed text is parsed and the list refilled, selecting the typed value
    // or appending it as a new item.
    Reparse_Margin_Combo(static_cast<CComboBox*>(GetDlgItem(IDC_MF_MARGIN)), Margin_Index, option.Margin,
                         option.Unequal_Margin);
}

bool Dlg_MultiFiles::Swatch_Painted() const { return Is_Swatch_Type(Format_Index); }

void Dlg_MultiFiles::OnMouseMove(UINT flags, CPoint point)
{
    const bool path_hover =
        Folder_Mode_Index == 2 && Control_Client_Rect(this, IDC_MF_PATH).PtInRect(point) != FALSE;
    const bool swatch_hover = Swatch_Painted() && Control_Client_Rect(this, IDC_MF_SWATCH).PtInRect(point) != FALSE;
    // Repaints only when either hover state changes, not on every mouse move.
    if (path_hover != g_Path_Hover || swatch_hover != g_Swatch_Hover) {
        g_Path_Hover = path_hover;
        g_Swatch_Hover = swatch_hover;
        Invalidate();
    }
    CZcUiDialog::OnMouseMove(flags, point);
}

void Dlg_MultiFiles::OnLButtonDown(UINT flags, CPoint point)
{
    Plot_Option& option = *g_Cur_Plot_Option;
    if (Folder_Mode_Index == 2 && Control_Client_Rect(this, IDC_MF_PATH).PtInRect(point)) {
        // The folder browser is seeded with the current output folder through
        // g_Last_Browse_Folder.
        g_Last_Browse_Folder = option.Folder;
        CString folder;
        if (Browse_Folder(nullptr, L"请选择放置打印文件的目录：", folder)) {
            // The trailing backslash is trimmed before the folder is stored in the option and in
            // the label text.
            Trim_Backslash(folder);
            Tell_Folder_Not_Kept(folder);
            option.Folder = folder;
            Folder_Text = folder;
            UpdateData(FALSE);
        }
    } else if (Swatch_Painted() && Control_Client_Rect(this, IDC_MF_SWATCH).PtInRect(point)) {
        // The colour dialog opens on black, and the picked colour is split into the three
        // back-colour components.
        CColorDialog dialog(RGB(0, 0, 0), 0, this);
        if (dialog.DoModal() == IDOK) {
            const COLORREF colour = dialog.GetColor();
            option.Back_Red = GetRValue(colour);
            option.Back_Green = GetGValue(colour);
            option.Back_Blue = GetBValue(colour);
            Invalidate();
        }
    }
    CZcUiDialog::OnLButtonDown(flags, point);
}

void Dlg_MultiFiles::OnPaint()
{
    // The paint DC is built even when nothing is drawn, so the paint request is always answered.
    CPaintDC dc(this);
    if (!Swatch_Painted())
        return;
    const Plot_Option& option = *g_Cur_Plot_Option;
    Paint_Color_Swatch(dc, Control_Client_Rect(this, IDC_MF_SWATCH), option.Back_Red, option.Back_Green,
                       option.Back_Blue, g_Swatch_Hover, this);
}

HBRUSH Dlg_MultiFiles::OnCtlColor(CDC* dc, CWnd* window, UINT control_type)
{
    HBRUSH brush = CZcUiDialog::OnCtlColor(dc, window, control_type);
    // The path text takes the link look only in folder mode 2, in a darker blue at rest and
    // brighter blue on hover.
    if (window != nullptr && window->GetDlgCtrlID() == IDC_MF_PATH && Folder_Mode_Index == 2)
        Set_Link_Label_Look(dc, this, Path_Font, g_Path_Hover, RGB(0, 0, 200), RGB(0, 0, 255));
    return brush;
}

void Dlg_MultiFiles::OnOK()
{
    UpdateData(TRUE);
    // Any uncounted record blocks closing with a prompt to count first.
    for (INT_PTR i = 0; i < g_Multi_Dwg_List.Current.GetSize(); ++i)
        if (!g_Multi_Dwg_List.Current[i]->Counted) {
            MessageBoxW(m_hWnd, L"请先进行 < 图纸数量计算 > !", L"Korvel多文件打印", MB_OK | MB_ICONINFORMATION);
            return;
        }
    Plot_Option& option = *g_Cur_Plot_Option;
    option.Output_Type = Format_Index;
    g_Plot_Config.Multi_Dwg_Defaults[Multi_Default_Merge] = Merge_Mode;
    option.Folder_Mode = Folder_Mode_Index;
    option.Folder = Folder_Text;
    CZcUiDialog::OnOK();
}
