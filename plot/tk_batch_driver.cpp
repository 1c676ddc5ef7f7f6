#include "plot/tk_batch_driver.h"

#include "core/command_context.h"
#include "core/command_handlers.h"
#include "core/follow_up.h"
#include "core/plot_option.h"
#include "core/sysvar_helpers.h"
#include "plot/batch_plot_driver.h"
#include "plot/batch_run.h"
#include "plot/batch_window.h"
#include "plot/output_failures.h"
#include "plot/output_folders.h"
#include "signstamp/stamp_choice.h"
#include "signstamp/stamp_inserter.h"
#include "titleblock/tk_sheets.h"
#include "win/win_error.h"
#include "win/windows.h"

namespace {

constexpr int TK_List_Kind = 2;

int TK_List_Size() { return g_TK_Sheet_List != nullptr ? static_cast<int>(g_TK_Sheet_List->Sheets.GetSize()) : 0; }

bool Stamps_Wanted(Plot_Option& option) { return option.Output_Type != Output_Plt && option.Stamps_On != 0; }

// The stamp pictures of the run written for the kinds in use (none for PLT).
void Prepare_Stamps(Stamp_Inserter& stamps, Plot_Option& option)
{
    stamps.Remove_Image_Defs();
    if (option.Output_Type == Output_Plt)
        return;
    stamps.Prepare_Folder();
    if (option.Stamps_On == 0)
        return;
    for (int kind = 1; kind <= 4; ++kind)
        if (Stamp_Use_Flag(option, kind) != 0)
            stamps.Write_Picture(kind, Stamp_Name_Of(option, kind));
}

// Why a sheet's stamp could not be placed, in the plug-in's words.
CString Stamp_Failure_Reason(const CString& stamp, DWORD error)
{
    CString reason;
    reason.Format(L"未能放置印章 < %s >", stamp.GetString());
    if (Is_Write_Failure(error))
        reason += L"（" + Write_Failure_Reason(error) + L"）";
    return reason;
}

// Plots the sheet with its own stamps: placed once its layout is current (the random turn
// reseeded first in the run, not in the retry) and erased once it is plotted, so that no
// sheet shows another's stamp, not even through a layout's viewport. A sheet whose stamp
// cannot be placed has failed and is not plotted. On failure `reason` says why.
bool Plot_TK_Sheet(Stamp_Inserter& stamps, Plot_Option& option, const Plot_Drawing2& sheet, const CString& folder,
                   int position, bool reseed, CString& reason)
{
    CString unplaced;
    DWORD stamp_error = ERROR_SUCCESS;
    auto place_stamps = [&] {
        if (!Stamps_Wanted(option))
            return true;
        if (reseed)
            Seed_Stamp_Jitter();
        for (int kind = 1; kind <= 4; ++kind) {
            if (Stamp_Use_Flag(option, kind) == 0)
                continue;
            const CString name = Stamp_Name_Of(option, kind);
            if (!stamps.Insert_Picture(kind, name, sheet.Stamp_Pos[kind - 1], sheet.Plot_Scale, sheet.Angle,
                                       sheet.Space_Id)) {
                stamp_error = GetLastError();
                unplaced = name;
                return false;
            }
        }
        return true;
    };
    const bool done =
        Plot_Batch_Sheet({sheet.Space_Id, sheet.Min_Corner, sheet.Max_Corner, sheet.Width, sheet.Height,
                          sheet.Plot_Scale, sheet.Portrait, sheet.Paper_Name, Join_Line_Breaks(sheet.File_Name)},
                         g_TK_Sheet_List->Papers, folder, position, place_stamps);
    // Erasing may touch the thread's last error, which tells why the plot failed.
    const DWORD error = GetLastError();
    stamps.Erase_Images();
    if (!done)
        reason = unplaced.IsEmpty() ? Plot_Failure_Reason(error) : Stamp_Failure_Reason(unplaced, stamp_error);
    SetLastError(error);
    return done;
}

}  // namespace

bool Plot_BaseFun2(CString& folder, int count)
{
    Plot_Option& option = Option_In_Force();
    folder = Prepare_Batch_Folder(option);
    const bool merging = Merging_Pdf(option);
    File_Dialogs_Off file_dialogs_off;
    const ZcDbObjectId start_space = Current_Space_Id();
    count = count < TK_List_Size() ? count : TK_List_Size();
    // Destroyed before FILEDIA comes back, taking any stamp still placed with it.
    Stamp_Inserter stamps;
    Prepare_Stamps(stamps, option);
    bool any_kind = false;
    for (int kind = 1; kind <= 4; ++kind) any_kind = any_kind || Stamp_Use_Flag(option, kind) != 0;
    if (Stamps_Wanted(option) && any_kind)
        Settle_Image_Frames(option);

    Batch_Progress_Begin(count);
    ZcArray<int> failed;
    for (int i = 0; i < count; ++i) {
        if (Batch_Take_Stop_Request() && User_Stops()) {
            Finish_Batch_Run(TK_List_Kind, folder, start_space, false);
            return false;
        }
        Batch_Progress_Step();
        CString reason;
        if (!Plot_TK_Sheet(stamps, option, *g_TK_Sheet_List->Sheets[i], folder, i, true, reason))
            failed.append(i);
    }

    if (!failed.isEmpty()) {
        Leave_For_Retry(folder, start_space, failed, count);
        Queue_Follow_Up(L"Plot_BaseFun2_Standby");
        return true;
    }
    Finish_Batch_Run(TK_List_Kind, folder, start_space, merging);
    return true;
}

void Run_Plot_Temp2()
{
    Command_Scope scope;
    CString folder;
    const bool finished = Plot_BaseFun2(folder, TK_List_Size());
    Open_Run_Folder(folder, finished);
    Queue_Follow_Up(L"KV_DivezUrez_4");
}

void Run_Plot_BaseFun2_Standby()
{
    Command_Scope scope;
    const int retries = g_Failed_Sheets.length();
    if (retries == 0)
        return;
    Plot_Option& option = Option_In_Force();
    File_Dialogs_Off file_dialogs_off;
    const bool merging = Merging_Pdf(option);
    {
        Stamp_Inserter stamps;
        Prepare_Stamps(stamps, option);
        Output_Failures failures;
        const auto file_of = [](int position) {
            return position < TK_List_Size()
                       ? Batch_Sheet_File(Join_Line_Breaks(g_TK_Sheet_List->Sheets[position]->File_Name),
                                          g_Retry_Folder, position)
                       : CString();
        };
        Note_First_Pass_Files(failures, file_of);
        Batch_Progress_Begin(retries);
        for (int k = 0; k < retries; ++k) {
            Batch_Progress_Step();
            // A position the list no longer holds is skipped; a second failure is not retried.
            const int position = g_Failed_Sheets[k];
            if (position < 0 || position >= TK_List_Size())
                continue;
            const Plot_Drawing2& sheet = *g_TK_Sheet_List->Sheets[position];
            CString reason;
            if (Plot_TK_Sheet(stamps, option, sheet, g_Retry_Folder, position, false, reason))
                failures.Written(file_of(position));
            else
                failures.Add(Join_Line_Breaks(sheet.File_Name), reason, file_of(position));
        }
        Finish_Batch_Retry(TK_List_Kind, merging, failures);
    }
}

// The internal commands of the title-block run.
void Plot_Temp2() { Run_Plot_Temp2(); }
void Plot_BaseFun2_Standby() { Run_Plot_BaseFun2_Standby(); }
