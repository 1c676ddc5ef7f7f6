/*
 * Decides whether the working copy may go back over its file, from whether it was read whole,
 * whether a newer program wrote it, and whether it was edited.
 */
#include "core/write_back_guard.h"

#include "core/unreadable_file.h"
#include "ed/command_line.h"

bool Write_Back_Guard::May_Write(const CString& path) const
{
    if (m_Whole && !m_Newer)
        return true;
    if (!m_Edited) {
        if (m_Whole)
            zcutPrintf(L"\n%s < %s > 由较新版本的程序写入且未作修改，原文件保持不变。", m_Kind, path.GetString());
        else
            zcutPrintf(L"\n%s < %s > 未完整读入且未作修改，原文件保持不变。", m_Kind, path.GetString());
        return false;
    }
    // A partly read file is written over only once Keep_Copy_Of_File gives back a non-empty path.
    if (m_Whole || !Keep_Copy_Of_File(path).IsEmpty())
        return true;
    zcutPrintf(L"\n%s < %s > 无法另存，修改未写入。", m_Kind, path.GetString());
    return false;
}
