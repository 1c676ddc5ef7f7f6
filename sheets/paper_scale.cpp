/*
 * Works out plot scales and paper sizes for sheet frames, and installs plot devices for the
 * papers. Get_Sheet_Natural_Scale moves the default scale by powers of ten until it suits a frame,
 * and Vote_Default_Scale takes the most common such scale over a set; either may offer its result
 * as the new default. Match_Paper turns a frame and a scale into paper sides, optionally searching
 * the standard table for a paper of the same proportions, and Assign_Papers rebuilds a set's paper
 * list from those matches. Fit_Frame and Get_Plot_Offset_Text give the scale and offsets that
 * centre a frame inside a paper's margins. Everything reads the global current plot options, which
 * may be null.
 */
#include "sheets/paper_scale.h"

#include <algorithm>
#include <cmath>

#include "core/doc_lock.h"
#include "core/ini_lists.h"
#include "core/plot_option.h"
#include "core/program_folders.h"
#include "core/string_helpers.h"
#include "ed/host_window.h"
#include "sheets/paper_table.h"
#include "sheets/plot_set.h"
#include "sheets/plotter_files.h"
#include "win/windows.h"

namespace {

// The output type for which Install_Plot_Devices installs no devices.
constexpr int Drawing_Output = 6;
// Scales outside these take no part: a sheet of such a size, or a default of such a scale,
// falls back to a usable scale.
constexpr double Least_Scale = 1e-5;
constexpr double Most_Scale = 1e15;
// Steps of ten between the least and the most scale.
constexpr int Most_Scale_Steps = 40;
// Paper sides are whole millimetres held in an int.
constexpr double Most_Paper_Side = 1e9;

// The current options' scale, or 100 when no options are loaded; callers still check it with
// Is_Usable_Scale.
double Default_Scale()
{
    return g_Cur_Plot_Option != nullptr ? g_Cur_Plot_Option->Scale : 100.0;
}

bool Is_Usable_Scale(double scale)
{
    return scale > Least_Scale && scale < Most_Scale;
}

// Offers the scale as the new default: a question once the list file's flag is set,
// silently (setting the flag) the first time. A new default is stored in the drawing.
void Offer_Default_Scale(double scale, const wchar_t* larger_text, const wchar_t* smaller_text)
{
    // Nothing is offered when there are no options, when the scale is the default already, or when
    // it lies outside the usable range.
    if (g_Cur_Plot_Option == nullptr || scale == g_Cur_Plot_Option->Scale || !Is_Usable_Scale(scale))
        return;
    Ini_Lists lists;
    lists.Load();
    bool change = true;
    if (lists.Ask_Scale != 0) {
        CString text;
        // The larger text is used when the new scale exceeds the default; both texts take the old
        // scale and then the new one as their two %s arguments.
        text.Format(scale > g_Cur_Plot_Option->Scale ? larger_text : smaller_text,
                    Format_Scale_Text(g_Cur_Plot_Option->Scale).GetString(), Format_Scale_Text(scale).GetString());
        change = MessageBoxW(adsw_zcadMainWnd(), text.GetString(), L"Korvel打印", MB_YESNO | MB_ICONQUESTION) == IDYES;
    } else {
        lists.Ask_Scale = 1;
    }
    if (change) {
        g_Cur_Plot_Option->Scale = scale;
        // The document stays locked until the end of this block, while the setting is written into
        // the drawing.
        Doc_Lock lock;
        g_Cur_Plot_Option->Write_Dwg_Setting();
    }
    // The list file is saved in both branches, so the flag set on the silent first run persists.
    lists.Save();
    lists.Clear();
}

// Gaps passed here are absolute values. 2.0004 counts as whole, while 2.5 and 1.9999 do not.
bool Is_Whole(double value)
{
    return value - std::trunc(value) < 0.001;
}

// The plot options' margins for a frame: top, bottom, left, right and whether they enlarge
// the paper.
void Frame_Margins(const Plot_Option& options, bool portrait, double margins[4], bool& positive)
{
    // With unequal margins, the sides come from the orientation's four fields, and Unequal_Mode 0
    // means they enlarge the paper. Otherwise all four sides are |Margin|, and only a positive
    // Margin enlarges; for example, Margin -5 gives 5 on each side and positive false.
    if (options.Unequal_Margin != 0) {
        const int land[4] = {options.Land_Top, options.Land_Bottom, options.Land_Left, options.Land_Right};
        const int port[4] = {options.Port_Top, options.Port_Bottom, options.Port_Left, options.Port_Right};
        std::copy(portrait ? port : land, (portrait ? port : land) + 4, margins);
        positive = options.Unequal_Mode == 0;
    } else {
        std::fill(margins, margins + 4, std::abs(options.Margin));
        positive = options.Margin > 0;
    }
}

}  // namespace

