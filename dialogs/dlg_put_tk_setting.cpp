/*
 * Runs the settings window for placing title blocks: a drawing folder, a radio group, a scale
 * combo and a text position. OnInitDialog copies these from g_Plot_Config. OnOK, which OnCancel
 * also calls, writes them back and saves, so cancelling keeps the edits too. The scale combo holds
 * eight fixed entries and sometimes a ninth for a custom percent; Parse_Scale_Text and
 * Fill_Scale_Combo keep Step_Index and Custom_Percent in step with it. The folder label acts as a
 * link through a shared hover flag, and a list click acts according to its column.
 */
#include "dialogs/dlg_put_tk_setting.h"

#include "core/file_dialogs.h"
#include "core/plot_config.h"
#include "core/string_helpers.h"
#include "core/unkept_folder_names.h"
#include "dialogs/print_order_picture.h"
#include "res/resource.h"
#include "ui/dlg_pos_select.h"
#include "ui/link_label.h"
#include "ui/module_resources.h"
#include "ui/small_value_dialogs_frame.h"

namespace {

// Index 0 means no scaling and index 1 any scaling. Indexes 2 to 7 show the Standard_Percents
// values in the same order, and a custom percent takes index 8.
const wchar_t* const Scale_Items[8] = {L"  不缩放", L" 任意缩放", L"   1 %", L"   5 %",
                                       L"  10 %",   L"  15 %",    L"  20 %", L"  25 %"};
const int Standard_Percents[6] = {1, 5, 10, 15, 20, 25};

// The combo index of a standard percent (2..7), or 8 for any other.
int Index_Of_Percent(int percent)
{
    // Example: 10 sits at position 2 and gives index 4; 7 is not standard and gives 8.
    for (int i = 0; i < 6; ++i)
        if (Standard_Percents[i] == percent)
            return i + 2;
    return 8;
}

}  // namespace

// On_Scale_Change clears this flag while it works, so a kill-focus that arrives meanwhile does not
// parse the combo again.
bool g_Scale_Combo_Live = true;
// Whether the cursor is over the folder label; every instance of the window shares it.
bool g_Path_Label_Hover = false;

CString Get_Position_Name(int code)
{
    static const wchar_t* const Names[9] = {L"不生成", L"左 下", L"左 上", L"右 下", L"右 上",
                                            L"上 中", L"下 中", L"左 中", L"右 中"};
    // Any code outside 1 to 8 falls back to entry 0.
    return code >= 1 && code <= 8 ? Names[code] : Names[0];
}

bool Parse_Scale_Text(CString text, int& step_index, int& custom_percent)
{
    // The no-scaling text is looked for before percent signs and spaces are stripped.
    const bool no_scaling = text.Find(L"不缩放") >= 0;
    text.Remove(L'%');
    text.Remove(L' ');
    // A negative value counts as 0, which picks index 1. The percent is capped at 100, but the
    // index uses the uncapped value. Example: 150 gives index 8 with percent 100, and 15 gives
    // index 5.
    int value = Str_To_Int(text);
    if (value < 0)
        value = 0;
    const int percent = std::min(value, 100);
    const int index = value == 0 ? 1 : Index_Of_Percent(value);
    if (no_scaling) {
        if (step_index == 0)
            return false;
        step_index = 0;
        return true;
    }
    // Returns false when nothing changes: the same standard index, or the same custom percent
    // already selected at index 8.
    if ((index < 8 && index == step_index) || (index == 8 && percent == custom_percent && step_index == 8))
        return false;
    step_index = index;
    if (index == 8)
        custom_percent = percent;
    return true;
}

void Fill_Scale_Combo(CComboBox* combo, int& step_index, int custom_percent)
{
    combo->ResetContent();
    for (const wchar_t* item : Scale_Items)
        combo->AddString(item);
    // A custom percent equal to a standard one adds no ninth item. Example: custom 10 with
    // Step_Index 8 moves the selection to 4, while custom 30 adds "  30 %" and Step_Index stays 8.
    int custom_index = 1;
    if (custom_percent > 0) {
        custom_index = Index_Of_Percent(custom_percent);
        if (custom_index == 8) {
            CString item;
            item.Format(L"  %d %%", custom_percent);
            combo->AddString(item);
        }
    }
    // Without a ninth item, index 8 falls back to 1, and a negative index also becomes 1. Only the
    // index changes here; the caller selects it with UpdateData(FALSE).
    if (step_index < 0)
        step_index = 1;
    else if (step_index == 8)
        step_index = custom_index;
}

