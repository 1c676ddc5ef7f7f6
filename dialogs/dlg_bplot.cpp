/*
 * Runs the old batch plot dialog. OnInitDialog copies the fields of the Old_Plot_Setting into
 * dialog members, and each later change of mode, target or page setup goes through
 * Refresh_Controls, which shows the controls of the current mode and rereads the device and paper
 * of the active layout. Clicks in the name list add or remove names in Setting straight away. The
 * other fields reach Setting only in OnOK, after its checks pass. The mouse handlers step or pick
 * the print order on the order picture.
 */
#include "dialogs/dlg_bplot.h"

#include "core/doc_lock.h"
#include "dialogs/print_order_picture.h"
#include "ed/prompts.h"
#include "mfc/afxdc.h"
#include "plot/dbplotsetval.h"
#include "res/resource.h"
#include "ui/small_value_dialogs_frame.h"
#include "ui/zcaplmgr.h"
#include "ui/group_box_theme.h"

namespace {

// Colour of chosen names in the list; names not chosen are drawn with colour 0.
constexpr COLORREF Chosen_Color = RGB(128, 0, 255);
// Highest print order, used to clamp and step the order and to limit the orders picked on the
// strip.
constexpr int Last_Order = 9;

// A chosen name gets two spaces and a check mark and an unchosen one gets four spaces, so "A1"
// becomes "  √A1" or "    A1".
CString Entry_Text(const CString& name, bool chosen)
{
    CString text;
    text.Format(chosen ? L"  √%s" : L"    %s", name.GetString());
    return text;
}

// The band of the order picture where presses step the order; -1 left half, 1 right half.
int Order_Side(const CRect& picture, CPoint point)
{
    // The band leaves out 4 pixels at the top and 12 at the bottom, so it never meets the 10-pixel
    // strip that On_Order_Move reads. With top 0 and bottom 100, y must be 5 to 87.
    if (!(picture.top + 4 < point.y && point.y < picture.bottom - 12))
        return 0;
    // With left 0 and right 100, mid is 50: x from 5 to 50 gives -1, x from 51 to 95 gives 1, and
    // anything else gives 0.
    const int mid = (picture.left + picture.right) / 2;
    if (picture.left + 4 < point.x && point.x <= mid)
        return -1;
    if (mid < point.x && point.x < picture.right - 4)
        return 1;
    return 0;
}

// Returns the active layout opened in the given mode, which the caller must close. It returns null
// when there is no manager, no active layout name, no id, the open fails, or the object is not a
// layout.
ZcDbLayout* Open_Active_Layout(ZcDb::OpenMode mode)
{
    ZcDbLayoutManager* manager = zcdbHostApplicationServices()->layoutManager();
    // A null manager or name carries through as a null id, so the check below covers every missing
    // step.
    const wchar_t* name = manager != nullptr ? manager->findActiveLayout(true) : nullptr;
    const ZcDbObjectId id = name != nullptr ? manager->findLayoutNamed(name) : ZcDbObjectId();
    ZcDbObject* object = nullptr;
    if (id.isNull() || zcdbOpenObject(object, id, mode) != Zcad::eOk)
        return nullptr;
    ZcDbLayout* layout = ZcDbLayout::cast(object);
    // An object that opened but is not a layout is closed here, so nothing stays open on the null
    // return.
    if (layout == nullptr)
        object->close();
    return layout;
}

}  // namespace

// Refreshes the validator's lists for this layout first. The position of the canonical name in
// that list is then the index used for the locale name. display_name is left unchanged on every
// false return.
bool Get_Media_Display_Name(ZcDbPlotSettings* layout, const CString& canonical_name, CString& display_name)
{
    ZcDbPlotSettingsValidator* validator = zcdbHostApplicationServices()->plotSettingsValidator();
    if (validator == nullptr)
        return false;
    validator->refreshLists(layout);
    ZcArray<const wchar_t*> names;
    validator->canonicalMediaNameList(layout, names);
    for (int i = 0; i < names.length(); ++i)
        if (names[i] != nullptr && canonical_name.CompareNoCase(names[i]) == 0) {
            const wchar_t* shown = nullptr;
            if (validator->getLocaleMediaName(layout, i, shown) != Zcad::eOk || shown == nullptr)
                return false;
            display_name = shown;
            return true;
        }
    return false;
}

