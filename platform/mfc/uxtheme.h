// Visual themes of windows. Every window starts with the theme; a themed group box draws
// its caption in the theme's text colour, whatever colour the parent's WM_CTLCOLORSTATIC
// answer sets; without the theme it takes that colour, as in the classic look.
#pragma once

#include "win/win_types.h"

typedef HANDLE HTHEME;

// Sets the theme a window is drawn with: empty names ("", "") take its theme away, null
// names give it back. E_INVALIDARG for a window that does not exist.
HRESULT SetWindowTheme(HWND hwnd, LPCWSTR pszSubAppName, LPCWSTR pszSubIdList);
// The theme a window is drawn with; null when it has none (or is no window).
HTHEME GetWindowTheme(HWND hwnd);
