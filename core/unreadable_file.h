// A settings, list or library file that is there but cannot be read whole is kept aside
// before anything replaces it, and the command line says so.
#pragma once

#include "mfc/afxstr.h"

// Moves the file to the first free name of "<path>.bad", "<path>.2.bad", "<path>.3.bad",
// ... (an older kept file is never replaced) and prints on the command line that the
// file could not be read, with the name it is kept under.
void Set_Aside_Unreadable_File(const CString& path);

// Copies the file to the first free name of the same row and returns that name; when a
// kept file of the row holds the same bytes already, its name instead. Empty when no copy
// could be made.
CString Keep_Copy_Of_File(const CString& path);

// Whether the topic (a word of the caller's) was told of the file, as it is now, in this
// session already; notes that it is told now.
bool Told_Of_File_Before(const CString& path, const wchar_t* topic);

// Prints that the file of the kind (e.g. "签名库文件") is cut short or damaged and how many
// of its items (e.g. "个签名") were read whole, once a session for the file as it is (read
// again unchanged, it is not told again). With keep_copy a copy is kept (Keep_Copy_Of_File)
// and its name printed too; true when one is kept.
bool Report_Damaged_File(const CString& path, const wchar_t* kind, int items_read, const wchar_t* items,
                         bool keep_copy);

// Prints that the file of the kind was written by a newer version of the program, whose
// additions this one may not know, and that it stays as it is unless it is changed here;
// once a session for the file as it is.
void Report_Newer_File(const CString& path, const wchar_t* kind);

// Before a file of the kind that a newer version of the program wrote is written over with
// what this one knows of it: keeps a copy (Keep_Copy_Of_File) and prints its name. False,
// printed too, when no copy could be kept: the file must then stay as it is.
bool Keep_Newer_File_Before_Writing(const CString& path, const wchar_t* kind);
