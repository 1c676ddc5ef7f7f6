/*
 * Drives the generic batch plot and the retry that other batches share. Plot_BaseFun1 plots each
 * listed sheet through Plot_Batch_Sheet. When some fail, it stores the folder, starting space,
 * failed positions and sheet count in the g_Retry_* globals and queues "Plot_BaseFun1_Standby"
 * instead of finishing. That command reads those globals and plots each failed position once more.
 * Finish_Batch_Retry then restores the space, merges only when nothing still fails, shows what
 * failed and decides on the folder. Open_Run_Folder and Finish_Batch_Retry both test
 * First_Pass_Wrote, so a run's pass and its retry do not both open the folder.
 */
#include "plot/batch_plot_driver.h"

#include "core/command_context.h"
#include "core/command_handlers.h"
#include "core/doc_lock.h"
#include "core/file_operations.h"
#include "core/follow_up.h"
#include "core/plot_config.h"
#include "core/plot_option.h"
#include "core/program_folders.h"
#include "core/space_helpers.h"
#include "core/string_helpers.h"
#include "core/sysvar_helpers.h"
#include "ed/host_window.h"
#include "plot/batch_run.h"
#include "plot/batch_window.h"
#include "plot/output_failures.h"
#include "plot/output_folders.h"
#include "plot/pdf_merge.h"
#include "plot/plot_sheet.h"
#include "sheets/paper_scale.h"
#include "sheets/paper_table.h"
#include "sheets/plot_set.h"
#include "sheets/plotter_files.h"
#include "sheets/sheet_records.h"
#include "win/win_error.h"
#include "win/win_shell.h"
#include "win/windows.h"

// -1 until a result window's Print sets it; it is passed as is to Select_Style_Sheet for every
// sheet.
int g_Plot_Style_Index = -1;
CString g_Retry_Folder;
ZcDbObjectId g_Retry_Space_Id;
ZcArray<int> g_Failed_Sheets;
int g_Retry_Sheet_Count = 0;

namespace {

bool Plot_Sheet_Of_List(Plot_Drawing1& sheet, const CString& folder, int position)
{
    // The sheet's fields are copied into a Batch_Sheet, and the papers come from g_Sheet_Set's
    // Paper_List.
    return Plot_Batch_Sheet({sheet.Space_Id, sheet.Min_Corner, sheet.Max_Corner, sheet.Width, sheet.Height,
                             sheet.Plot_Scale, sheet.Portrait, sheet.Paper_Name, sheet.Output_Name},
                            g_Sheet_Set->Paper_List, folder, position);
}

}  // namespace

bool Plot_Batch_Sheet(const Batch_Sheet& sheet, const Paper_Array& papers, const CString& folder, int position,
                      const std::function<bool()>& before_plot)
{
    Plot_Option& option = Option_In_Force();
    if (!sheet.space_id.isNull())
        Activate_Layout_Of_Block(sheet.space_id);
    // Read after the activation, so that it reflects the sheet's own space.
    const bool in_layout = Is_Paper_Space();

    bool done = false;
    DWORD error = ERROR_SUCCESS;
    {
        Doc_Lock lock;
        Plot_Set plot_set;
        plot_set.Set_Device(Get_Pc5_File_Name(option.Output_Type));
        plot_set.Set_Media(sheet.paper_name, sheet.portrait);
        plot_set.Select_Style_Sheet(g_Plot_Style_Index);
        plot_set.Set_Window(sheet.min_corner, sheet.max_corner, sheet.plot_scale, false);
        plot_set.Reset_Rotation();
        // Files are numbered from 1: position 0 plots to number 1. Batch_Sheet_File uses the same
        // formula, so the retry names the same files.
        const CString path = Batch_Sheet_Path(option, folder, sheet.output_name, position + 1);
        plot_set.Close_Layout();
        // An empty before_plot lets the plot go ahead; when it returns false, done stays false.
        if (!before_plot || before_plot()) {
            CString offset;
            // An offset text is computed only when g_Host_Year is 2007; otherwise an empty one is
            // passed.
            if (g_Host_Year == 2007)
                offset = Get_Plot_Offset_Text(Find_Paper_By_Name(papers, sheet.paper_name), sheet.width, sheet.height);
            done = Plot_Sheet_To_File(in_layout, path, option.Print_Sign, sheet.portrait, offset, plot_set.Media_Name);
        }
        error = GetLastError();
    }
    // Why it failed outlives the lock and the plot settings.
    SetLastError(error);
    return done;
}

