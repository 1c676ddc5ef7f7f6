// CString and CStringA as arguments of the host's printf-style calls (zcutPrintf): they
// pass their text, as Format does.
#pragma once

#include "db/not_in_host_sdk.h"
#include "mfc/afxstr.h"

NOT_IN_HOST_SDK inline const wchar_t* Zc_Vararg(const CStringT<wchar_t>& value) { return value.GetString(); }
NOT_IN_HOST_SDK inline const char* Zc_Vararg(const CStringT<char>& value) { return value.GetString(); }
