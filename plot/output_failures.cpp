/*
 * Turns system error codes into the reasons shown to the user, and collects the sheets of a run
 * that failed together with whether each one's earlier output file stays. Add notes a failure.
 * Written notes a file that another sheet of the run produced, which Earlier_Kept then uses to
 * withdraw the "kept" claim. Message builds the warning text from all of this, and Show displays
 * it only when something failed.
 */
#include "plot/output_failures.h"

#include "core/file_operations.h"
#include "core/plot_option.h"
#include "ed/host_window.h"
#include "sheets/plotter_files.h"
#include "win/win_error.h"
#include "win/windows.h"

namespace {

// More lines than this are summed up in one.
constexpr int Listed_Sheets = 20;

}  // namespace

// Codes without a case of their own, ERROR_WRITE_FAULT among them, all get the default text, so
// two reasons compare equal exactly when neither code is listed or both share a case.
CString Write_Failure_Reason(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL: return L"磁盘空间不足";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return L"没有写入权限";
    case ERROR_PATH_NOT_FOUND: return L"输出文件夹不存在";
    case ERROR_SHARING_VIOLATION: return L"文件可能处于打开状态，无法覆盖";
    case ERROR_FILENAME_EXCED_RANGE: return L"文件名过长";
    default: return L"文件未能完整写出";
    }
}

// ERROR_PATH_NOT_FOUND has a reason above but is not counted here, while ERROR_WRITE_FAULT is
// counted but has only the default reason.
bool Is_Write_Failure(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_WRITE_FAULT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_FILENAME_EXCED_RANGE: return true;
    default: return false;
    }
}

CString Plot_Failure_Reason(DWORD error)
{
    const CString own = Write_Failure_Reason(error);
    const Unwritten_Device_File unwritten =
        g_Cur_Plot_Option != nullptr ? Last_Unwritten_Device_File(g_Cur_Plot_Option->Output_Type) : Unwritten_Device_File();
    // An error that names a cause of the sheet's own file (a full disk, a denied folder...) is that cause.
    const bool own_cause = own != Write_Failure_Reason(ERROR_WRITE_FAULT);
    // For example, ERROR_DISK_FULL is the sheet's own cause and is returned as it is. An unlisted
    // code such as 0 falls through to the device file whenever one is recorded.
    if (unwritten.Path.IsEmpty() || own_cause)
        return own;
    CString reason;
    reason.Format(L"未能写出打印设备文件 < %s >", unwritten.Path.GetString());
    // The cause of the unwritten device file is added in brackets only for codes Is_Write_Failure
    // accepts, so ERROR_PATH_NOT_FOUND adds nothing.
    if (Is_Write_Failure(unwritten.Error))
        reason += L"（" + Write_Failure_Reason(unwritten.Error) + L"）";
    return reason;
}

void Output_Failures::Add(const CString& sheet, DWORD error)
{
    // The output path stays empty, so Earlier_Kept returns the constructor's choice without
    // consulting m_Written.
    m_Sheets.push_back({sheet, Write_Failure_Reason(error), m_Earlier == Earlier_Outputs::Kept, CString()});
}

void Output_Failures::Add(const CString& sheet, const CString& reason, const CString& output)
{
    // Whether the file is there is judged once, when the failure is noted: Path_Kind must give 1
    // for it.
    m_Sheets.push_back({sheet, reason, !output.IsEmpty() && Path_Kind(output) == 1, output});
}

void Output_Failures::Written(const CString& output) { m_Written.push_back(output); }

bool Output_Failures::Earlier_Kept(const Failed& failed) const
{
    // A sheet not marked as kept, or one with no output path, keeps its stored flag unchanged.
    if (!failed.earlier_kept || failed.output.IsEmpty())
        return failed.earlier_kept;
    // Names the file system takes for one: its case table, not only ASCII's.
    for (const CString& written : m_Written)
        if (CompareStringOrdinal(written.GetString(), -1, failed.output.GetString(), -1, TRUE) == CSTR_EQUAL)
            return false;
    return true;
}

CString Output_Failures::Message(int total, const CString& note) const
{
    CString text;
    // When the failures reach the run's total, the "all failed" wording is used.
    if (Count() >= total)
        text.Format(L"全部 %d 张图纸均未能输出 !\n\n", Count());
    else
        text.Format(L"共 %d 张图纸，其中以下 %d 张未能输出 !\n\n", total, Count());
    // The listing stops at Listed_Sheets: 23 failures list 20 sheets and then one line for the
    // other 3.
    for (int i = 0; i < Count() && i < Listed_Sheets; ++i) {
        CString line;
        line.Format(L"%s ：%s\n", m_Sheets[static_cast<size_t>(i)].sheet.GetString(),
                    m_Sheets[static_cast<size_t>(i)].reason.GetString());
        text += line;
    }
    if (Count() > Listed_Sheets) {
        CString more;
        more.Format(L"……另有 %d 张\n", Count() - Listed_Sheets);
        text += more;
    }
    int kept = 0;
    for (const Failed& failed : m_Sheets)
        kept += Earlier_Kept(failed) ? 1 : 0;
    if (kept == Count()) {
        text += L"\n这些图纸原有的输出文件保持不变 !";
    } else if (kept > 0) {
        CString line;
        line.Format(L"\n其中 %d 张图纸原有的输出文件保持不变 !", kept);
        text += line;
    } else {
        // With no kept files the trailing newlines go, so the text or the note's paragraph does
        // not follow blank lines.
        text.TrimRight(L'\n');
    }
    if (!note.IsEmpty())
        text += L"\n\n" + note;
    return text;
}

void Output_Failures::Show(int total, const CString& note) const
{
    if (Empty())
        return;
    MessageBoxW(adsw_zcadMainWnd(), Message(total, note).GetString(), L"Korvel打印", MB_OK | MB_ICONWARNING);
}