void Get_Layout_Device_And_Paper(bool& device_valid, bool& paper_valid, CString& device_name, CString& paper_name)
{
    // Both outputs are cleared first, so any early return leaves the flags false and the names
    // empty.
    device_valid = paper_valid = false;
    device_name.Empty();
    paper_name.Empty();
    // The document stays locked for the rest of the function, covering the open, the reads and the
    // close.
    Doc_Lock lock;
    ZcDbLayout* layout = Open_Active_Layout(ZcDb::kForRead);
    if (layout == nullptr)
        return;
    const wchar_t* device = nullptr;
    const wchar_t* media = nullptr;
    layout->getPlotCfgName(device);
    layout->getCanonicalMediaName(media);
    device_name = device != nullptr ? device : L"";
    // A missing media name is looked up as an empty name. When no match is found, paper_name stays
    // empty, and that alone makes paper_valid false.
    Get_Media_Display_Name(layout, media != nullptr ? media : L"", paper_name);
    layout->close();
    // "None" in any case and "无" exactly both count as no device, as does an empty name.
    device_valid = !device_name.IsEmpty() && device_name.CompareNoCase(L"None") != 0 && device_name != L"无";
    paper_valid = !paper_name.IsEmpty();
}

BEGIN_MESSAGE_MAP(Dlg_BPlot, CZcUiDialog)
    ON_BN_CLICKED(IDC_BPO_MODE_BLOCKS, On_Mode_Changed)
    ON_BN_CLICKED(IDC_BPO_MODE_LAYERS, On_Mode_Changed)
    ON_BN_CLICKED(IDC_BPO_MODE_RECTS, On_Mode_Changed)
    ON_BN_CLICKED(IDC_BPO_MODE_POINTS, On_Mode_Changed)
    ON_BN_CLICKED(IDC_BPO_MODE_SETS, On_Sets_Mode)
    ON_BN_CLICKED(IDC_BPO_PICK_BLOCKS, On_Pick_Blocks)
    ON_BN_CLICKED(IDC_BPO_PICK_LAYERS, On_Pick_Layers)
    ON_BN_CLICKED(IDC_BPO_PAGE_SETUP, On_Page_Setup)
    ON_BN_CLICKED(IDC_BPO_TO_PLT, On_To_Plt)
    ON_LBN_SELCHANGE(IDC_BPO_NAME_LIST, On_Name_Clicked)
    ON_MESSAGE(WM_LBUTTONDOWN, On_Order_Down)
    ON_MESSAGE(WM_LBUTTONUP, On_Order_Up)
    ON_MESSAGE(WM_MOUSEMOVE, On_Order_Move)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

Dlg_BPlot::Dlg_BPlot(CWnd* parent) : CZcUiDialog(IDD_DLG_BPLOT, parent) {}

// Frame_Mode is the index of the checked radio button, counted from IDC_BPO_MODE_BLOCKS.
// List_Index is the list selection, -1 when nothing is selected.
void Dlg_BPlot::DoDataExchange(CDataExchange* exchange)
{
    CZcUiDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_BPO_NAME_LIST, Name_List);
    DDX_Control(exchange, IDC_BPO_ORDER, Order_Picture);
    DDX_Check(exchange, IDC_BPO_AUTO_ROTATE, Auto_Rotate);
    DDX_Radio(exchange, IDC_BPO_MODE_BLOCKS, Frame_Mode);
    DDX_Text(exchange, IDC_BPO_COPIES, Copies);
    DDX_Check(exchange, IDC_BPO_TO_PLT, To_Plt);
    DDX_Text(exchange, IDC_BPO_MARGIN, Margin);
    DDX_Text(exchange, IDC_BPO_PAPER, Paper_Label);
    DDX_Text(exchange, IDC_BPO_PRINTER, Printer_Label);
    DDX_LBIndex(exchange, IDC_BPO_NAME_LIST, List_Index);
}

