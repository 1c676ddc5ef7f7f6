/*
 * Clears the visual theme of each listed control; missing IDs are skipped.
 */
#include "ui/group_box_theme.h"

#include "mfc/uxtheme.h"

void Remove_Group_Box_Theme(CWnd* dialog, std::span<const int> ids)
{
    for (int id : ids)
        if (CWnd* group = dialog->GetDlgItem(id)) SetWindowTheme(group->GetSafeHwnd(), L"", L"");
}
