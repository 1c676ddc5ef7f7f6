#include "core/unkept_folder_names.h"

#include "core/text_tokens.h"
#include "ed/command_line.h"

void Tell_Folder_Not_Kept(const CString& folder)
{
    if (!Fits_Ansi_Code_Page(folder))
        zcutPrintf(L"\n文件夹 < %s > 的名称中有系统代码页无法表示的字符：本次使用该文件夹，但无法保存到设置中供下次使用。",
                   folder.GetString());
}

bool Lost_To_Code_Page(const CString& folder) { return folder.FindOneOf(L"?*") >= 0; }

void Replace_Lost_Library_Folder(CString& folder, const CString& default_folder)
{
    if (!Lost_To_Code_Page(folder))
        return;
    zcutPrintf(L"\n图框库文件夹 < %s > 的名称中有系统代码页无法表示的字符，设置中只存下了“?”，无法找回该文件夹；"
               L"改用默认的图框库文件夹 < %s >。",
               folder.GetString(), default_folder.GetString());
    folder = default_folder;
}
