// The notice that a drawing plots with named plot styles (stb) rather than colour-dependent
// ones (ctb), naming the host command that converts it, in red; a check box asks not to
// be told again.
#pragma once

#include "mfc/afxwin.h"

class Dlg_StbMsg : public CDialog {
public:
    explicit Dlg_StbMsg(CWnd* parent = nullptr);

    // "不再提示": 1 when checked.
    int No_More = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT control_type);
    DECLARE_MESSAGE_MAP()
};
