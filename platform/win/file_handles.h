// The handles CreateFileW gives, closed by CloseHandle.
#pragma once

#include "win/win_types.h"

namespace platform {

// Closes the handle when CreateFileW gave it (deleting its file when it was opened so);
// false, with nothing done, for any other handle.
bool Close_File_Handle(HANDLE handle);

}  // namespace platform