CString Batch_Sheet_File(const CString& output_name, const CString& folder, int position)
{
    return Batch_Sheet_Path(Option_In_Force(), folder, output_name, position + 1);
}

void Finish_Batch_Run(int kind, const CString& folder, ZcDbObjectId start_space, bool merging)
{
    // The progress ends and the window closes before the starting space returns; the merge comes
    // last, with that space current again.
    Batch_Progress_End();
    Batch_Done_Close();
    if (!start_space.isNull())
        Activate_Layout_Of_Block(start_space);
    if (merging)
        Merge_Pdfs(kind, folder);
}

void Open_Output_Folder(const CString& folder, bool merging)
{
    // Whenever the run merges, the folder is not opened, whatever Open_Folder holds.
    if (!merging && g_Plot_Config.Open_Folder != 0)
        ShellExecuteW(adsw_zcadMainWnd(), L"open", folder.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Leave_For_Retry(const CString& folder, ZcDbObjectId start_space, const ZcArray<int>& failed, int count)
{
    g_Retry_Folder = folder;
    g_Retry_Space_Id = start_space;
    g_Failed_Sheets = failed;
    g_Retry_Sheet_Count = count;
}

namespace {

// Whether the first pass wrote a sheet: not every sheet it plotted is left for the retry.
bool First_Pass_Wrote()
{
    // For example, 5 sheets with {1, 3} failed gives 2 < 5, true; all 5 failed gives false. An
    // empty list, with no retry pending, gives true.
    return g_Failed_Sheets.isEmpty() || g_Failed_Sheets.length() < g_Retry_Sheet_Count;
}

// What the message of a merged run whose sheets still fail says of the merge: where the
// sheets written went, or that they could not be merged and why, and that the merged file of
// an earlier run stays when there is one (such a run never replaces it).
CString Merge_Note(int kind)
{
    // Taken before Merge_Written_Pdfs runs, so whatever that call writes does not change it.
    const bool earlier = Path_Kind(g_Merged_Pdf_Path) == 1;
    const CString partial = Partial_Merge_Path(g_Merged_Pdf_Path);
    CString note;
    switch (Merge_Written_Pdfs(kind, g_Retry_Folder)) {
    case Partial_Merge::Written:
        note.Format(L"已输出的图纸另行合并为 < %s > %s!", partial.GetString(), earlier ? L"，原合并文件保持不变 " : L"");
        break;
    case Partial_Merge::Failed: {
        // Read first, before the string work below can change the thread's last error.
        const DWORD error = GetLastError();
        note.Format(L"已输出的图纸未能另行合并为 < %s > ", partial.GetString());
        if (Is_Write_Failure(error))
            note += L"：" + Write_Failure_Reason(error) + L" ";
        note += earlier ? L"!\n原合并文件保持不变 !" : L"!";
        break;
    }
    case Partial_Merge::Nothing:
        if (earlier)
            note = L"原合并文件保持不变 !";
        break;
    }
    return note;
}

}  // namespace

void Open_Run_Folder(const CString& folder, bool finished)
{
    // A first pass that wrote nothing leaves the folder to its retry.
    if (finished && First_Pass_Wrote())
        Open_Output_Folder(folder, Merging_Pdf(Option_In_Force()));
}

void Note_First_Pass_Files(Output_Failures& failures, const std::function<CString(int position)>& file_of)
{
    // Positions 0 to g_Retry_Sheet_Count − 1 that are not in the failed list are the sheets the
    // first pass wrote.
    for (int position = 0; position < g_Retry_Sheet_Count; ++position)
        if (!g_Failed_Sheets.contains(position))
            failures.Written(file_of(position));
}

void Finish_Batch_Retry(int kind, bool merging, const Output_Failures& failures)
{
    // Counted before removeAll empties the list that First_Pass_Wrote and the standby command
    // read.
    const int retried = g_Failed_Sheets.length();
    const bool shown_by_run = First_Pass_Wrote();
    // Emptied before finishing, so the standby command, run again, finds no retries and returns.
    g_Failed_Sheets.removeAll();
    // A merge that lacks a sheet would replace the merged file of a whole run: what was
    // written is merged under a name of its own, which the message gives.
    Finish_Batch_Run(kind, g_Retry_Folder, g_Retry_Space_Id, merging && failures.Empty());
    const CString note = merging && !failures.Empty() ? Merge_Note(kind) : CString();
    // The message counts against every sheet of the run, not only those retried.
    failures.Show(g_Retry_Sheet_Count, note);
    // For example, 5 sheets all fail, so the run opened nothing. If the retry writes 2, 3 < 5 and
    // the folder opens; if it writes none, 5 < 5 and it stays shut.
    if (!shown_by_run && failures.Count() < retried)
        Open_Output_Folder(g_Retry_Folder, merging);
}

bool Plot_BaseFun1(CString& folder, int count)
{
    Plot_Option& option = Option_In_Force();
    folder = Prepare_Batch_Folder(option);
    const bool merging = Merging_Pdf(option);
    File_Dialogs_Off file_dialogs_off;
    const ZcDbObjectId start_space = Current_Space_Id();
    // Clamped to the list's size.
    count = count < Plot_List_Size() ? count : Plot_List_Size();

    Batch_Progress_Begin(count);
    ZcArray<int> failed;
    for (int i = 0; i < count; ++i) {
        // A stop counts only when the user confirms it. The run then ends without a merge and
        // leaves nothing for a retry.
        if (Batch_Take_Stop_Request() && User_Stops()) {
            Finish_Batch_Run(1, folder, start_space, false);
            return false;
        }
        Batch_Progress_Step();
        if (!Plot_Sheet_Of_List(*g_Sheet_Set->Plot_List[i], folder, i))
            failed.append(i);
    }

    // With failures the run is not finished: the window stays and the starting space waits for the
    // retry's Finish_Batch_Retry.
    if (!failed.isEmpty()) {
        Leave_For_Retry(folder, start_space, failed, count);
        Queue_Follow_Up(L"Plot_BaseFun1_Standby");
        return true;
    }
    Finish_Batch_Run(1, folder, start_space, merging);
    return true;
}

void Run_Plot_Temp1()
{
    Command_Scope scope;
    CString folder;
    // False only when the user stopped the run, and Open_Run_Folder then leaves the folder shut.
    const bool finished = Plot_BaseFun1(folder, Plot_List_Size());
    Open_Run_Folder(folder, finished);
    Queue_Follow_Up(L"KV_DivezUrez_2");
}

void Run_Plot_BaseFun1_Standby()
{
    Command_Scope scope;
    const int retries = g_Failed_Sheets.length();
    // With nothing left to retry, nothing happens, not even the folder opening or the end of the
    // run.
    if (retries == 0)
        return;
    File_Dialogs_Off file_dialogs_off;
    const bool merging = Merging_Pdf(Option_In_Force());
    Output_Failures failures;
    const auto file_of = [](int position) {
        // A position past the list's end has no file and gives an empty string.
        return position < Plot_List_Size()
                   ? Batch_Sheet_File(g_Sheet_Set->Plot_List[position]->Output_Name, g_Retry_Folder, position)
                   : CString();
    };
    Note_First_Pass_Files(failures, file_of);
    Batch_Progress_Begin(retries);
    for (int k = 0; k < retries; ++k) {
        Batch_Progress_Step();
        // A position the list no longer holds is skipped; a second failure is not retried.
        const int position = g_Failed_Sheets[k];
        if (position < 0 || position >= Plot_List_Size())
            continue;
        Plot_Drawing1& sheet = *g_Sheet_Set->Plot_List[position];
        if (Plot_Sheet_Of_List(sheet, g_Retry_Folder, position))
            failures.Written(file_of(position));
        else
            failures.Add(sheet.Output_Name, Plot_Failure_Reason(GetLastError()), file_of(position));
    }
    Finish_Batch_Retry(1, merging, failures);
}

void Generic_List_Titles(CStringArray& titles)
{
    // Appends to `titles` without emptying it first.
    for (int i = 0; i < Plot_List_Size(); ++i)
        titles.Add(g_Sheet_Set->Plot_List[i]->Output_Name);
}

// The internal commands of the generic run.
void Plot_Temp1() { Run_Plot_Temp1(); }
void Plot_BaseFun1_Standby() { Run_Plot_BaseFun1_Standby(); }
