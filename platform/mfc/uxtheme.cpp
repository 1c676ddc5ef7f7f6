#include "mfc/uxtheme.h"

#include "mfc/window_table.h"

namespace {

// The one theme of the stand-in: a handle that only says a window has one.
int g_Theme = 0;

bool Empty(LPCWSTR name) { return name != nullptr && name[0] == L'\0'; }

}  // namespace

HRESULT SetWindowTheme(HWND hwnd, LPCWSTR pszSubAppName, LPCWSTR pszSubIdList)
{
    platform::Window* window = platform::Find_Window(hwnd);
    if (window == nullptr) return E_INVALIDARG;
    window->themed = !(Empty(pszSubAppName) && Empty(pszSubIdList));
    return S_OK;
}

HTHEME GetWindowTheme(HWND hwnd)
{
    const platform::Window* window = platform::Find_Window(hwnd);
    return window != nullptr && window->themed ? static_cast<HTHEME>(&g_Theme) : nullptr;
}