BOOL Dlg_BPlot::OnInitDialog()
{
    CZcUiDialog::OnInitDialog();
    Set_Module_Icon(this);
    Place_At_Cursor(this);

    Setup_Picture_Button(this, Setup_Button, IDC_BPO_PAGE_SETUP, IDI_BPLOT1_TOOL_HOVER, IDI_BPLOT1_TOOL_IDLE, 32);
    Setup_Picture_Button(this, Print_Button, IDOK, IDI_OK_HOVER, IDI_OK_IDLE, 32);
    Setup_Picture_Button(this, Cancel_Button, IDCANCEL, IDI_CANCEL_HOVER, IDI_CANCEL_IDLE, 32);
    Setup_Picture_Button(this, Blocks_Button, IDC_BPO_PICK_BLOCKS, IDI_BPLOT1_TOOL_HOVER, IDI_BPLOT1_TOOL_IDLE, 32);
    Setup_Picture_Button(this, Layers_Button, IDC_BPO_PICK_LAYERS, IDI_BPLOT1_TOOL_HOVER, IDI_BPLOT1_TOOL_IDLE, 32);
    Remove_Group_Box_Theme(this, {IDC_BPO_PRINTER_GROUP, IDC_BPO_MODE_GROUP, IDC_BPO_ORDER_GROUP, IDC_BPO_TARGET_GROUP});
    // This first exchange binds Name_List to its control, and Set_Item_Height needs that binding
    // before it can act.
    UpdateData(FALSE);
    Name_List.Set_Item_Height(1.35);

    Setting.Load_Block_Names();
    Setting.Load_Layer_Names();
    // Read_Xrecord is handed Frame_Mode to fill in along with the other stored values copied
    // below.
    Setting.Read_Xrecord(Frame_Mode);
    Auto_Rotate = Setting.Auto_Rotate;
    Copies = Setting.Copies;
    Print_Order = Setting.Print_Order;
    To_Plt = Setting.To_Plt;
    Margin = Setting.Margin;
    Folder_Text = Setting.Output_Folder;
    // A drawing without blocks disables block mode and its pick button. A stored block mode then
    // falls back to layer mode.
    if (Setting.Drawing_Blocks.IsEmpty()) {
        GetDlgItem(IDC_BPO_MODE_BLOCKS)->EnableWindow(FALSE);
        GetDlgItem(IDC_BPO_PICK_BLOCKS)->EnableWindow(FALSE);
        if (Frame_Mode == Old_Mode_Blocks)
            Frame_Mode = Old_Mode_Layers;
    }
    // The loaded values must reach the controls before Refresh_Controls, because that method
    // starts by reading the controls back into the members and would otherwise overwrite them.
    UpdateData(FALSE);
    Refresh_Controls();
    Fill_Name_List();
    Show_Order_Picture();
    return TRUE;
}

// Hides every mode-specific control and then shows those of the current mode. Blocks and layers
// show the list and their pick button, sets show the margin, and the other modes show none of
// these. Copies can be edited only when the output is not PLT.
void Dlg_BPlot::Refresh_Controls()
{
    UpdateData(TRUE);
    for (int id : {IDC_BPO_NAME_LIST, IDC_BPO_PICK_BLOCKS, IDC_BPO_PICK_LAYERS, IDC_BPO_MARGIN_LABEL, IDC_BPO_MARGIN})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    if (Frame_Mode == Old_Mode_Blocks || Frame_Mode == Old_Mode_Layers) {
        GetDlgItem(IDC_BPO_NAME_LIST)->ShowWindow(SW_SHOW);
        GetDlgItem(Frame_Mode == Old_Mode_Blocks ? IDC_BPO_PICK_BLOCKS : IDC_BPO_PICK_LAYERS)->ShowWindow(SW_SHOW);
    } else if (Frame_Mode == Old_Mode_Sets) {
        GetDlgItem(IDC_BPO_MARGIN_LABEL)->ShowWindow(SW_SHOW);
        GetDlgItem(IDC_BPO_MARGIN)->ShowWindow(SW_SHOW);
    }
    GetDlgItem(IDC_BPO_COPIES_LABEL)->EnableWindow(To_Plt == 0);
    GetDlgItem(IDC_BPO_COPIES)->EnableWindow(To_Plt == 0);
    GetDlgItem(IDC_BPO_AUTO_ROTATE)->EnableWindow(TRUE);

    bool device_valid = false, paper_valid = false;
    CString device, paper;
    Get_Layout_Device_And_Paper(device_valid, paper_valid, device, paper);
    Printer_Label = L"打印机:  " + (device_valid ? device : CString(L"未选择打印机"));
    // The paper label tests the same emptiness that Get_Layout_Device_And_Paper uses for
    // paper_valid.
    Paper_Label = L"纸张:  " + (paper.IsEmpty() ? CString(L"未选择纸张") : paper);
    UpdateData(FALSE);
}

