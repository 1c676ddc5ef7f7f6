/*
 * Prints the sheet set's list to the page setup's printer, or to PLT files, with one job per
 * printed copy. Plot_Paper_Batch expands the list into jobs through Paper_Batch_Jobs and drives
 * the progress window. It honours stop requests and sends each job through Print_Sheet. It notes
 * each failed sheet once, brings back the space that was current at the start, and shows the
 * failures. Run_Plot_Temp3 wraps this in a command scope, may open the PLT folder, and queues a
 * follow-up command.
 */
#include "plot/paper_batch.h"

#include <set>

#include "core/command_context.h"
#include "core/command_handlers.h"
#include "core/doc_lock.h"
#include "core/file_operations.h"
#include "core/follow_up.h"
#include "core/name_lookups.h"
#include "core/plot_config.h"
#include "core/plot_option.h"
#include "core/space_helpers.h"
#include "ed/host_window.h"
#include "plot/batch_plot_driver.h"
#include "plot/batch_run.h"
#include "plot/batch_window.h"
#include "plot/dbplotsetval.h"
#include "plot/output_failures.h"
#include "plot/plot_sheet.h"
#include "sheets/plot_set.h"
#include "win/win_error.h"
#include "win/win_files.h"
#include "win/win_shell.h"

namespace {

// Makes the sheet's space current, prepares its plot settings for the printer and sends
// it; false, with the thread's last error saying why, when it did not go out.
bool Print_Sheet(Plot_Drawing1& sheet, const Plot_Option& option, const CString& path)
{
    // The sheet's layout is activated first so that Is_Paper_Space reports the sheet's own space.
    if (!sheet.Space_Id.isNull())
        Activate_Layout_Of_Block(sheet.Space_Id);
    const bool in_layout = Is_Paper_Space();

    bool done = false;
    DWORD error = ERROR_SUCCESS;
    {
        Doc_Lock lock;
        Plot_Set plot_set;
        plot_set.Set_Device(option.Device_Name);
        // The paper is set only when the plot settings have a layout.
        if (plot_set.Layout != nullptr)
            plot_set.Validator->setCanonicalMediaName(plot_set.Layout, sheet.Paper_Name.GetString());
        plot_set.Select_Style_Sheet(g_Plot_Style_Index);
        plot_set.Set_Window(sheet.Min_Corner, sheet.Max_Corner, 0.0, false);
        plot_set.Close_Layout();
        done = Plot_Sheet_To_Paper(in_layout, path, option.Print_Sign, sheet.Portrait);
        // The error is taken right after the plot, before the lock and Plot_Set are destroyed. It
        // is restored after they have run, so the caller sees the plot's error and not theirs.
        error = GetLastError();
    }
    SetLastError(error);
    return done;
}

// How the user knows a job: its PLT file, else its sheet's row in the list.
CString Job_Name(const Plot_Drawing1& sheet, const CString& path)
{
    if (!path.IsEmpty())
        return File_Name_Of(path);
    // Rows count from 1. A sheet that is not in the list gives "0"; a sheet listed twice gives its
    // last row.
    int row = 0;
    for (INT_PTR i = 0; i < g_Sheet_Set->Plot_List.GetSize(); ++i)
        if (g_Sheet_Set->Plot_List[i] == &sheet)
            row = static_cast<int>(i) + 1;
    CString name;
    name.Format(L"第 %d 张", row);
    return name;
}

}  // namespace

std::vector<Plot_Drawing1*> Paper_Batch_Jobs(const Sheet_Array& plot_list, int count, bool to_file, bool collate)
{
    std::vector<Plot_Drawing1*> jobs;
    // The count is clamped to the list size.
    count = count < plot_list.GetSize() ? count : static_cast<int>(plot_list.GetSize());
    // Printing to files makes one job per sheet whatever its copies. Without collation, a sheet's
    // copies follow one another: A with 2 copies and B with 1 give A A B, while collated they give
    // A B A.
    if (to_file || !collate) {
        for (int i = 0; i < count; ++i) {
            Plot_Drawing1* sheet = plot_list[i];
            if (sheet->Paper_Name.IsEmpty())
                continue;
            const int copies = to_file ? 1 : sheet->Copies;
            for (int k = 0; k < copies; ++k) jobs.push_back(sheet);
        }
        return jobs;
    }
    // Sheets without a paper get no copies. Copies_Left is written on the list's sheets
    // themselves.
    for (int i = 0; i < count; ++i)
        plot_list[i]->Copies_Left = plot_list[i]->Paper_Name.IsEmpty() ? 0 : plot_list[i]->Copies;
    // Each round takes one copy of every sheet that has any left, and the loop ends after a round
    // that takes none.
    for (bool appended = true; appended;) {
        appended = false;
        for (int i = 0; i < count; ++i) {
            Plot_Drawing1* sheet = plot_list[i];
            if (sheet->Copies_Left <= 0)
                continue;
            jobs.push_back(sheet);
            --sheet->Copies_Left;
            appended = true;
        }
    }
    return jobs;
}

