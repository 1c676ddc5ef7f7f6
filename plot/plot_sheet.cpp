/*
 * Builds the answer lists that the host's "-plot" command reads for a sheet, to a file or to a
 * device, and runs them through Run_Host_Command. Plot_Into_File wraps each run in a Fresh_Output:
 * the answers write to its path, and the target is replaced only when the command returned RTNORM
 * and a new file was written. Plot_Sheet_To_File and Plot_Sheet_To_Paper set g_Show_Signatures and
 * g_Plot_Running for the run and reset them to 1 and 0 afterwards. A file plot may then rotate the
 * PDF.
 */
#include "plot/plot_sheet.h"

#include "core/fresh_output.h"
#include "core/host_command.h"
#include "core/plot_config.h"
#include "core/plot_option.h"
#include "core/program_folders.h"
#include "ed/host_window.h"
#include "plot/pdf_rotate.h"
#include "rx/zcadstrc.h"
#include "sheets/plot_set.h"
#include "win/win_error.h"
#include "win/windows.h"

namespace {

// A longer path only shows a message; the plot is still attempted.
constexpr int Max_Path_Length = 255;

// An empty offset becomes "C", the same answer the paper lists always give; "10,5" stays as it is.
CString Offset_Answer(const CString& offset)
{
    return offset.IsEmpty() ? CString(L"C") : offset;
}

// Rows 1..15 of every list: detailed configuration, layout, device and paper as prepared,
// then units, orientation, upside down, window as prepared, fit, offset, plot styles.
void Common_Rows(CStringArray& items, const wchar_t* units, const CString& orientation, const CString& offset)
{
    for (const wchar_t* item : {L"-plot", L"y", L"", L"", L"", units})
        items.Add(item);
    // The model and layout file lists pass an empty orientation here, while the paper lists pass
    // "P" or "L".
    items.Add(orientation);
    for (const wchar_t* item : {L"N", L"W", L"", L"", L"F"})
        items.Add(item);
    items.Add(offset);
    for (const wchar_t* item : {Yes_No_Answer(g_Sheet_Plot_Answers.Plot_Styles), L"", L""})
        items.Add(item);
}

// Rows 16..18 of the layout lists: scale lineweights, paper space first, hide paper-space
// objects.
void Layout_Rows(CStringArray& items)
{
    const Sheet_Plot_Answers& answers = g_Sheet_Plot_Answers;
    for (bool answer : {answers.Scale_Lineweights, answers.Paper_Space_First, answers.Hide_Paper_Objects})
        items.Add(Yes_No_Answer(answer));
}

// The end of the paper lists: to a file with its name, or straight to the device.
void Paper_Ending(CStringArray& items, const CString& path)
{
    // The option of the current run is used when there is one, else the drawing's.
    const Plot_Option* option = g_Cur_Plot_Option ? g_Cur_Plot_Option : &g_Dwg_Plot_Option;
    // With Plt_Output 1 the list ends Y, path, N, Y; otherwise it ends N, N, Y and the path is not
    // used.
    if (option->Plt_Output == 1) {
        items.Add(L"Y");
        items.Add(path);
        items.Add(L"N");
        items.Add(L"Y");
    } else {
        items.Add(L"N");
        items.Add(L"N");
        items.Add(L"Y");
    }
}

}  // namespace

int Answer_Plot_Model(const CString& path, const CString& offset)
{
    CStringArray items;
    Common_Rows(items, L"M", CString(), Offset_Answer(offset));
    // In model space "A" comes before the path; the layout list adds the three layout rows instead
    // and has no "A".
    for (const CString& item : {CString(L"A"), path, CString(L"N"), CString(L"Y")})
        items.Add(item);
    return Run_Host_Command(items);
}

int Answer_Plot_Layout(const CString& path, const CString& offset)
{
    CStringArray items;
    Common_Rows(items, L"M", CString(), Offset_Answer(offset));
    Layout_Rows(items);
    for (const CString& item : {path, CString(L"N"), CString(L"Y")})
        items.Add(item);
    return Run_Host_Command(items);
}

