// Merging the numbered PDF files of a batch into the merge target g_Merged_Pdf_Path:
// by the companion command "K_PDF_Merge", else by the fallback program "Jexa2.exe".
#pragma once

#include "mfc/afxcoll.h"
#include "mfc/afxstr.h"

// Full path of the merge target, set by the result windows when a run starts.
extern CString g_Merged_Pdf_Path;

// The titles of the sheets of a list kind (1 the generic list, 2 the title-block
// list), one per sheet in plot order, plotted or not. Replaceable for tests.
extern void (*g_Merge_List_Titles)(int kind, CStringArray& titles);

// Merges "<folder>\\1.pdf" .. "<folder>\\n.pdf" into a file beside the target, which then
// replaces the target; true when it did (the target then opened once when Open_Merged_Pdf
// is on). Otherwise the merge error is shown, naming the target and why, and an earlier
// target stays as it was.
bool Merge_Pdfs(int kind, const CString& folder);
// Where the sheets a run wrote are merged while others of its sheets failed, so that the
// merge target keeps every sheet of the last whole run: "<name>（部分）<ext>" beside the
// target; empty for an empty target.
CString Partial_Merge_Path(const CString& target);
// What became of the sheets a run wrote while others failed.
enum class Partial_Merge { Nothing, Written, Failed };
// Merges the numbered files there are into Partial_Merge_Path(g_Merged_Pdf_Path), as
// Merge_Pdfs does but not opened; the merge target stays as it was. Nothing when there was
// nothing to merge; Failed when the merge failed, which it said, the thread's last error
// telling why.
Partial_Merge Merge_Written_Pdfs(int kind, const CString& folder);
// 1 done, 0 failed (no fallback), -1 the fallback is to be used.
int Merge_Pdfs_By_Companion(int kind, const CString& folder);
// The XRecord "Merge_Infor" for n files; true when written.
bool Write_Merge_Infor(int kind, int n, const CString& folder);
// Writes "plot2.tm", copies it to "plot3.tm" and runs the fallback program; false when the
// list could not be written (which it said), so that the program was not started. Once the
// merge is over, the lists name the merge's target, not the file the program wrote beside it.
bool Merge_Pdfs_Fallback(int kind, const CString& folder);
// Runs "Jexa2.exe" from the plug-in folder; true when the target exists afterwards.
bool Run_Fallback_Merger();
// Starts the program through the shell in the folder and waits for it to end (a
// program that is not there is neither started nor waited for); true when
// `file_to_test` exists afterwards.
bool Run_And_Wait(const CString& program, const CString& folder, const CString& file_to_test);