BEGIN_MESSAGE_MAP(Dlg_Put_TK_Setting, CZcUiDialog)
    ON_BN_CLICKED(IDC_PTK_MODE_CENTRE, On_Mode_Click)
    ON_BN_CLICKED(IDC_PTK_MODE_CORNER, On_Mode_Click)
    ON_BN_CLICKED(IDC_PTK_MODE_WRAP, On_Mode_Click)
    ON_BN_CLICKED(IDC_PTK_ADD, Add_TK)
    ON_BN_CLICKED(IDC_PTK_TEXT_POS, Pick_Text_Position)
    ON_CBN_SELCHANGE(IDC_PTK_SCALE_COMBO, On_Scale_Change)
    ON_CBN_KILLFOCUS(IDC_PTK_SCALE_COMBO, On_Scale_Leave)
    ON_NOTIFY(NM_CLICK, IDC_PTK_LIST, On_List_Click)
    ON_NOTIFY(NM_DBLCLK, IDC_PTK_LIST, On_List_Double_Click)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_PTK_LIST, On_List_Item_Changed)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
END_MESSAGE_MAP()

Dlg_Put_TK_Setting::Dlg_Put_TK_Setting(CWnd* parent) : CZcUiDialog(IDD_DLG_PUT_TK_SETTING, parent) {}

Dlg_Put_TK_Setting::~Dlg_Put_TK_Setting() { Clear_Single_TK_List(Drawings); }

void Dlg_Put_TK_Setting::DoDataExchange(CDataExchange* exchange)
{
    CZcUiDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_PTK_FOLDER, Folder);
    DDX_Radio(exchange, IDC_PTK_MODE_CENTRE, Insert_Mode);
    DDX_CBIndex(exchange, IDC_PTK_SCALE_COMBO, Step_Index);
}

BOOL Dlg_Put_TK_Setting::OnInitDialog()
{
    CZcUiDialog::OnInitDialog();
    Set_Module_Icon(this);
    Place_At_Cursor(this);
    Setup_Picture_Button(this, Close_Button, IDOK, IDI_CLOSE_HOVER, IDI_CLOSE_IDLE, 32);
    Setup_Picture_Button(this, Add_Button, IDC_PTK_ADD, IDI_ADD_FRAME_HOVER, IDI_ADD_FRAME_IDLE, 16);
    Setup_Picture_Button(this, Position_Button, IDC_PTK_TEXT_POS, IDI_BPLOT1_TOOL_HOVER, IDI_BPLOT1_TOOL_IDLE, 32);
    List.SubclassDlgItem(IDC_PTK_LIST, this);
    Tip.Create(this);
    Tip.SetDelayTime(1000);
    Tip.SetTipTextColor(0x404000);
    Tip.AddTool(&List, L"双击空白处录入新图框");
    Tip.Activate(TRUE);
    List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    List.Hover_Mode = 2;
    CRect client;
    List.GetClientRect(&client);
    // Widths are measured in twelfths-and-a-half of the client width, and the columns use 12 of
    // the 12.5 parts. A 500-pixel list gives x = 40 and columns of 80, 240, 80 and 80.
    const int x = static_cast<int>(client.Width() / 12.5);
    List.InsertColumn(0, L"序 号", LVCFMT_CENTER, 2 * x);
    List.InsertColumn(1, L" 图    框 ", LVCFMT_CENTER, 6 * x);
    List.InsertColumn(2, L"删 除", LVCFMT_CENTER, 2 * x);
    List.InsertColumn(3, L"重定义", LVCFMT_CENTER, 2 * x);

    // These values are read before Fill_Scale_Combo, which may change Step_Index.
    // UpdateData(FALSE) must come before Fill_TK_List, whose UpdateData(TRUE) would otherwise
    // replace Folder with whatever the edit held.
    Folder = g_Plot_Config.TK_Folder;
    Insert_Mode = g_Plot_Config.TK_Insert_Mode;
    Step_Index = g_Plot_Config.TK_Scale_Step;
    Custom_Percent = g_Plot_Config.TK_Scale_Custom;
    Text_Pos = g_Plot_Config.TK_Text_Pos;
    Fill_Scale_Combo(static_cast<CComboBox*>(GetDlgItem(IDC_PTK_SCALE_COMBO)), Step_Index, Custom_Percent);
    UpdateData(FALSE);
    Fill_TK_List();
    SetDlgItemText(IDC_PTK_TEXT_POS, Get_Position_Name(Text_Pos));
    return TRUE;
}

