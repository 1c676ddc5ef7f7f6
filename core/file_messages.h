// The two file messages every subsystem shares, owned by the host's main window.
#pragma once

#include "mfc/afxstr.h"
#include "win/win_types.h"

// "文件 < path > 写入操作有误!" ... (caption "Korvel"); when the thread's last error says the
// disk is full, "文件 < path > 写入操作有误：磁盘已满!" and what to do about it.
void Show_Write_Failure(const CString& path);
// The same failure on the command line, its first line only: where no one can answer a
// message box (the module's unload), or a box told it already.
void Print_Write_Failure(const CString& path);
// The write failures of one file as the user was told of them: once in a box; the same cause
// again only on the command line, and at the module's unload not at all, until a write of the
// file succeeds.
class Write_Failure_Note {
public:
    // Tells that the file was not written, for the cause `error` (a last-error code).
    void Tell(const CString& path, DWORD error);
    // Where no one can answer a box (the module's unload): on the command line, unless this
    // cause was told already.
    void Print_Unless_Told(const CString& path, DWORD error) const;
    // The file was written: a later failure is told anew.
    void Written() { m_Told = 0; }

private:
    DWORD m_Told = 0;
};

// "文件 < path > 缺失!" ... (caption "文件缺失报错").
void Show_File_Missing(const CString& path);
