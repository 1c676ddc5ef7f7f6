#include "core/fresh_output.h"

#include <cstdio>

#include "core/file_operations.h"
#include "core/host_adapter.h"
#include "core/last_error.h"
#include "win/win_files.h"
#include "win/win_process.h"

CString Fresh_Output_Path(const CString& target) { return Path_With_Name_Mark(target, L".~new"); }

Fresh_Output::Fresh_Output(const CString& target) : m_Target(target), m_Path(Fresh_Output_Path(target))
{
    Delete_File(m_Path);
    if (m_Path.IsEmpty())
        return;
    m_Claim = Temp_Name_Beside(m_Path.GetString(), GetCurrentProcessId(), 0).c_str();
    if (FILE* claim = _wfopen(m_Claim.GetString(), L"wb"))
        std::fclose(claim);
    else
        m_Claim.Empty();  // a folder that takes no file takes no fresh file either
}

Fresh_Output::~Fresh_Output()
{
    // The last error still tells why the output failed.
    Last_Error_Kept why;
    if (Written())
        Delete_File(m_Path);
    if (!m_Claim.IsEmpty())
        DeleteFileW(m_Claim.GetString());
}

bool Fresh_Output::Written() const { return Path_Kind(m_Path) == 1; }

bool Fresh_Output::Replace_Target()
{
    if (!Written())
        return false;
    Clear_File_Attributes(m_Target);
    return MoveFileExW(m_Path.GetString(), m_Target.GetString(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}
