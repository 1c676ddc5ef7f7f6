// Times frame detection, a pick and a PDF plot of a drawing whose model space holds a closed
// 420 x 297 polyline and one multiline text of N empty paragraphs ("\P" N times, 2 N
// characters) starting inside it, for N = 100,000 and 1,000,000 (or the counts given), and
// prints the times, the peak memory and how each grows from one count to the next.
//
//   mtext_paragraphs_bench [PARAGRAPHS...]
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "plugin_bench_machine.h"
#include "core/hidden_layers.h"
#include "core/plot_config.h"
#include "core/ucs_transform.h"
#include "db/dbmtext.h"
#include "db/dbpl.h"
#include "db/dbsymtb.h"
#include "ed/command_line.h"
#include "ed/docman.h"
#include "ed/host_session.h"
#include "ed/selection.h"
#include "mfc/afxdll.h"
#include "mfc/afxwin.h"
#include "plot/plot_job.h"
#include "plot/render/render_page.h"
#include "script/script_input.h"
#include "script/utf8.h"
#include "sheets/frame_detection.h"
#include "sheets/marker_entities.h"
#include "sheets/sheet_records.h"
#include "ui/dialog_detection_feedback.h"
#include "win/machine.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms_Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Peak resident set of this process so far. ru_maxrss is in kilobytes on Linux, so /1024 gives
// megabytes. Being a high-water mark, a later count's figure never falls below an earlier one's.
double Peak_Mb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

ZcDbDatabase* Db() { return zcdbHostApplicationServices()->workingDatabase(); }

// Opens model space for write for each entity, appends it and closes it; the database holds the
// entity afterwards.
void Append(ZcDbEntity* entity)
{
    ZcDbObjectPointer<ZcDbBlockTableRecord> model(Db()->modelSpaceId(), ZcDb::kForWrite);
    model->appendZcDbEntity(entity);
    entity->close();
}

void Make_Drawing(long paragraphs)
{
    auto* frame = new ZcDbPolyline;
    const ZcGePoint2d corners[] = {{0, 0}, {420, 0}, {420, 297}, {0, 297}};
    for (unsigned i = 0; i < 4; ++i) frame->addVertexAt(i, corners[i]);
    frame->setClosed(true);
    Append(frame);
    auto* text = new ZcDbMText;
    // The text starts at (20, 280), 17 below the frame's top edge, with height 2.5 and width 100.
    text->setLocation(ZcGePoint3d(20, 280, 0));
    text->setTextHeight(2.5);
    text->setWidth(100);
    std::wstring contents = L"注释";
    // Two leading characters plus "\P" per paragraph gives 2 + 2N characters. Reserving once
    // avoids reallocation across up to a million appends.
    contents.reserve(size_t(paragraphs) * 2 + 2);
    for (long i = 0; i < paragraphs; ++i) contents += L"\\P";
    text->setContents(contents.c_str());
    Append(text);
}

struct Result {
    long paragraphs = 0;
    long found = 0;
    double detect_ms = 0, pick_ms = 0, plot_ms = 0, peak_mb = 0;
    // picked is the selection length, 1 when the pick hits the text; plotted is the success flag
    // of Render_Plot.
    int picked = 0;
    bool plotted = false;
};