CString Paper_Batch_Plt_Path(const CString& folder, const CString& title, int job_count, int job)
{
    CString path;
    if (job_count == 1)
        path.Format(L"%s\\%s.plt", folder.GetString(), title.GetString());
    else
        path.Format(L"%s\\%s_%d.plt", folder.GetString(), title.GetString(), job + 1);
    return path;
}

bool Plot_Paper_Batch(int count, int* sent)
{
    // Reset first so that every early return reports 0 sent.
    if (sent != nullptr)
        *sent = 0;
    const Plot_Option& option = Option_In_Force();
    // Nothing goes to a printer that is not there.
    if (option.Device_Name.IsEmpty() || g_Sheet_Set == nullptr) {
        // The progress and done windows are closed even when no job runs.
        Batch_Progress_End(Batch_Kind::Paper);
        Batch_Done_Close(Batch_Kind::Paper);
        return false;
    }
    const bool to_file = option.Plt_Output == 1;
    if (to_file)
        CreateDirectoryW(option.Plt_Folder.GetString(), nullptr);
    File_Dialogs_Off file_dialogs_off;
    // Printing activates each sheet's layout; this space is reactivated after the loop.
    const ZcDbObjectId start_space = Current_Space_Id();
    const std::vector<Plot_Drawing1*> jobs =
        Paper_Batch_Jobs(g_Sheet_Set->Plot_List, count, to_file, option.Collate != 0);
    const int job_count = static_cast<int>(jobs.size());
    Batch_Progress_Begin(job_count, Batch_Kind::Paper);
    const CString title = Get_Dwg_Title();

    bool finished = true;
    // A printer's jobs leave no file that a failed job would have replaced.
    Output_Failures failures;
    std::set<Plot_Drawing1*> failed_sheets;
    int done = 0;
    for (int j = 0; j < job_count; ++j) {
        // A stop request that the user then declines lets the run go on.
        if (Batch_Take_Stop_Request(Batch_Kind::Paper) && User_Stops()) {
            finished = false;
            break;
        }
        Batch_Progress_Step(Batch_Kind::Paper);
        const CString path = to_file ? Paper_Batch_Plt_Path(option.Plt_Folder, title, job_count, j) : CString();
        // A sheet is named once, however many of its copies failed.
        Plot_Drawing1& sheet = *jobs[static_cast<size_t>(j)];
        if (Print_Sheet(sheet, option, path))
            ++done;
        else if (failed_sheets.insert(&sheet).second)
            failures.Add(Job_Name(sheet, path), Write_Failure_Reason(GetLastError()), path);
    }
    Batch_Progress_End(Batch_Kind::Paper);
    Batch_Done_Close(Batch_Kind::Paper);
    if (!start_space.isNull())
        Activate_Layout_Of_Block(start_space);
    // The total counts distinct sheets, just as failures are noted once per sheet.
    failures.Show(static_cast<int>(std::set<Plot_Drawing1*>(jobs.begin(), jobs.end()).size()));
    if (sent != nullptr)
        *sent = done;
    // Only a user's stop returns false; jobs that failed still count as finished.
    return finished;
}

void Run_Plot_Temp3()
{
    Command_Scope scope;
    int sent = 0;
    const bool finished = Plot_Paper_Batch(Plot_List_Size(), &sent);
    const Plot_Option& option = Option_In_Force();
    // A folder that got no file of this run is not shown as its result.
    if (finished && sent > 0 && g_Plot_Config.Open_Folder != 0 && option.Plt_Output == 1)
        ShellExecuteW(adsw_zcadMainWnd(), L"open", option.Plt_Folder.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
    // The follow-up is queued whatever the outcome of the run.
    Queue_Follow_Up(L"KV_DivezUrez_5");
}

// The internal command of the paper run.
void Plot_Temp3() { Run_Plot_Temp3(); }
