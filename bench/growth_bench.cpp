// Work that must grow with the drawing, not its square: each case at one tenth of its size and
// at its size, each run in its own process, with the wall time and the peak memory of the run
// and how much each grew.
//
//   spline        opening a drawing of one SPLINE through 3,000 / 30,000 fit points
//   select        "select all" over 100,000 / 1,000,001 lines (the selection only)
//   names         the batch plot window (KV_DivezUrez_2) over 2,000 / 20,000 sheets, opened and
//                 cancelled in cadhost (the whole session)
//   single_text   the single plot (KV_DivezUrez_1, Tab, select all) and the batch plot of a
//                 frame holding one TEXT of 800,000 / 8,000,000 characters, in cadhost
//   single_mtext  the same with one MTEXT of 100,000 / 1,000,000 empty paragraphs
//   single_mtext_ab  the same with one MTEXT of 100,000 / 1,000,000 paragraphs "AB", each a
//                 line of its own, the single plot going on past the question on its paper
//
//   growth_bench [CASE...]
// Each run may take 6 GB of address space; one that needs more is shown as failed. The spline
// and selection cases keep the fastest of three runs.
// The cadhost cases run KORVEL_BENCH_CADHOST with the module KORVEL_BENCH_MODULE when set
// (another build's), else the ones built with this bench.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_child_run.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "dxf/dxf_reader.h"
#include "ed/command_line.h"
#include "ed/docman.h"
#include "ed/host_session.h"
#include "ed/selection.h"
#include "script/script_input.h"
#include "win/host_path_text.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The address space a run may take.
constexpr rlim_t kMemoryLimit = rlim_t(6) << 30;

using Measure = Child_Measure;

// Runs the program, its output to the file; wall time and peak memory. A child that prints
// "work-ms N" reports the time of its work alone.
Measure Run(const std::vector<std::string>& arguments, const fs::path& output)
{
    Measure m = Run_Child(arguments, output, kMemoryLimit);
    std::ifstream in(output);
    std::string word;
    double ms = 0.0;
    while (in >> word)
        if (word == "work-ms" && in >> ms) m.seconds = ms / 1000.0;
    return m;
}

// The fastest of three runs (short runs vary much from one to the next).
Measure Fastest(const std::vector<std::string>& arguments, const fs::path& output)
{
    Measure best = Run(arguments, output);
    for (int i = 1; i < 3 && best.status == 0; ++i) {
        const Measure m = Run(arguments, output);
        if (m.status != 0 || m.seconds < best.seconds) best = m;
    }
    return best;
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

double Ms_Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// --- in the child -------------------------------------------------------------------------

std::string Spline_Drawing(long points)
{
    std::ostringstream out;
    out << "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\n0\n100\nAcDbEntity\n100\nAcDbSpline\n70\n8\n71\n3\n74\n"
        << points << "\n";
    for (long i = 0; i < points; ++i)
        out << "11\n" << i * 0.5 << "\n21\n" << 40.0 * std::sin(i * 0.01) << "\n31\n0\n";
    out << "0\nENDSEC\n0\nEOF\n";
    return out.str();
}

int Open_Spline_Drawing(const std::string& path, long points)
{
    ZcDbDatabase db(false, true);
    const auto start = Clock::now();
    if (platform::Read_Dxf_File(&db, platform::Text_From_Host_Path(path)) != Zcad::eOk) return 2;
    std::printf("work-ms %.3f\n", Ms_Since(start));
    ZcDbObjectPointer<ZcDbBlockTableRecord> model(db.modelSpaceId(), ZcDb::kForRead);
    ZcDbBlockTableRecordIterator* it = nullptr;
    model->newIterator(it);
    int control_points = 0;
    for (; !it->done(); it->step()) {
        ZcDbEntity* entity = nullptr;
        if (it->getEntity(entity, ZcDb::kForRead) != Zcad::eOk) continue;
        if (auto* spline = ZcDbSpline::cast(entity)) control_points = spline->numControlPoints();
        entity->close();
    }
    delete it;
    return control_points == points ? 0 : 1;
}

int Select_All(long lines)
{
    platform::CommandLine::instance().set_echo_to_stdout(false);
    ZcApDocument* doc = platform::Add_Document(new ZcDbDatabase(true, false), true, L"C:\\bench.dxf");
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> model(doc->database()->modelSpaceId(), ZcDb::kForWrite);
        for (long i = 0; i < lines; ++i) {
            const double x = double(i % 1000), y = double(i / 1000);
            auto* line = new ZcDbLine(ZcGePoint3d(x, y, 0), ZcGePoint3d(x + 0.5, y + 0.5, 0));
            model->appendZcDbEntity(line);
            line->close();
        }
    }
    platform::ScriptInput::instance().push_text(std::string("select all\n"));
    ads_name ss;
    const auto start = Clock::now();
    const int rc = zcedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
    std::printf("work-ms %.3f\n", Ms_Since(start));
    int32_t found = 0;
    if (rc == RTNORM) zcedSSLength(ss, &found);
    platform::Close_All_Documents();
    return found == lines ? 0 : 1;
}