int Answer_Paper_Model(const CString& orientation, const CString& path)
{
    CStringArray items;
    Common_Rows(items, L"", orientation, L"C");
    items.Add(L"A");
    Paper_Ending(items, path);
    return Run_Host_Command(items);
}

int Answer_Paper_Layout(const CString& orientation, const CString& path)
{
    CStringArray items;
    Common_Rows(items, L"", orientation, L"C");
    Layout_Rows(items);
    Paper_Ending(items, path);
    return Run_Host_Command(items);
}

bool Plot_Into_File(const CString& path, const std::function<int(const CString&)>& run_answers)
{
    // Cleared so that an error left by earlier calls is not taken as the reason for this plot.
    SetLastError(ERROR_SUCCESS);
    // An empty path runs the answers without a Fresh_Output. A failure that set no error is
    // reported as ERROR_WRITE_FAULT.
    if (path.IsEmpty()) {
        if (run_answers(path) == RTNORM)
            return true;
        if (GetLastError() == ERROR_SUCCESS)
            SetLastError(ERROR_WRITE_FAULT);
        return false;
    }
    Fresh_Output output(path);
    const int result = run_answers(output.Path());
    // Read before Written is asked, so the command's own reason is the one kept.
    const DWORD error = GetLastError();
    // A normal result that wrote no new file also fails, and the target of an earlier run stays.
    if (result != RTNORM || !output.Written()) {
        SetLastError(error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT);
        return false;
    }
    // On success the result is whether the new file replaced the target.
    return output.Replace_Target();
}

bool Plot_Sheet_To_File(bool in_layout, const CString& path, int show_signatures, bool portrait,
                        const CString& offset, const CString&, const CString&, const CString&)
{
    if (path.GetLength() > Max_Path_Length) {
        CString text;
        text.Format(L"输出文件的文件名长度（路径+文件名）超过了限值，出错 !\n\n%s", path.GetString());
        MessageBoxW(adsw_zcadMainWnd(), text.GetString(), L"Korvel打印", MB_OK | MB_ICONINFORMATION);
    }
    // Reset below whether or not the plot succeeded.
    g_Show_Signatures = show_signatures;
    g_Plot_Running = 1;
    // A failed host command or no new file is a failed plot, on every host and in every
    // space, so that the drivers retry it; the file of an earlier run stays until then.
    const bool done = Plot_Into_File(path, [&](const CString& file) {
        return in_layout ? Answer_Plot_Layout(file, offset) : Answer_Plot_Model(file, offset);
    });
    g_Show_Signatures = 1;
    g_Plot_Running = 0;
    if (!done)
        return false;

    const Plot_Option* option = g_Cur_Plot_Option ? g_Cur_Plot_Option : &g_Dwg_Plot_Option;
    const int orientation = g_Plot_Config.Pdf_Orientation;
    // Rotation happens only for Output_Type 0. Pdf_Orientation 1 rotates portrait sheets, 2
    // rotates landscape ones, and 0 rotates none; a portrait sheet with 1 turns 90 degrees, or 270
    // when Pdf_Rotate_270 is set.
    if (option->Output_Type == 0 && orientation > 0 &&
        ((portrait && orientation == 1) || (!portrait && orientation == 2)))
        Rotate_Pdf(path, g_Plot_Config.Pdf_Rotate_270 ? 270 : 90);
    return true;
}

bool Plot_Sheet_To_Paper(bool in_layout, const CString& path, int show_signatures, bool portrait)
{
    g_Show_Signatures = show_signatures;
    g_Plot_Running = 1;
    const CString orientation = portrait ? L"P" : L"L";
    const bool done = Plot_Into_File(path, [&](const CString& file) {
        return in_layout ? Answer_Paper_Layout(orientation, file) : Answer_Paper_Model(orientation, file);
    });
    // Saved and restored around the resets, so a caller that gets false still reads the plot's
    // reason.
    const DWORD error = GetLastError();
    g_Show_Signatures = 1;
    g_Plot_Running = 0;
    SetLastError(error);
    return done;
}