void Dlg_Put_TK_Setting::Fill_TK_List()
{
    // Folder is read back from its edit first, so a typed path is the one that gets listed.
    UpdateData(TRUE);
    List_TK_Drawings(Folder, Drawings);
    List.DeleteAllItems();
    List.Hover_Columns.removeAll();
    // Columns 1 to 3 are the ones On_List_Click acts on.
    for (int column : {1, 2, 3})
        List.Hover_Columns.append(column);
    for (INT_PTR i = 0; i < Drawings.GetSize(); ++i)
        Add_Row(static_cast<int>(i));
    List.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void Dlg_Put_TK_Setting::Add_Row(int index)
{
    CString number;
    // %2d pads to two characters: 1 shows as " 1" and 12 as "12".
    number.Format(L"%2d", index + 1);
    List.InsertItem(index, number);
    List.SetItemText(index, 1, Single_TK_Title(*Drawings[index]));
    List.SetItemText(index, 2, L"DEL");
    List.SetItemText(index, 3, L"REDEFINE");
}

void Dlg_Put_TK_Setting::OnOK()
{
    // If validation fails, the window stays open and nothing is saved.
    if (!UpdateData(TRUE))
        return;
    g_Plot_Config.TK_Folder = Folder;
    g_Plot_Config.TK_Insert_Mode = Insert_Mode;
    g_Plot_Config.TK_Scale_Step = Step_Index;
    g_Plot_Config.TK_Scale_Custom = Custom_Percent;
    g_Plot_Config.TK_Text_Pos = Text_Pos;
    g_Plot_Config.Save(true);
    Clear_Single_TK_List(Drawings);
    EndDialog(IDOK);
}

// Escape and the close box also go through OnOK, so they save as well.
void Dlg_Put_TK_Setting::OnCancel() { OnOK(); }

BOOL Dlg_Put_TK_Setting::PreTranslateMessage(MSG* message)
{
    // The tooltip sees each message before dispatch, so it can appear over the list.
    Tip.RelayEvent(message);
    return CZcUiDialog::PreTranslateMessage(message);
}

void Dlg_Put_TK_Setting::On_Mode_Click() { UpdateData(TRUE); }

void Dlg_Put_TK_Setting::On_Scale_Change()
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PTK_SCALE_COMBO));
    // Step_Index is set back to its old value before parsing, so Parse_Scale_Text compares the
    // picked text with the previous choice. Example: picking "  10 %" while at index 3 sets index
    // 4. An index of -1 is ignored.
    g_Scale_Combo_Live = false;
    const int before = Step_Index;
    UpdateData(TRUE);
    if (Step_Index != before && Step_Index >= 0) {
        CString text;
        combo->GetLBText(Step_Index, text);
        Step_Index = before;
        Parse_Scale_Text(text, Step_Index, Custom_Percent);
        UpdateData(FALSE);
    }
    g_Scale_Combo_Live = true;
}

void Dlg_Put_TK_Setting::On_Scale_Leave()
{
    // A kill-focus during a selection change is skipped. Otherwise the typed value is parsed and
    // the combo rebuilt, so a new custom percent shows as the ninth item and is selected.
    if (!g_Scale_Combo_Live)
        return;
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PTK_SCALE_COMBO));
    CString text;
    combo->GetWindowText(text);
    UpdateData(TRUE);
    Parse_Scale_Text(text, Step_Index, Custom_Percent);
    Fill_Scale_Combo(combo, Step_Index, Custom_Percent);
    UpdateData(FALSE);
}