// Sorts the drawing's names and lists them in that order. On_Name_Clicked relies on this order
// when it indexes the names by list row. Modes other than blocks and layers leave the list empty.
void Dlg_BPlot::Fill_Name_List()
{
    Name_List.ResetContent();
    if (Frame_Mode == Old_Mode_Blocks) {
        Setting.Sort_Block_Names();
        for (INT_PTR i = 0; i < Setting.Drawing_Blocks.GetSize(); ++i) {
            const bool chosen = Setting.Find_Block_Name(Setting.Drawing_Blocks[i]) >= 0;
            Name_List.Add_Color_String(Entry_Text(Setting.Drawing_Blocks[i], chosen), chosen ? Chosen_Color : 0);
        }
    } else if (Frame_Mode == Old_Mode_Layers) {
        Setting.Sort_Layer_Names();
        for (INT_PTR i = 0; i < Setting.Drawing_Layers.GetSize(); ++i) {
            const bool chosen = Setting.Find_Layer_Name(Setting.Drawing_Layers[i]) >= 0;
            Name_List.Add_Color_String(Entry_Text(Setting.Drawing_Layers[i], chosen), chosen ? Chosen_Color : 0);
        }
    }
}

void Dlg_BPlot::Show_Order_Picture()
{
    // Clamped before use, because the order is added to IDI_KORVEL to pick the bitmap.
    Print_Order = Clamp_Order(Print_Order, Last_Order);
    Order_Picture.Set_Bitmap(IDI_KORVEL + Print_Order);
}

void Dlg_BPlot::Focus_Edit(int edit_id)
{
    auto* edit = static_cast<CEdit*>(GetDlgItem(edit_id));
    edit->SetFocus();
    edit->SetSel(0, 10);
}

void Dlg_BPlot::On_Mode_Changed()
{
    Refresh_Controls();
    Fill_Name_List();
}

// Choosing sets mode also puts the cursor in the margin edit.
void Dlg_BPlot::On_Sets_Mode()
{
    On_Mode_Changed();
    Focus_Edit(IDC_BPO_MARGIN);
}

// Toggles the clicked name in Setting and redraws only that row, with its new mark and colour. The
// index is saved and written back because deleting the row drops the selection, and the final
// exchange selects it again.
void Dlg_BPlot::On_Name_Clicked()
{
    UpdateData(TRUE);
    const bool blocks = Frame_Mode == Old_Mode_Blocks;
    if (!blocks && Frame_Mode != Old_Mode_Layers)
        return;
    const CStringArray& names = blocks ? Setting.Drawing_Blocks : Setting.Drawing_Layers;
    // Guards against no selection (-1) and against a row that has no name behind it.
    if (List_Index < 0 || List_Index >= names.GetSize())
        return;
    const CString name = names[List_Index];
    const bool was_chosen = blocks ? Setting.Find_Block_Name(name) >= 0 : Setting.Find_Layer_Name(name) >= 0;
    if (was_chosen)
        blocks ? Setting.Remove_Block_Name(name) : Setting.Remove_Layer_Name(name);
    else
        blocks ? Setting.Add_Block_Name(name) : Setting.Add_Layer_Name(name);
    const int index = List_Index;
    Name_List.DeleteString(index);
    Name_List.Insert_Color_String(index, Entry_Text(name, !was_chosen), was_chosen ? 0 : Chosen_Color);
    List_Index = index;
    UpdateData(FALSE);
}

void Dlg_BPlot::On_Pick_Blocks()
{
    // The dialog yields to the editor around the pick so the user can select in the drawing. The
    // list is refilled afterwards whether or not a name was picked.
    BeginEditorCommand();
    const bool picked = Setting.Pick_Block_Name();
    CompleteEditorCommand();
    if (!picked)
        zcedAlert(L"未选择到图块 !");
    Fill_Name_List();
}

void Dlg_BPlot::On_Pick_Layers()
{
    BeginEditorCommand();
    const bool picked = Setting.Pick_Layer_Name();
    CompleteEditorCommand();
    if (!picked)
        zcedAlert(L"未选择到图层 !");
    Fill_Name_List();
}

void Dlg_BPlot::On_Page_Setup()
{
    BeginEditorCommand();
    // Opens the host's page setup, then Refresh_Controls rereads the device and paper labels from
    // the layout.
    zcapLayoutManagerPtr()->pageSetup(ZcDbObjectId::kNull, nullptr, true);
    CompleteEditorCommand();
    Refresh_Controls();
}

