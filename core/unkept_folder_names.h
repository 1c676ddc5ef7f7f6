// Folders the settings file cannot keep by name: it is written in the system ANSI code page,
// where a character the code page lacks is stored as '?', a character no folder name may
// hold. Such a folder serves the session that picked it; a later one never takes the stored
// name for a folder.
#pragma once

#include "mfc/afxstr.h"

// A folder the user just picked: when its name does not fit the code page, the command line
// says that it is used now but cannot be kept for the next session.
void Tell_Folder_Not_Kept(const CString& folder);
// True when the stored folder name lost characters to the code page: it holds '?' or '*',
// which no folder name holds.
bool Lost_To_Code_Page(const CString& folder);
// The title-block library folder as the settings file gave it: a name that lost characters
// becomes the default folder, and the command line says so.
void Replace_Lost_Library_Folder(CString& folder, const CString& default_folder);