// Scales of 1 or more read "1:" before the formatted scale, and smaller ones above 1e-5 read the
// formatted reciprocal before ":1" (0.5 gives the formatted 2). Anything else gives an empty
// string.
CString Format_Scale_Text(double scale)
{
    CString number;
    if (scale >= 1.0) {
        Format_Number(scale, number);
        return L"1:" + number;
    }
    if (scale > 1e-5) {
        Format_Number(1.0 / scale, number);
        return number + L":1";
    }
    return CString();
}

double Get_Sheet_Natural_Scale(const Plot_Drawing1* sheet, bool ask)
{
    // A default outside the usable range is replaced by 1. A null sheet, or one without a positive
    // block scale, gets this fallback unchanged.
    const double fallback = Is_Usable_Scale(Default_Scale()) ? Default_Scale() : 1.0;
    double natural = fallback;
    if (sheet != nullptr && sheet->Block_Scale > 0.0) {
        // The mean half-side in drawing units, divided by 500. For example, a frame of 84100 x
        // 59400 at block scale 1 gives 143.5; with default 100, the ratio 1.435 already lies in
        // (0.2, 5), so the result is 100. A frame of 841 x 594 gives 1.435, which steps 100 to 10
        // and then to 1.
        double mean = (sheet->Width / 2.0 + sheet->Height / 2.0) / sheet->Block_Scale / 500.0;
        // A zero, negative, huge or NaN mean becomes the fallback, so the ratio is 1 and neither
        // loop runs.
        if (!Is_Usable_Scale(mean))
            mean = fallback;
        // The loops are capped at Most_Scale_Steps each, and they leave the result as the fallback
        // times a power of ten, with mean/natural inside (0.2, 5) when the cap is not hit.
        for (int step = 0; step < Most_Scale_Steps && mean / natural <= 0.2; ++step)
            natural *= 0.1;
        for (int step = 0; step < Most_Scale_Steps && mean / natural >= 5.0; ++step)
            natural *= 10.0;
    }
    if (ask)
        Offer_Default_Scale(natural,
                            L"打印比例：纸张尺寸与图面尺寸的比例\n\n现默认打印比例为 %s ,据此算出来的纸张尺寸过大 ！\n\n"
                            L"是否将默认打印比例改为 %s ?",
                            L"打印比例：纸张尺寸与图面尺寸的比例\n\n现默认打印比例为 %s ,据此算出来的纸张尺寸过小 ！\n\n"
                            L"是否将默认打印比例改为 %s ?");
    return natural;
}

double Vote_Default_Scale(const Plot_Sheet_Set& set, bool ask)
{
    // The default starts with zero votes. With no sheets it wins, and because only a strictly
    // larger count replaces the winner, a tie goes to the entry listed first: the default, then
    // scales in order of first appearance.
    std::vector<std::pair<double, int>> votes = {{Default_Scale(), 0}};
    for (INT_PTR i = 0; i < set.Plot_List.GetSize(); ++i) {
        // Scales are gathered without asking, so only the winner may be offered. Votes match only
        // on exact equality.
        const double scale = Get_Sheet_Natural_Scale(set.Plot_List[i], false);
        auto listed = std::find_if(votes.begin(), votes.end(), [&](const auto& vote) { return vote.first == scale; });
        if (listed != votes.end())
            ++listed->second;
        else
            votes.emplace_back(scale, 1);
    }
    auto winner = votes.begin();
    for (auto vote = votes.begin(); vote != votes.end(); ++vote)
        if (vote->second > winner->second)
            winner = vote;
    const double scale = winner->first;
    if (ask)
        Offer_Default_Scale(scale,
                            L"打印比例：纸张尺寸与图面尺寸的比例\n\n现默认打印比例为 %s ,据此算出来的大部分纸张尺寸过大 ！\n\n"
                            L"是否将默认打印比例改为 %s ?",
                            L"打印比例：纸张尺寸与图面尺寸的比例\n\n现默认打印比例为 %s ,据此算出来的大部分纸张尺寸过小 ！\n\n"
                            L"是否将默认打印比例改为 %s ?");
    return scale;
}