void Dlg_BPlot::On_To_Plt()
{
    UpdateData(TRUE);
    Refresh_Controls();
    // When PLT output is switched off, copies are enabled again and get the focus.
    if (To_Plt == 0)
        Focus_Edit(IDC_BPO_COPIES);
}

// A press in the left or right band steps the order down or up and redraws the picture. Default
// then passes the message on to normal handling.
LRESULT Dlg_BPlot::On_Order_Down(WPARAM, LPARAM point)
{
    const CRect picture = Control_Client_Rect(this, IDC_BPO_ORDER);
    const int side = Order_Side(picture, CPoint(point));
    if (side != 0) {
        Show_Step_Cursor(side);
        Print_Order = Step_Order(Print_Order, side, Last_Order);
        Show_Order_Picture();
    }
    Default();
    return 0;
}

LRESULT Dlg_BPlot::On_Order_Up(WPARAM, LPARAM point)
{
    // The release only updates the step cursor for the point.
    Show_Step_Cursor(Order_Side(Control_Client_Rect(this, IDC_BPO_ORDER), CPoint(point)));
    Default();
    return 0;
}

LRESULT Dlg_BPlot::On_Order_Move(WPARAM, LPARAM point)
{
    const CRect picture = Control_Client_Rect(this, IDC_BPO_ORDER);
    const CPoint at(point);
    Show_Step_Cursor(Order_Side(picture, at));
    // The 10-pixel strip at the bottom picks an order directly from the x position. With bottom
    // 100 that strip is y 90 to 100.
    if (picture.bottom - 10 <= at.y && at.y <= picture.bottom) {
        const int order = Strip_Segment(picture, at.x);
        // Only an order from 1 to Last_Order that differs from the current one redraws the
        // picture.
        if (order >= 1 && order <= Last_Order && order != Print_Order) {
            Print_Order = order;
            Show_Order_Picture();
        }
    }
    Default();
    return 0;
}

HBRUSH Dlg_BPlot::OnCtlColor(CDC* dc, CWnd* window, UINT control_type)
{
    HBRUSH brush = CZcUiDialog::OnCtlColor(dc, window, control_type);
    const int id = window != nullptr ? window->GetDlgCtrlID() : 0;
    // Every control whose id lies from IDC_BPO_PRINTER_GROUP to IDC_BPO_TARGET_GROUP gets red
    // text.
    if (id >= IDC_BPO_PRINTER_GROUP && id <= IDC_BPO_TARGET_GROUP)
        dc->SetTextColor(RGB(255, 0, 0));
    return brush;
}

// The checks run in order: data exchange, a chosen name for block or layer mode, paper, device,
// then copies. The first failure returns with the dialog open, and Setting is written only after
// all checks pass.
void Dlg_BPlot::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (Frame_Mode == Old_Mode_Blocks && Setting.Chosen_Blocks.IsEmpty()) {
        zcedAlert(L"未选择图块 !");
        return;
    }
    if (Frame_Mode == Old_Mode_Layers && Setting.Chosen_Layers.IsEmpty()) {
        zcedAlert(L"未选择图层 !");
        return;
    }
    bool device_valid = false, paper_valid = false;
    CString device, paper;
    Get_Layout_Device_And_Paper(device_valid, paper_valid, device, paper);
    if (!paper_valid) {
        zcedAlert(L"未选择纸张，请点击<打印设置>按钮设置 !");
        return;
    }
    if (!device_valid) {
        zcedAlert(L"未选择打印机，请点击<打印设置>按钮设置 !");
        return;
    }
    if (Copies < 1 && To_Plt == 0) {
        zcedAlert(L"打印份数不能小于 1 !");
        Focus_Edit(IDC_BPO_COPIES);
        return;
    }
    Setting.Auto_Rotate = Auto_Rotate;
    // PLT output always stores one copy; otherwise 3 copies are stored as 3.
    Setting.Copies = To_Plt != 0 ? 1 : Copies;
    Setting.Print_Order = Print_Order;
    Setting.To_Plt = To_Plt;
    Setting.Margin = Margin;
    Setting.Output_Folder = Old_Plot_Slot_Name(Folder_Text);
    CZcUiDialog::OnOK();
}
