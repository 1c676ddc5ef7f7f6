#include "core/file_lock.h"

#include <cstdio>
#include <cstdint>

#include "win/win_error.h"
#include "win/win_files.h"
#include "win/win_time.h"

namespace {

constexpr DWORD Retry_Ms = 5;

}  // namespace

CString File_Lock::Lock_Path_Of(const CString& path) { return path + L".lock"; }

File_Lock::File_Lock(const CString& path, unsigned stale_after_ms) : m_Lock_Path(Lock_Path_Of(path))
{
    // How long the lock as it is now has been seen, by this process's own clock.
    FILETIME seen{};
    uint64_t seen_since = GetTickCount64();
    for (;;) {
        if (FILE* file = _wfopen(m_Lock_Path.GetString(), L"wbx")) {
            std::fclose(file);
            m_Held = true;
            return;
        }
        // Without a lock there to wait for, none can be made here.
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS)
            return;
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(m_Lock_Path.GetString(), GetFileExInfoStandard, &data))
            continue;  // released meanwhile
        const uint64_t now = GetTickCount64();
        if (CompareFileTime(&data.ftLastWriteTime, &seen) != 0) {
            seen = data.ftLastWriteTime;
            seen_since = now;
        } else if (now - seen_since > stale_after_ms) {
            DeleteFileW(m_Lock_Path.GetString());
            continue;
        }
        Sleep(Retry_Ms);
    }
}

File_Lock::~File_Lock()
{
    if (m_Held)
        DeleteFileW(m_Lock_Path.GetString());
}