void Dlg_Put_TK_Setting::Pick_Text_Position()
{
    // The resource scope lasts through DoModal. Cancelling the picker leaves Text_Pos unchanged.
    Module_Resource_Scope resources;
    Dlg_Pos_Select picker(this);
    picker.Title = L"选择文字位置";
    picker.Choice = Text_Pos;
    if (picker.DoModal() != IDOK)
        return;
    Text_Pos = picker.Choice;
    SetDlgItemText(IDC_PTK_TEXT_POS, Get_Position_Name(Text_Pos));
}

void Dlg_Put_TK_Setting::On_List_Click(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    // iItem is passed on unchanged, which is -1 for a click below the last row.
    switch (item->iSubItem) {
    case 1: Rename_TK(item->iItem); break;
    case 2: Delete_TK(item->iItem); break;
    case 3: Redefine_TK(item->iItem); break;
    default: break;
    }
}

void Dlg_Put_TK_Setting::On_List_Double_Click(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    // A title block is added only on a double-click over no row while nothing is selected.
    if (item->iItem < 0 && List.Get_First_Selected() < 0)
        Add_TK();
}

void Dlg_Put_TK_Setting::On_List_Item_Changed(NMHDR* /*header*/, LRESULT* result)
{
    *result = 0;
    // Every item change repaints the preview area without erasing it.
    InvalidateRect(Control_Client_Rect(this, IDC_PTK_PREVIEW), FALSE);
}

void Dlg_Put_TK_Setting::OnMouseMove(UINT flags, CPoint point)
{
    CZcUiDialog::OnMouseMove(flags, point);
    const bool hover = Control_Client_Rect(this, IDC_PTK_FOLDER).PtInRect(point) != FALSE;
    // The label is redrawn only when the hover state flips, not on every move.
    if (hover == g_Path_Label_Hover)
        return;
    g_Path_Label_Hover = hover;
    GetDlgItem(IDC_PTK_FOLDER)->Invalidate();
}

void Dlg_Put_TK_Setting::OnLButtonDown(UINT flags, CPoint point)
{
    CZcUiDialog::OnLButtonDown(flags, point);
    if (Control_Client_Rect(this, IDC_PTK_FOLDER).PtInRect(point))
        Browse_TK_Folder();
}

HBRUSH Dlg_Put_TK_Setting::OnCtlColor(CDC* dc, CWnd* window, UINT control_type)
{
    HBRUSH brush = CZcUiDialog::OnCtlColor(dc, window, control_type);
    // Only the folder label gets the link look; Set_Link_Label_Look receives the hover flag and
    // both colours.
    if (window != nullptr && window->GetDlgCtrlID() == IDC_PTK_FOLDER)
        Set_Link_Label_Look(dc, this, Folder_Font, g_Path_Label_Hover, RGB(0, 0, 200), RGB(0, 0, 255));
    return brush;
}

void Dlg_Put_TK_Setting::Browse_TK_Folder()
{
    // The current folder goes into g_Last_Browse_Folder before browsing. A cancelled browse
    // changes nothing.
    g_Last_Browse_Folder = Folder;
    CString chosen;
    if (!Browse_Folder(GetSafeHwnd(), L"请选择图框文件所在文件夹...", chosen))
        return;
    Tell_Folder_Not_Kept(chosen);
    // UpdateData(FALSE) puts the new folder into the edit before Fill_TK_List reads it back with
    // UpdateData(TRUE).
    Folder = chosen;
    UpdateData(FALSE);
    Fill_TK_List();
    Invalidate();
}

void Dlg_Put_TK_Setting::Report(const CString& text, const wchar_t* caption)
{
    MessageBox(text, caption, MB_OK | MB_ICONINFORMATION);
}

bool Dlg_Put_TK_Setting::Name_Taken(const CString& file_name, int except_row) const
{
    // The comparison ignores case. An except_row of -1 tests every row.
    for (INT_PTR i = 0; i < Drawings.GetSize(); ++i)
        if (i != except_row && Drawings[i]->File_Name.CompareNoCase(file_name) == 0)
            return true;
    return false;
}