// --- the drawings of the cadhost cases ---------------------------------------------------

const char* kFrame = "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n420\n20\n0\n10\n420\n20\n297\n10\n0\n20\n297\n";

// Frames of 420 x 297, 100 to a row, each with a line in it.
std::string Sheets_Drawing(long sheets)
{
    std::ostringstream out;
    out << "0\nSECTION\n2\nENTITIES\n";
    for (long i = 0; i < sheets; ++i) {
        const long x = (i % 100) * 500, y = -(i / 100) * 400;
        out << "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n" << x << "\n20\n" << y << "\n10\n" << x + 420 << "\n20\n" << y
            << "\n10\n" << x + 420 << "\n20\n" << y + 297 << "\n10\n" << x << "\n20\n" << y + 297 << "\n";
        out << "0\nLINE\n8\n0\n10\n" << x + 10 << "\n20\n" << y + 10 << "\n11\n" << x + 100 << "\n21\n" << y + 100 << "\n";
    }
    out << "0\nENDSEC\n0\nEOF\n";
    return out.str();
}

// The frame and one TEXT of height 5 at (10, 10).
std::string Text_Drawing(long characters)
{
    std::string letters(size_t(characters), 'W');
    for (size_t i = 7; i < letters.size(); i += 8) letters[i] = 'i';
    return std::string("0\nSECTION\n2\nENTITIES\n") + kFrame + "0\nTEXT\n8\n0\n10\n10\n20\n10\n40\n5\n1\n" + letters +
           "\n0\nENDSEC\n0\nEOF\n";
}

// The frame and one MTEXT at (20, 280) of "注释" and paragraphs of the text given, in pieces of
// 250 characters.
std::string Mtext_Drawing(long paragraphs, const std::string& paragraph)
{
    std::string contents = "注释";
    for (long i = 0; i < paragraphs; ++i) contents += "\\P" + paragraph;
    std::string text = std::string("0\nSECTION\n2\nENTITIES\n") + kFrame +
                       "0\nMTEXT\n8\n0\n100\nAcDbEntity\n100\nAcDbMText\n10\n20\n20\n280\n40\n2.5\n41\n100\n";
    size_t at = 0;
    while (contents.size() - at > 250) {
        text += "3\n" + contents.substr(at, 250) + "\n";
        at += 250;
    }
    return text + "1\n" + contents.substr(at) + "\n0\nENDSEC\n0\nEOF\n";
}