Result Run(long paragraphs, const std::filesystem::path& folder)
{
    // Same order as building any bench drawing: reset the host, open a document, build, then
    // refresh the UCS and hidden layers before detection.
    platform::Reset_Host_For_Tests();
    zcDocManager->appContextNewDocument(L"");
    Temp_PlotRec::rxInit();
    Make_Drawing(paragraphs);
    g_Ucs.Reset();
    g_Hidden_Layers.Collect_Hidden_Layers();

    Result result;
    result.paragraphs = paragraphs;
    // Enter at the selection prompt, then "当前模型" in the space chooser.
    platform::ScriptInput::instance().push_text(std::string("enter\npick 0\n"));
    Plot_Sheet_Set set;
    Dialog_Detection_Feedback in_windows;
    Clock::time_point start = Clock::now();
    Find_Plot_Frames(set, in_windows);
    result.detect_ms = Ms_Since(start);
    result.found = static_cast<long>(set.All_Sheets.GetSize());
    // The set is emptied right after counting; only the drawing is needed for the pick and the
    // plot.
    set.Clear();

    // A pick box at a point of the text's first line.
    const ads_point corner1 = {24, 277, 0}, corner2 = {25, 278, 0};
    ads_name picked;
    start = Clock::now();
    // Crossing window ("C") from (24, 277) to (25, 278): a 1 x 1 box just below the insertion
    // point. The set is freed only when the call succeeds, and the freeing is inside the timed
    // span.
    if (zcedSSGet(L"C", corner1, corner2, nullptr, picked) == RTNORM) {
        int32_t length = 0;
        zcedSSLength(picked, &length);
        result.picked = length;
        zcedSSFree(picked);
    }
    result.pick_ms = Ms_Since(start);

    // The frame's window to a PDF.
    platform::PlotJob job;
    job.database = Db();
    // The 297 x 420 paper set landscape matches the frame's 420 x 297 window.
    job.paper.width_mm = 297, job.paper.height_mm = 420;
    job.landscape = true;
    job.area = platform::PlotArea::Window;
    job.window_min = {0, 0};
    job.window_max = {420, 297};
    // The PDF name carries the paragraph count and contains non-ASCII characters, so the path goes
    // through From_Utf8.
    job.output_path = platform::From_Utf8((folder / ("段落_" + std::to_string(paragraphs) + ".pdf")).string());
    start = Clock::now();
    result.plotted = platform::Render_Plot(job).ok;
    result.plot_ms = Ms_Since(start);
    // Taken after the plot, so the peak covers building, detection, pick and plot.
    result.peak_mb = Peak_Mb();
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<long> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atol(argv[i]));
    if (counts.empty()) counts = {100000, 1000000};

    const std::filesystem::path root = Start_Plugin_Bench_Machine("mtext_bench");
    if (root.empty()) return 1;
    // PDFs go under root, so they are removed with it at the end.
    std::filesystem::create_directories(root / "out");
    g_Plot_Config.Frames_Loose_Lines = 1;
    g_Plot_Config.Frames_All_Blocks = 1;
    g_Plot_Config.Frames_Rect_Blocks = 0;
    g_Plot_Config.Skip_Empty_Frames = 1;

    std::printf("%10s %6s %12s %10s %10s %12s\n", "paragraphs", "found", "detect ms", "pick ms", "plot ms", "peak MB");
    std::vector<Result> results;
    for (long n : counts) {
        const Result r = Run(n, root / "out");
        results.push_back(r);
        // A note is appended when the pick did not return exactly one entity, or when the plot
        // reported failure.
        std::printf("%10ld %6ld %12.1f %10.3f %10.1f %12.0f%s%s\n", r.paragraphs, r.found, r.detect_ms, r.pick_ms,
                    r.plot_ms, r.peak_mb, r.picked == 1 ? "" : "  (the pick found no text)",
                    r.plotted ? "" : "  (the plot failed)");
    }
    for (size_t i = 1; i < results.size(); ++i) {
        const Result& a = results[i - 1];
        const Result& b = results[i];
        // The first factor is the size growth; for 100,000 to 1,000,000 it is x10, so time factors
        // near 10 mean linear growth.
        std::printf("%ld -> %ld paragraphs (x%.0f): detection x%.2f, pick x%.2f, plot x%.2f\n", a.paragraphs,
                    b.paragraphs, double(b.paragraphs) / double(a.paragraphs), b.detect_ms / a.detect_ms,
                    b.pick_ms / a.pick_ms, b.plot_ms / a.plot_ms);
    }
    // A failed removal does not throw, and the exit status stays 0.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}
