#include "core/file_lock.h"

#include "ed/command_line.h"
#include "win/win_error.h"
#include "win/win_files.h"
#include "win/win_process.h"
#include "win/win_time.h"

namespace {

constexpr DWORD Retry_Ms = 5;

}  // namespace

CString File_Lock::Lock_Path_Of(const CString& path) { return path + L".lock"; }

File_Lock::File_Lock(const CString& path)
{
    const CString lock_path = Lock_Path_Of(path);
    const ULONGLONG start = GetTickCount64();
    bool told = false;
    for (;;) {
        m_Handle = CreateFileW(lock_path.GetString(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                               FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (m_Handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION)
            return;
        if (!told && GetTickCount64() - start >= Wait_Notice_After_Ms) {
            zcutPrintf(L"\n文件 < %s > 正由另一个会话使用，等待其完成……", path.GetString());
            told = true;
        }
        Sleep(Retry_Ms);
    }
}

File_Lock::~File_Lock()
{
    if (Held())
        CloseHandle(m_Handle);
}
