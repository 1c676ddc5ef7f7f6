// The sheets of a run whose output was not written, and why, told to the user in one
// message at the end of the run.
#pragma once

#include <vector>

#include "mfc/afxstr.h"
#include "win/win_types.h"

// Why a file was not written, in the plug-in's words, from a system error code.
CString Write_Failure_Reason(DWORD error);
// The error is one a write or a replace of a file fails with (a full disk, a denied folder...).
bool Is_Write_Failure(DWORD error);
// Why a sheet's plot to a file of the output type in force failed, the plot's error being
// `error`: when the plot's own file does not say why and the last rebuild of the type's
// plotter files could not write one, that file (without it the host has no such device, or
// not the sheet's paper) and why; otherwise Write_Failure_Reason.
CString Plot_Failure_Reason(DWORD error);

// Whether the sheets that failed have earlier output files that stay (files), or none
// (a printer's jobs).
enum class Earlier_Outputs { Kept, None };

class Output_Failures {
public:
    explicit Output_Failures(Earlier_Outputs earlier = Earlier_Outputs::Kept) : m_Earlier(earlier) {}
    // Notes a sheet (its name as the user knows it) and the system error of its failure; its
    // earlier output stays or there is none, as the constructor says.
    void Add(const CString& sheet, DWORD error);
    // Notes a sheet, why it failed, and the file it was to replace: a failed sheet leaves
    // that file as it was, so its earlier output is told as kept only when the file is there
    // and no other sheet of the run wrote it (see Written).
    void Add(const CString& sheet, const CString& reason, const CString& output);
    // Another sheet of the run wrote the file: the file there is that sheet's, not the earlier
    // output of a failed sheet of the same name.
    void Written(const CString& output);
    bool Empty() const { return m_Sheets.empty(); }
    int Count() const { return static_cast<int>(m_Sheets.size()); }
    // One message box listing the failed sheets of the `total` of the run and why; says so
    // when none of them was written. Nothing when none failed.
    void Show(int total, const CString& note = CString()) const;
    // The text of that message; it ends saying which earlier files stay, when any do, then
    // with the note, when there is one, in a paragraph of its own.
    CString Message(int total, const CString& note = CString()) const;

private:
    struct Failed {
        CString sheet;
        CString reason;
        bool earlier_kept;
        CString output;
    };
    bool Earlier_Kept(const Failed& failed) const;

    Earlier_Outputs m_Earlier;
    std::vector<Failed> m_Sheets;
    std::vector<CString> m_Written;
};
