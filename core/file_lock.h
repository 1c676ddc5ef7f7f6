// A lock that sessions of this and other processes take around reading a shared file,
// changing it and writing it back, so that no writer loses what another wrote in between:
// the file "<path>.lock" beside it, made by an exclusive create and removed when released.
#pragma once

#include "mfc/afxstr.h"

class File_Lock {
public:
    // A holder reads, merges and writes a library in well under a second: a lock that stays
    // the same this long was left by a session that ended while it held it.
    static constexpr unsigned Stale_After_Ms = 10000;

    // Waits until the lock is free and takes it. A lock that stays the same for stale_after_ms
    // of waiting is taken over; when the lock cannot be made at all (a denied folder), the
    // work goes on without it.
    explicit File_Lock(const CString& path, unsigned stale_after_ms = Stale_After_Ms);
    ~File_Lock();
    File_Lock(const File_Lock&) = delete;
    File_Lock& operator=(const File_Lock&) = delete;

    bool Held() const { return m_Held; }
    // The lock's file for the file at the path.
    static CString Lock_Path_Of(const CString& path);

private:
    CString m_Lock_Path;
    bool m_Held = false;
};
