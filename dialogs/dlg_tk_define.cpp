/*
 * Runs the library dialog over the global g_TK_Library. OnInitDialog builds the three tabs,
 * records the library file's state in the write-back guard and keeps a copy of the library's
 * contents. OK and Export read every page, stopping when the catalogue page is in front and
 * rejects its values, and copy the page values into the library; OK then marks the guard edited
 * when the contents differ from the copy and saves only when the guard allows, while Export saves
 * without that check. Cancel reloads the library, and Import loads one and pushes its values back
 * into the pages.
 */
#include "dialogs/dlg_tk_define.h"

#include "core/checked_file_writer.h"
#include "core/monitor_fit.h"
#include "res/resource.h"
#include "titleblock/tk_library.h"
#include "ui/small_value_dialogs_frame.h"

BEGIN_MESSAGE_MAP(Dlg_TK_Define, CZcUiTabMainDialog)
    ON_BN_CLICKED(IDC_TKD_NEW, On_New_Record)
    ON_BN_CLICKED(IDC_TKD_IMPORT, Import_Library)
    ON_BN_CLICKED(IDC_TKD_EXPORT, Export_Library)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TKD_TAB, On_Tab_Change)
    ON_MESSAGE(WM_TK_HIDE_FOR_PICK, On_Hide_For_Pick)
    ON_MESSAGE(WM_TK_SHOW_AFTER_PICK, On_Show_After_Pick)
END_MESSAGE_MAP()

Dlg_TK_Define::Dlg_TK_Define(CWnd* parent) : CZcUiTabMainDialog(IDD_DLG_TK_DEFINE, parent) {}
Dlg_TK_Define::~Dlg_TK_Define() = default;

void Dlg_TK_Define::DoDataExchange(CDataExchange* exchange)
{
    CZcUiTabMainDialog::DoDataExchange(exchange);
}

BOOL Dlg_TK_Define::OnInitDialog()
{
    CZcUiTabMainDialog::OnInitDialog();
    Place_At_Cursor(this);
    Setup_Ok_Cancel(this, Ok_Button, Cancel_Button);
    Setup_Picture_Button(this, New_Button, IDC_TKD_NEW, IDI_ADD_FRAME_HOVER, IDI_ADD_FRAME_IDLE, 16);
    Setup_Picture_Button(this, Import_Button, IDC_TKD_IMPORT, IDI_IMPORT_HOVER, IDI_IMPORT_IDLE, 16);
    Setup_Picture_Button(this, Export_Button, IDC_TKD_EXPORT, IDI_EXPORT_HOVER, IDI_EXPORT_IDLE, 16);
    Tab.SubclassDlgItem(IDC_TKD_TAB, this);
    SetZcadTabPointer(&Tab);
    Tab.AddTab(0, L"  图框信息录入    ", IDD_DLG_TK_DEFINE1, &Page1);
    Tab.AddTab(1, L"  目录生成配置    ", IDD_DLG_TK_DEFINE2, &Page2);
    Tab.AddTab(2, L"  其  它    ", IDD_DLG_TK_DEFINE3, &Page3);
    Tab.SetActiveTab(0);
    Current_Page = 0;
    const CString path = TK_Library::File_Path();
    const bool there = Check_File_Exists(path, false);
    // A missing file counts as read whole, and the newer flag can be set only for a file that
    // exists.
    Library_Guard.Read(!there || TK_Library::Is_Whole_File(path), there && TK_Library::Is_Newer_File(path));
    // Compared at OK to tell whether anything was edited while the dialog was open.
    Opened_Contents = g_TK_Library.Contents();
    return TRUE;
}

bool Dlg_TK_Define::Read_Pages()
{
    if (!UpdateData(TRUE) || !Page1.UpdateData(TRUE) || !Page2.UpdateData(TRUE) || !Page3.UpdateData(TRUE))
        return false;
    // The catalogue check runs only while its tab, index 1, is in front; leaving that tab already
    // required the same check.
    return Current_Page != 1 || Page2.Check_Catalogue_Settings();
}

void Dlg_TK_Define::Take_Page_Values()
{
    g_TK_Library.Cat_Border = Page2.Border;
    for (int i = 0; i < 6; ++i) g_TK_Library.Centre_Text[i] = Page3.Centre[i];
    g_TK_Library.Line_Separator = Page3.Separator;
    g_TK_Library.Paper_Name_Style = Page3.Style_Index;
}

void Dlg_TK_Define::OnOK()
{
    if (!Read_Pages())
        return;
    Take_Page_Values();
    if (g_TK_Library.Contents() != Opened_Contents)
        Library_Guard.Edited();
    if (Library_Guard.May_Write(TK_Library::File_Path()))
        g_TK_Library.Save(true, false);
    CZcUiTabMainDialog::OnOK();
}

void Dlg_TK_Define::OnCancel()
{
    // Reading the file back drops whatever edits the dialog made to g_TK_Library in memory.
    g_TK_Library.Load(0);
    CZcUiTabMainDialog::OnCancel();
}

void Dlg_TK_Define::On_New_Record()
{
    if (Current_Page == 0)
        Page1.New_Record();
}

void Dlg_TK_Define::Import_Library()
{
    g_TK_Library.Load(1);
    // The pages hold copies of the library's values, so each is refilled and redrawn after the
    // load.
    Page1.Fill_List();
    Page2.Border = g_TK_Library.Cat_Border;
    Page2.UpdateData(FALSE);
    Page2.Refresh_Text_Summary();
    Page2.Refresh_Preview();
    for (int i = 0; i < 6; ++i) Page3.Centre[i] = g_TK_Library.Centre_Text[i];
    Page3.Separator = g_TK_Library.Line_Separator;
    Page3.Style_Index = g_TK_Library.Paper_Name_Style;
    Page3.UpdateData(FALSE);
    Page3.Refresh_Examples();
}

void Dlg_TK_Define::Export_Library()
{
    if (!Read_Pages())
        return;
    Take_Page_Values();
    g_TK_Library.Save(true, true);
}

void Dlg_TK_Define::On_Tab_Change(NMHDR* /*header*/, LRESULT* /*result*/)
{
    Current_Page = Tab.GetActiveTab();
    // New is shown only on the definitions tab; On_New_Record checks the page as well.
    if (CWnd* button = GetDlgItem(IDC_TKD_NEW)) button->ShowWindow(Current_Page == 0 ? SW_SHOW : SW_HIDE);
}

LRESULT Dlg_TK_Define::On_Hide_For_Pick(WPARAM, LPARAM)
{
    // A page sends this before a pick in the drawing, hiding the dialog until On_Show_After_Pick
    // brings it back.
    BeginEditorCommand();
    return 0;
}

LRESULT Dlg_TK_Define::On_Show_After_Pick(WPARAM, LPARAM)
{
    CompleteEditorCommand();
    return 0;
}