// Types 0 to 4 take the table's pair. Types 5 to 9 keep the short side of entry type-5 and stretch
// the long side to the frame's proportions: for example, type 5 with a frame of 2000 x 1000 gives
// 2 * 210 + 0.5, so 420 x 210. Any other type keeps 297 x 210.
void Get_Paper_Size_By_Type(int paper_type, double width, double height, int& long_side, int& short_side)
{
    static const int Sizes[5][2] = {{297, 210}, {420, 297}, {594, 420}, {841, 594}, {1189, 841}};
    long_side = 297;
    short_side = 210;
    if (paper_type >= 0 && paper_type <= 4) {
        long_side = Sizes[paper_type][0];
        short_side = Sizes[paper_type][1];
    } else if (paper_type >= 5 && paper_type <= 9) {
        short_side = Sizes[paper_type - 5][1];
        const double a = std::max(width, height), b = std::min(width, height);
        const double side = b > 0.0 ? a / b * short_side + 0.5 : 0.0;
        // A zero short side gives 0 here, and sides of Most_Paper_Side or more are refused so that
        // the int cast stays in range; in either case the default long side is kept.
        if (side >= 1.0 && side < Most_Paper_Side)
            long_side = static_cast<int>(side);
    }
    // Max and min are used because a kept default can be shorter than the chosen short side; type
    // 9 with a flat frame gives 297 and 841, passed as 841 x 297.
    MyPaper paper(std::max(long_side, short_side), std::min(long_side, short_side));
    paper.Snap_To_Standard();
    long_side = paper.Long_Side;
    short_side = paper.Short_Side;
}

CString Get_Plot_Offset_Text(const MyPaper* paper, double width, double height)
{
    double scale = 1.0, offset_1 = 0.0, offset_2 = 0.0;
    // The text is empty unless there is a paper and options exist, Output_Type is 0, g_Host_Year
    // is 2007 and the frame fits; otherwise it holds the integer x and y offsets.
    if (paper == nullptr || g_Cur_Plot_Option == nullptr || g_Cur_Plot_Option->Output_Type != 0 ||
        g_Host_Year != 2007 || !paper->Fit_Frame(width, height, scale, offset_1, offset_2))
        return CString();
    CString text;
    text.Format(L"%d,%d", static_cast<int>(offset_1), static_cast<int>(offset_2));
    return text;
}

