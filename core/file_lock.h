// A lock that sessions of this and other processes take around reading a shared file,
// changing it and writing it back, so that no writer loses what another wrote in between:
// the file "<path>.lock" beside it, held open by its holder alone. The system lets it go
// when the holder's process ends, however it ends; it is deleted when released.
#pragma once

#include "mfc/afxstr.h"
#include "win/win_types.h"

class File_Lock {
public:
    // A wait this long is told on the command line.
    static constexpr unsigned Wait_Notice_After_Ms = 2000;

    // Waits for as long as another holder has the lock, telling a long wait on the command
    // line, and takes it. A lock left by a process that ended is taken at once. When the lock
    // cannot be made at all (a denied folder), the work goes on without it.
    explicit File_Lock(const CString& path);
    ~File_Lock();
    File_Lock(const File_Lock&) = delete;
    File_Lock& operator=(const File_Lock&) = delete;

    bool Held() const { return m_Handle != INVALID_HANDLE_VALUE; }
    // The lock's file for the file at the path.
    static CString Lock_Path_Of(const CString& path);

private:
    HANDLE m_Handle = INVALID_HANDLE_VALUE;
};
