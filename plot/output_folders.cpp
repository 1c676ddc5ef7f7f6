/*
 * Decides where a plot run writes and what each file is called. Get_Output_Folder maps the folder
 * mode onto the drawing's folder, a type sub-folder or the custom folder, falling back to the base
 * folder and rewriting the custom folder when that one is absent. Prepare_Batch_Folder picks that
 * folder, or the temporary folder when PDF files are to be merged. Batch_Sheet_Path and
 * Paper_Plt_Path then build per-sheet paths inside it.
 */
#include "plot/output_folders.h"

#include "core/file_operations.h"
#include "core/name_lookups.h"
#include "core/plot_config.h"
#include "core/plot_option.h"
#include "core/sysvar_helpers.h"
#include "core/temp_folder.h"
#include "core/unkept_folder_names.h"
#include "ed/command_line.h"
#include "ed/docman.h"
#include "win/win_files.h"

namespace {

// Both tables are indexed by output type: seven sub-folders (0 to 6) but six extensions (0 to 5),
// so type 6 gets a sub-folder and an empty extension.
const wchar_t* const Type_Sub_Folders[] = {L"\\PDF", L"\\DWF", L"\\JPG", L"\\PNG", L"\\PLT", L"\\SVG", L"\\DWG"};
const wchar_t* const Type_Extensions[] = {L".pdf", L".dwf", L".jpg", L".png", L".plt", L".svg"};

bool File_Search_Finds(const CString& path)
{
    WIN32_FIND_DATAW data;
    // Any match, file or folder, counts; the search handle is closed at once because only
    // existence matters.
    HANDLE search = FindFirstFileW(path.GetString(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

// The custom folder of a run is not there: the run takes the base folder, and says so.
void Tell_Folder_Replaced(const CString& custom_folder, const CString& base)
{
    CString named = custom_folder;
    // Trim works on a copy, so a blank custom folder is replaced silently while the caller's text
    // stays untouched.
    if (named.Trim().IsEmpty())
        return;
    if (Lost_To_Code_Page(custom_folder))
        zcutPrintf(L"\n输出文件夹 < %s > 的名称中有系统代码页无法表示的字符，设置中只存下了“?”，无法找回该文件夹；"
                   L"本次改用图形所在的文件夹 < %s >。",
                   custom_folder.GetString(), base.GetString());
    else
        zcutPrintf(L"\n输出文件夹 < %s > 不存在，本次改用图形所在的文件夹 < %s >。", custom_folder.GetString(),
                   base.GetString());
}

}  // namespace

CString Get_Drawing_Folder()
{
    CString file_name;
    if (ZcApDocument* document = zcDocManager->curDocument())
        file_name = document->fileName();
    // For example "D:\\work\\a.dwg" gives "D:\\work"; a name without a backslash, as an unsaved
    // drawing may have, falls to the profile folder.
    const int slash = file_name.ReverseFind(L'\\');
    if (slash >= 0)
        return file_name.Left(slash);
    wchar_t profile[260] = {};
    GetEnvironmentVariableW(L"USERPROFILE", profile, 260);
    // This terminates the buffer even when the value was cut off. When USERPROFILE is unset the
    // buffer stays zeroed and the result is empty.
    profile[259] = 0;
    return CString(profile);
}

CString Get_Output_Folder(int folder_mode, int output_type, CString& custom_folder, const CString& base_folder)
{
    const CString base = base_folder.IsEmpty() ? Get_Drawing_Folder() : base_folder;
    if (folder_mode == 0)
        return base;
    // Any mode other than 0 and 1 is handled as the custom folder, not only mode 2.
    if (folder_mode == 1) {
        if (output_type < 0 || output_type > 6)
            return base;
        // Output type 0 gives base + "\\PDF".
        return base + Type_Sub_Folders[output_type];
    }
    // A name the code page garbled holds '?', which the search would take for a pattern.
    if (!Lost_To_Code_Page(custom_folder) && File_Search_Finds(custom_folder))
        return custom_folder;
    Tell_Folder_Replaced(custom_folder, base);
    // The caller's custom folder, option.Folder in Prepare_Batch_Folder, is overwritten, so it
    // holds the base folder from then on.
    custom_folder = base;
    return custom_folder;
}

void Restore_FileDia()
{
    Set_Var_Int(L"FILEDIA", 1);
}

CString Output_Extension(int output_type)
{
    if (output_type < 0 || output_type > 5)
        return CString();
    return Type_Extensions[output_type];
}

bool Merging_Pdf(const Plot_Option& option)
{
    return option.Output_Type == 0 && g_Plot_Config.Merge_Pdf != 0;
}

CString Prepare_Batch_Folder(Plot_Option& option)
{
    CString folder;
    if (Merging_Pdf(option)) {
        folder = Get_Temp_Folder();
        CreateDirectoryW(folder.GetString(), nullptr);
        // The folder is emptied so that numbered files from an earlier run are not merged with
        // this run's.
        Delete_Folder_Files(folder);
        return folder;
    }
    folder = Get_Output_Folder(option.Folder_Mode, option.Output_Type, option.Folder, CString());
    // The result is ignored; a folder that already exists is fine, and only the last level can be
    // created.
    CreateDirectoryW(folder.GetString(), nullptr);
    return folder;
}

CString Batch_Sheet_Path(const Plot_Option& option, const CString& folder, const CString& output_name, int position)
{
    CString path;
    // When merging, position 3 gives folder\\3 plus ".pdf", the numbered name the merge looks for.
    if (Merging_Pdf(option))
        path.Format(L"%s\\%d", folder.GetString(), position);
    else
        path = folder + L"\\" + output_name;
    path += Output_Extension(option.Output_Type);
    return path;
}

CString Paper_Plt_Path(const Plot_Option& option, int job, int jobs)
{
    CString path;
    if (option.Plt_Output != 1)
        return path;
    // A single job has no suffix; job 2 of 3 with title "A" gives "A_2.plt". Here `job` counts
    // from 1.
    if (jobs == 1)
        path.Format(L"%s\\%s.plt", option.Plt_Folder.GetString(), Get_Dwg_Title().GetString());
    else
        path.Format(L"%s\\%s_%d.plt", option.Plt_Folder.GetString(), Get_Dwg_Title().GetString(), job);
    return path;
}