bool MyPaper::Fit_Frame(double width, double height, double& scale, double& offset_1, double& offset_2) const
{
    scale = 1.0;
    offset_1 = offset_2 = 0.0;
    const double longer = std::max(width, height), shorter = std::min(width, height);
    if ((longer < 1e-5 && shorter < 1e-5) || g_Cur_Plot_Option == nullptr)
        return false;
    const bool portrait = width < height;
    double margins[4];  // top, bottom, left, right
    bool positive = false;
    Frame_Margins(*g_Cur_Plot_Option, portrait, margins, positive);
    const double top = margins[0], bottom = margins[1], left = margins[2], right = margins[3];
    // With every margin zero there is nothing to fit, so the scale stays 1 and the offsets 0.
    if (top + bottom + left + right == 0.0)
        return false;

    // The long side runs across a landscape sheet and up a portrait one.
    const double across_long = portrait ? top + bottom : left + right;
    const double across_short = portrait ? left + right : top + bottom;
    const double long_margin = portrait ? bottom : left;
    const double short_margin = portrait ? left : bottom;
    // Enlarging margins leave the whole paper usable; the others are taken off it.
    const double usable_long = positive ? Long_Side : Long_Side - across_long;
    const double usable_short = positive ? Short_Side : Short_Side - across_short;
    // The largest scale fitting both sides is used, and a frame without a short side is fitted by
    // its long side alone. For example, on landscape paper 841 x 594 with an equal margin of -10,
    // the usable area is 821 x 574, and a frame of 8410 x 5940 gets min(574/5940, 821/8410) =
    // 0.096633.
    scale = shorter > 1e-5 ? std::min(usable_short / shorter, usable_long / longer) : usable_long / longer;
    // These centre the frame in the usable area, past the leading margin, truncated. Continuing
    // the example: trunc(410.5 + 10 - 406.34) = 14, and trunc(287 + 10 - 287.0) = 10.
    const double long_offset = std::trunc(usable_long / 2.0 + long_margin - scale * longer / 2.0);
    const double short_offset = std::trunc(usable_short / 2.0 + short_margin - scale * shorter / 2.0);
    // Offsets are x then y, and a landscape frame's long side runs along x.
    offset_1 = portrait ? short_offset : long_offset;
    offset_2 = portrait ? long_offset : short_offset;
    return true;
}

bool Plot_Drawing1::Match_Paper(MyPaper* paper, double plot_scale, bool search)
{
    if (paper == nullptr || plot_scale <= 0.0 || Block_Scale <= 0.0)
        return false;
    const double frame_long = std::max(Width, Height), frame_short = std::min(Width, Height);
    // Paper sides are the frame divided by plot scale and block scale, at least 1 and rounded; a
    // frame of 84100 x 59400 at block scale 1 and plot scale 100 gives 841 x 594.
    const double paper_long = std::max(frame_long / plot_scale / Block_Scale, 1.0);
    const double paper_short = std::max(frame_short / plot_scale / Block_Scale, 1.0);
    if (!(paper_long < Most_Paper_Side))
        return false;  // no paper that large, nor a side that is no number
    paper->Long_Side = static_cast<int>(paper_long + 0.5);
    paper->Short_Side = static_cast<int>(paper_short + 0.5);
    paper->Snap_To_Standard();
    // A paper already standard after snapping, or a call without searching, ends here with true.
    if (paper->Standard || !search)
        return true;

    const double ratio = paper_long / paper_short;
    Paper_Array table;
    Fill_Standard_Papers(table);
    // The seed has a fraction of 0.1, so it never counts as whole: any whole gap beats it, and a
    // fractional gap must be smaller than it.
    double best = std::trunc(plot_scale * 1000.0) + 0.1;
    for (INT_PTR i = 0; i < table.GetSize(); ++i) {
        const MyPaper& candidate = *table[i];
        // Only standard papers whose long/short ratio lies within 0.002 of the frame's are
        // candidates.
        if (std::abs(ratio - static_cast<double>(candidate.Long_Side) / candidate.Short_Side) > 0.002)
            continue;
        // The distance between the requested scale and the scale that would make the frame fill
        // this candidate's long side.
        const double gap = std::abs(plot_scale - frame_long / Block_Scale / candidate.Long_Side);
        // A whole-number gap is preferred over a fractional one; between two of the same kind, the
        // smaller gap wins.
        const bool better = (Is_Whole(gap) && !Is_Whole(best)) || (Is_Whole(gap) == Is_Whole(best) && gap < best);
        if (!better)
            continue;
        best = gap;
        paper->Long_Side = candidate.Long_Side;
        paper->Short_Side = candidate.Short_Side;
        paper->Standard = true;
    }
    // The sizes were copied into the paper, so the table's objects can be freed. The result is
    // true even when no candidate matched, which leaves the snapped sides.
    Delete_All_Objects(table);
    return true;
}

