/*
 * Shows the stb notice, painting the command label red through OnCtlColor and exchanging the
 * "不再提示" check box with No_More.
 */
#include "dialogs/dlg_stbmsg.h"

#include "mfc/afxdc.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(Dlg_StbMsg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

Dlg_StbMsg::Dlg_StbMsg(CWnd* parent) : CDialog(IDD_DLG_STBMSG, parent) {}

void Dlg_StbMsg::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Check(exchange, IDC_STB_NO_MORE, No_More);
}

HBRUSH Dlg_StbMsg::OnCtlColor(CDC* dc, CWnd* window, UINT control_type)
{
    HBRUSH brush = CDialog::OnCtlColor(dc, window, control_type);
    // Only the text colour changes; the base class's brush is kept.
    if (window != nullptr && window->GetDlgCtrlID() == IDC_STB_COMMAND)
        dc->SetTextColor(RGB(255, 0, 0));
    return brush;
}
