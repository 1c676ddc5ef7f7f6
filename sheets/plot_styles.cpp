/*
 * Keeps the plug-in's three plot-style tables present and lets the user edit them.
 * Install_Ctb_Files splits the plot-style folder list and looks for each table name in every
 * non-empty folder. It copies each table found nowhere from its numbered template into the last
 * non-empty folder it visited, and keeps the first disk-full failure in a file-scope string.
 * Show_No_Style_Tables reports that string, so it reflects only the most recent install.
 * Edit_Plot_Style finds a table by name over the same folders, runs the host's editor on it and
 * waits, then refills a combo box from a fresh Plot_Set when the list has grown.
 */
#include "sheets/plot_styles.h"

#include "core/doc_lock.h"
#include "core/file_messages.h"
#include "core/file_operations.h"
#include "core/last_error.h"
#include "core/plot_config.h"
#include "core/program_folders.h"
#include "core/string_helpers.h"
#include "ed/host_window.h"
#include "mfc/afxwin.h"
#include "sheets/plot_set.h"
#include "sheets/plotter_files.h"
#include "win/windows.h"

namespace {

// Index t names table number t + 1, which selects both the template number in Copy_Ctb_Template
// and the mark in Table_Mark, so these three orders must match.
const wchar_t* const Table_Names[3] = {L"黑白.ctb", L"彩色.ctb", L"蓝白.ctb"};

// The first table the last install could not copy for a full disk; empty when none.
CString g_Table_Not_Copied_Disk_Full;

// Takes the table number 1..3, not an index: 2 gives marks[1], the address of Ctb_Mark_2.
int* Table_Mark(int table)
{
    int* const marks[3] = {&g_Plot_Config.Ctb_Mark_1, &g_Plot_Config.Ctb_Mark_2, &g_Plot_Config.Ctb_Mark_3};
    return marks[table - 1];
}

// The first existing path folder + "\\" + name over the plot-style folders; empty when none.
CString Find_Style_Table(const CString& name)
{
    CStringArray folders;
    Split_Folder_List(g_Plot_Style_Folder, folders);
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
        const CString path = folders[i] + L"\\" + name;
        // Folders are tried in list order, so a copy in an earlier folder wins. Skipping empty
        // entries keeps a list ending in ";" from probing "\\name" at the drive root.
        if (!folders[i].IsEmpty() && Path_Kind(path) == 1)
            return path;
    }
    return CString();
}

// Starts the host's plot-style editor on the table and waits until it ends.
void Run_Style_Editor(CWnd* owner, const CString& table_path)
{
    const CString program = g_Host_Folder + L"\\ZwPStyleEdit.exe";
    // The table path is quoted so that a path containing spaces reaches the editor as one
    // argument.
    const CString parameters = L"\"" + table_path + L"\"";
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // SEE_MASK_NOCLOSEPROCESS makes ShellExecuteExW return the process handle needed for the wait.
    // When the start fails or yields no process, the handle stays null and the function returns at
    // once.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    info.lpVerb = L"open";
    info.lpFile = program.GetString();
    info.lpParameters = parameters.GetString();
    info.lpDirectory = g_Host_Folder.GetString();
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&info);
    if (info.hProcess == nullptr)
        return;
    // Blocking here means Edit_Plot_Style reads the table list only after the editor has closed.
    // This code owns the handle and closes it.
    WaitForSingleObject(info.hProcess, INFINITE);
    CloseHandle(info.hProcess);
}

}  // namespace

