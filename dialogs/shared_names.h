// Sheet names that more than one row of a list has, letter case aside: the result windows
// mark their cells.
#pragma once

#include <vector>

#include "mfc/afxstr.h"
#include "ui/sheet_list_ctrl.h"

// The rows whose name another row also has, equal as CompareNoCase takes them: the rows of
// each such name ascending, the names in the order of their first rows.
std::vector<int> Rows_With_Shared_Names(const std::vector<CString>& names);

// Unmarks the column's cell in every row of the list, then marks it in the rows whose name
// (names[row], a name for each of the first rows) another row also has. Marks of other
// columns stay as they are.
void Mark_Shared_Names(ListCtrl_DivezUrez& list, int column, const std::vector<CString>& names);
