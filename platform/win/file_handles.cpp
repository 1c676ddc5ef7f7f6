// CreateFileW: a host file descriptor for each handle, its sharing kept by the host's own
// file locks (flock), which a process's end releases however it ends.
#include "win/file_handles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <system_error>

#include "win/disk_change.h"
#include "win/machine.h"
#include "win/win_error.h"
#include "win/win_files.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

struct File_Handle {
    int fd = -1;
    fs::path host;
    bool delete_on_close = false;
};

std::mutex g_files_mutex;
std::set<File_Handle*> g_files;

// A file that another handle deletes as this one opens it: the open is made again, a few times.
constexpr int Open_Attempts = 100;

// True when the path still names the file open at the descriptor.
bool Path_Names(const fs::path& host, int fd) {
    struct stat opened {}, named {};
    return fstat(fd, &opened) == 0 && stat(host.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

DWORD Error_Of_Open(int error, const fs::path& host) {
    switch (error) {
        case ENOENT: {
            std::error_code ec;
            return fs::is_directory(host.parent_path(), ec) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
        }
        case EEXIST: return ERROR_FILE_EXISTS;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        case EMFILE:
        case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
        case ENOSPC: return ERROR_DISK_FULL;
        default: return ERROR_ACCESS_DENIED;
    }
}

HANDLE Fail_Open(DWORD code) {
    SetLastError(code);
    return INVALID_HANDLE_VALUE;
}

}  // namespace

bool Close_File_Handle(HANDLE handle) {
    File_Handle* file = static_cast<File_Handle*>(handle);
    {
        std::lock_guard lock(g_files_mutex);
        if (!g_files.erase(file)) return false;
    }
    // Deleted while still held, so that no other handle takes the file on its way out.
    if (file->delete_on_close && Path_Names(file->host, file->fd)) {
        Own_Entry_Change own({file->host});
        ::unlink(file->host.c_str());
        Machine::instance().forget_attributes(fs::absolute(file->host).lexically_normal());
    }
    ::close(file->fd);
    delete file;
    return true;
}

}  // namespace platform

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, LPVOID, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE) {
    using platform::Fail_Open;
    const fs::path host = lpFileName && *lpFileName ? platform::To_Host_Path(lpFileName) : fs::path();
    if (host.empty()) return Fail_Open(ERROR_PATH_NOT_FOUND);
    const DWORD disposition = dwCreationDisposition;
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING ||
        (disposition == TRUNCATE_EXISTING && !(dwDesiredAccess & GENERIC_WRITE)))
        return Fail_Open(ERROR_INVALID_PARAMETER);
    const bool creates = disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    const bool truncates = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    const bool delete_on_close = (dwFlagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0;
    const bool changes = (dwDesiredAccess & GENERIC_WRITE) || truncates || delete_on_close;
    const int flags = O_CLOEXEC | ((dwDesiredAccess & GENERIC_WRITE) ? ((dwDesiredAccess & GENERIC_READ) ? O_RDWR : O_WRONLY)
                                                                 : O_RDONLY);
    for (int attempt = 0; attempt < platform::Open_Attempts; ++attempt) {
        std::error_code ec;
        const bool existed = fs::exists(host, ec);
        if ((changes || (creates && !existed)) && !platform::Can_Write(host)) return Fail_Open(ERROR_ACCESS_DENIED);
        if (existed && disposition == CREATE_NEW) return Fail_Open(ERROR_FILE_EXISTS);
        // A file this call makes is made by an exclusive create, so that it knows it made it.
        const bool making = creates && !existed;
        int fd = -1;
        if (making) {
            platform::Own_Entry_Change own({host});
            fd = ::open(host.c_str(), flags | O_CREAT | O_EXCL, 0666);
        } else {
            fd = ::open(host.c_str(), flags);
        }
        if (fd < 0) {
            // Made or deleted by another meanwhile: looked at again.
            if ((making && errno == EEXIST && disposition != CREATE_NEW) || (!making && errno == ENOENT && creates))
                continue;
            return Fail_Open(platform::Error_Of_Open(errno, host));
        }
        struct stat opened {};
        if (fstat(fd, &opened) != 0 || S_ISDIR(opened.st_mode)) {
            ::close(fd);
            return Fail_Open(ERROR_ACCESS_DENIED);
        }
        if (::flock(fd, (dwShareMode == 0 ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return Fail_Open(error == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : ERROR_ACCESS_DENIED);
        }
        // Deleted (or replaced) by the handle that held it as this one opened it.
        if (!platform::Path_Names(host, fd)) {
            ::close(fd);
            continue;
        }
        if (truncates && !making && ::ftruncate(fd, 0) != 0) {
            const int error = errno;
            ::close(fd);
            return Fail_Open(platform::Error_Of_Open(error, host));
        }
        auto* file = new platform::File_Handle{fd, host, delete_on_close};
        {
            std::lock_guard lock(platform::g_files_mutex);
            platform::g_files.insert(file);
        }
        SetLastError(!making && creates ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
        return file;
    }
    return Fail_Open(ERROR_SHARING_VIOLATION);
}