bool Install_Ctb_Files()
{
    CStringArray folders;
    Split_Folder_List(g_Plot_Style_Folder, folders);
    bool found[3] = {false, false, false};
    CString destination;
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
        // An empty entry (a list ending in ";") names no folder to install into.
        if (folders[i].IsEmpty())
            continue;
        destination = folders[i];
        // Each folder is created if missing, and a creation failure is ignored. The loop stops
        // early once all three tables have been seen, possibly spread across several folders.
        SHCreateDirectoryExW(nullptr, destination.GetString(), nullptr);
        for (int t = 0; t < 3; ++t)
            if (Path_Kind(destination + L"\\" + Table_Names[t]) == 1)
                found[t] = true;
        if (found[0] && found[1] && found[2])
            break;
    }
    // Cleared on every call, so Show_No_Style_Tables only ever reports this install's failure.
    g_Table_Not_Copied_Disk_Full.Empty();
    // destination is the last non-empty folder visited. It is empty only when every entry was
    // empty.
    if (destination.IsEmpty())
        return false;
    bool installed = true;
    for (int t = 0; t < 3; ++t) {
        if (found[t])
            continue;
        const CString table = destination + L"\\" + Table_Names[t];
        // Only tables found in no folder are copied. GetLastError is read right after the copy so
        // that it describes that copy.
        if (Copy_Ctb_Template(table, t + 1)) {
            *Table_Mark(t + 1) = 6;
            continue;
        }
        installed = false;
        // Only the first disk-full table is kept; other failure reasons leave it unchanged.
        if (GetLastError() == ERROR_DISK_FULL && g_Table_Not_Copied_Disk_Full.IsEmpty())
            g_Table_Not_Copied_Disk_Full = table;
    }
    return installed;
}

bool Copy_Ctb_Template(const CString& destination, int table)
{
    CString template_path;
    // Table 2 gives "<app folder>\\ZCAD2.ccc".
    template_path.Format(L"%s\\ZCAD%d.ccc", g_App_Folder.GetString(), table);
    Clear_File_Attributes(template_path);
    // With bFailIfExists TRUE an existing file is left as it is. Success is judged afterwards by
    // Path_Kind, not by CopyFileW's return value.
    CopyFileW(template_path.GetString(), destination.GetString(), TRUE);
    // The copy's error says why the table is missing.
    Last_Error_Kept why;
    return Path_Kind(destination) == 1;
}

void Show_No_Style_Tables()
{
    if (!g_Table_Not_Copied_Disk_Full.IsEmpty()) {
        // A disk-full failure from the last install takes precedence over the generic message. The
        // thread error is set to ERROR_DISK_FULL just before the write-failure message for that
        // table.
        SetLastError(ERROR_DISK_FULL);
        Show_Write_Failure(g_Table_Not_Copied_Disk_Full);
        return;
    }
    MessageBoxW(adsw_zcadMainWnd(), L"CAD打印样式文件夹下无打印样式文件 !", L"错误提醒", MB_OK | MB_ICONINFORMATION);
}

void Edit_Plot_Style(CWnd* owner, const CString& style_name, CComboBox* combo, int& position)
{
    CString name = style_name;
    // Combo entries carry a leading blank (see the refill below), so the name is trimmed before it
    // is matched against files and the list.
    Trim_Left_Blanks(name);
    const CString table_path = Find_Style_Table(name);
    if (table_path.IsEmpty())
        return;
    Run_Style_Editor(owner, table_path);
    if (combo == nullptr)
        return;

    const int shown = combo->GetCount();
    Doc_Lock lock;
    Plot_Set plot_set;
    // The combo holds a default entry plus one entry per table. For example, 4 entries show 3
    // tables, and a refill happens only when Plot_Set lists 4 or more. The document lock is held
    // while Plot_Set is built and while the list is read.
    if (plot_set.Style_List.GetSize() <= shown - 1)
        return;
    combo->ResetContent();
    combo->AddString(L" --默认设置--");
    position = 0;
    for (INT_PTR i = 0; i < plot_set.Style_List.GetSize(); ++i) {
        combo->AddString(L" " + plot_set.Style_List[i]);
        // position takes the list index i of a case-insensitive match. That entry's combo index is
        // i + 1 because of the default entry. With no match, position stays 0.
        if (position == 0 && plot_set.Style_List[i].CompareNoCase(name) == 0)
            position = static_cast<int>(i);
    }
}
