// Group boxes whose captions the dialog colours in its WM_CTLCOLOR answer: the visual
// theme would draw the captions in its own colour, so it is taken away from them.
#pragma once

#include <initializer_list>
#include <span>

#include "mfc/afxwin.h"

void Remove_Group_Box_Theme(CWnd* dialog, std::span<const int> ids);
inline void Remove_Group_Box_Theme(CWnd* dialog, std::initializer_list<int> ids)
{
    Remove_Group_Box_Theme(dialog, std::span<const int>(ids.begin(), ids.size()));
}