std::string From_Env(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// --- the parent --------------------------------------------------------------------------

struct Row {
    std::string what;
    long small = 0, large = 0;
    Measure at_small, at_large;
};

std::string Figures(const Measure& m)
{
    char text[64];
    if (m.status != 0) std::snprintf(text, sizeof text, "failed (%d) %.2f s", m.status, m.seconds);
    else std::snprintf(text, sizeof text, "%8.3f s %8.1f MB", m.seconds, m.peak_mb);
    return text;
}

void Print(const Row& r)
{
    std::printf("%-34s %9ld: %-22s %9ld: %-22s", r.what.c_str(), r.small, Figures(r.at_small).c_str(), r.large,
                Figures(r.at_large).c_str());
    if (r.at_small.status == 0 && r.at_large.status == 0)
        std::printf("  x%.0f size: time x%.1f, memory x%.1f", double(r.large) / double(r.small),
                    r.at_large.seconds / r.at_small.seconds, r.at_large.peak_mb / r.at_small.peak_mb);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--spline") return Open_Spline_Drawing(argv[2], std::atol(argv[3]));
    if (argc == 3 && std::string(argv[1]) == "--select") return Select_All(std::atol(argv[2]));

    std::vector<std::string> cases;
    for (int i = 1; i < argc; ++i) cases.push_back(argv[i]);
    if (cases.empty()) cases = {"spline", "select", "names", "single_text", "single_mtext", "single_mtext_ab"};
    const fs::path folder = fs::temp_directory_path() / ("korvel_growth_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string self = fs::canonical("/proc/self/exe").string();
    const std::string cadhost = From_Env("KORVEL_BENCH_CADHOST", CADHOST_PATH);
    const std::string module = From_Env("KORVEL_BENCH_MODULE", MODULE_2025_PATH);
    auto session = [&](const std::string& drawing, const std::string& script) {
        const fs::path machine = folder / "machine";
        fs::remove_all(machine);
        return Run({cadhost, "--root", machine.string(), "--module", module, "--script", (folder / script).string(),
                    (folder / drawing).string()},
                   folder / "session.txt");
    };
    Write(folder / "names.scr", "command KV_DivezUrez_2\nenter\npick 2\n@IDD_DLG_BPLOT1 click IDCANCEL\nquit\n");
    Write(folder / "batch.scr", "command KV_DivezUrez_2\nenter\npick 2\n@IDD_DLG_BPLOT1 click IDOK\nquit\n");
    // The plot of a text that long (or of that many lines) asks whether so small a paper is right.
    Write(folder / "single_text.scr", "command KV_DivezUrez_1\nkey TAB\nselect all\nmsgbox YES\nquit\n");
    Write(folder / "single_mtext.scr", "command KV_DivezUrez_1\nkey TAB\nselect all\nquit\n");

    std::printf("%-34s %-33s %-33s\n", "case", "one tenth", "whole");
    for (const std::string& c : cases) {
        if (c == "spline") {
            Row r{"spline: open (fit points)", 3000, 30000, {}, {}};
            for (long n : {r.small, r.large}) {
                const fs::path dxf = folder / "spline.dxf";
                Write(dxf, Spline_Drawing(n));
                (n == r.small ? r.at_small : r.at_large) =
                    Fastest({self, "--spline", dxf.string(), std::to_string(n)}, folder / "child.txt");
            }
            Print(r);
        } else if (c == "select") {
            Row r{"select all (lines)", 100000, 1000001, {}, {}};
            for (long n : {r.small, r.large})
                (n == r.small ? r.at_small : r.at_large) =
                    Fastest({self, "--select", std::to_string(n)}, folder / "child.txt");
            Print(r);
        } else if (c == "names") {
            Row r{"batch plot window (sheets)", 2000, 20000, {}, {}};
            for (long n : {r.small, r.large}) {
                Write(folder / "sheets.dxf", Sheets_Drawing(n));
                (n == r.small ? r.at_small : r.at_large) = session("sheets.dxf", "names.scr");
            }
            Print(r);
        } else if (c == "single_text" || c == "single_mtext" || c == "single_mtext_ab") {
            const bool text = c == "single_text";
            const std::string paragraph = c == "single_mtext_ab" ? "AB" : "";
            const std::string kind =
                text ? "TEXT (characters)" : (paragraph.empty() ? "MTEXT (paragraphs)" : "MTEXT (\"AB\" lines)");
            Row single{"single plot, " + kind, text ? 800000 : 100000, text ? 8000000 : 1000000, {}, {}};
            Row batch = single;
            batch.what = "batch plot, " + kind;
            for (long n : {single.small, single.large}) {
                Write(folder / "text.dxf", text ? Text_Drawing(n) : Mtext_Drawing(n, paragraph));
                (n == single.small ? single.at_small : single.at_large) =
                    session("text.dxf", text || !paragraph.empty() ? "single_text.scr" : "single_mtext.scr");
                (n == batch.small ? batch.at_small : batch.at_large) = session("text.dxf", "batch.scr");
            }
            Print(single);
            Print(batch);
        } else {
            std::fprintf(stderr, "unknown case %s\n", c.c_str());
        }
    }
    fs::remove_all(folder);
    return 0;
}