int Plot_Sheet_Set::Filter_By_Area()
{
    Plot_List.RemoveAll();
    const double percent = g_Cur_Plot_Option != nullptr ? g_Cur_Plot_Option->Filter_Percent : 0.0;
    // The threshold is the largest width times the truncated percentage of the largest height,
    // both scaled by 1e-3, as the sheets' areas are. For example, 841000 x 594000 at 50 percent
    // gives 841 * 297 = 249777. A percentage of 0, or missing options, gives 0 and keeps every
    // sheet.
    const double threshold = (Largest_Width * 1e-3) * (std::trunc(Largest_Height * percent / 100.0) * 1e-3);
    for (INT_PTR i = 0; i < All_Sheets.GetSize(); ++i) {
        Plot_Drawing1* sheet = All_Sheets[i];
        if ((sheet->Width * 1e-3) * (sheet->Height * 1e-3) >= threshold) {
            Plot_List.Add(sheet);
            // Kept sheets get marker 0 and filtered ones marker 2.
            sheet->Set_Marker(-1, 0);
        } else {
            sheet->Set_Marker(-1, 2);
        }
    }
    return static_cast<int>(Plot_List.GetSize());
}

MyPaper* Add_Paper_And_Devices(Paper_Array& papers, int long_side, int short_side, bool rebuild, bool& added)
{
    MyPaper* paper = Add_Paper_Unique(papers, long_side, short_side, added);
    // Device files are rebuilt only when asked and when the paper was really new.
    if (rebuild && added)
        Build_Plot_Device_Files(papers);
    return paper;
}

MyPaper* Plot_Sheet_Set::Find_Or_Add_Paper(int long_side, int short_side, bool rebuild, bool& added)
{
    return Add_Paper_And_Devices(Paper_List, long_side, short_side, rebuild, added);
}

MyPaper* Plot_Sheet_Set::Add_Paper_Size(int long_side, int short_side)
{
    bool added = false;
    // A new size always rebuilds the device files.
    return Find_Or_Add_Paper(long_side, short_side, true, added);
}

MyPaper* Plot_Sheet_Set::Add_Paper_By_Type(int paper_type, Plot_Drawing1* sheet, bool rebuild, bool& added)
{
    added = false;
    if (sheet == nullptr)
        return nullptr;
    int long_side = 297, short_side = 210;
    // The frame size comes from the extents of the sheet's corners.
    Get_Paper_Size_By_Type(paper_type, sheet->Max_Corner.x - sheet->Min_Corner.x,
                           sheet->Max_Corner.y - sheet->Min_Corner.y, long_side, short_side);
    return Find_Or_Add_Paper(long_side, short_side, rebuild, added);
}

void Plot_Sheet_Set::Assign_Papers(double plot_scale, bool rebuild, bool search)
{
    // A rebuild resets the list to the standard papers and adds each sheet's match, recording its
    // name on the sheet. A failed match is freed at once, and duplicates are removed only after
    // every sheet is added.
    if (rebuild) {
        Delete_All_Objects(Paper_List);
        Fill_Standard_Papers(Paper_List);
        for (INT_PTR i = 0; i < All_Sheets.GetSize(); ++i) {
            Plot_Drawing1* sheet = All_Sheets[i];
            auto* paper = new MyPaper;
            if (sheet->Match_Paper(paper, plot_scale, search)) {
                Add_Paper(Paper_List, paper);
                sheet->Paper_Name = paper->Get_Name();
            } else {
                delete paper;
            }
        }
        Remove_Duplicate_Papers(Paper_List);
    }
    // Devices are installed whether or not the list was rebuilt.
    Install_Plot_Devices(Paper_List);
}

void Install_Plot_Devices(const Paper_Array& papers)
{
    if (g_Cur_Plot_Option == nullptr || g_Cur_Plot_Option->Output_Type == Drawing_Output)
        return;
    Build_Plot_Device_Files(papers);
    // The lock is declared before Plot_Set, so the layout is opened under the lock and is closed
    // when Plot_Set is destroyed, before the lock is released.
    Doc_Lock lock;
    Plot_Set plot_set;
    plot_set.Set_Device(Get_Pc5_File_Name(g_Cur_Plot_Option->Output_Type));
}
