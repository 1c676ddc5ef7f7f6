// Small drawings that cost much when the work is not bounded (tests/support/costly_drawings.h):
// arrays of 100 x 100 and 1000 x 1000 cells of arrays of as many cells, three polylines of
// bulge 1e300, one text of 8 MB. For each it runs, each in its own process, the batch plot's
// detection (KV_DivezUrez_2), the detection with the PDF file of its sheet, and a pick of the
// single plot (KV_DivezUrez_1 on a point off the drawing's lines) in cadhost with the module,
// and a PDF plot of the frame (420 x 297 on A3) in this program, and prints wall time and peak
// memory (for the large file also against its size).
//
//   costly_drawings_bench [FOLDER]      (default: a new folder under /tmp, removed at the end)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_child_run.h"
#include "costly_drawings.h"
#include "db/dbdatabase.h"
#include "dxf/dxf_reader.h"
#include "plot/plot_job.h"
#include "win/host_path_text.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

using Measure = Child_Measure;

// Runs the program with the arguments, its output to the file; wall time and peak memory.
Measure Run(const std::vector<std::string>& arguments, const fs::path& output) { return Run_Child(arguments, output); }

// In the child: the drawing's frame plotted to the PDF file.
int Plot(const std::string& drawing, const std::string& pdf)
{
    ZcDbDatabase db(false, true);
    if (platform::Read_Dxf_File(&db, platform::Text_From_Host_Path(drawing)) != Zcad::eOk) return 2;
    platform::PlotJob job;
    job.database = &db;
    job.paper.width_mm = 297, job.paper.height_mm = 420;
    job.landscape = true;
    job.window_min = {0, 0};
    job.window_max = {420, 297};
    job.output_path = platform::Text_From_Host_Path(pdf);
    return platform::Render_Plot(job).ok ? 0 : 1;
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Time and peak memory; against the file's size where the file is of some size.
std::string Figures(const Measure& m, double file_mb)
{
    char text[96];
    if (m.status != 0) std::snprintf(text, sizeof text, "failed (%d) after %.2f s", m.status, m.seconds);
    else if (file_mb < 1.0) std::snprintf(text, sizeof text, "%6.2f s %7.1f MB", m.seconds, m.peak_mb);
    else std::snprintf(text, sizeof text, "%6.2f s %7.1f MB (%4.1f x)", m.seconds, m.peak_mb, m.peak_mb / file_mb);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--plot") return Plot(argv[2], argv[3]);
    const bool temporary = argc < 2;
    const fs::path folder = temporary ? fs::temp_directory_path() / ("korvel_costly_" + std::to_string(getpid()))
                                      : fs::absolute(argv[1]);
    fs::create_directories(folder);
    const fs::path self = fs::canonical("/proc/self/exe");

    struct Drawing {
        const char* name;
        std::string text;
    };
    const std::vector<Drawing> drawings = {
        {"nested_100.dxf", costly_drawings::Nested_Arrays(100)},
        {"nested_1000.dxf", costly_drawings::Nested_Arrays(1000)},
        {"huge_bulges.dxf", costly_drawings::Huge_Bulges()},
        {"huge_text.dxf", costly_drawings::Huge_Text(8u << 20)},
    };
    Write(folder / "detect.scr", "command KV_DivezUrez_2\nenter\npick 2\n@712 rows 1164\n");
    Write(folder / "print.scr", "command KV_DivezUrez_2\nenter\npick 2\n@IDD_DLG_BPLOT1 click IDOK\nquit\n");
    // A point in a gap between the lines of the arrays: every cell near it is looked at.
    Write(folder / "pick.scr", "command KV_DivezUrez_1\nkey TAB\npoint 150.7,150.2\n");
    std::printf("%-16s %9s | %-27s | %-27s | %-27s | %-27s\n", "drawing", "file", "detection (KV_DivezUrez_2)",
                "detection and its PDF", "pick (KV_DivezUrez_1)", "PDF plot of the frame");
    for (const Drawing& d : drawings) {
        const fs::path path = folder / d.name;
        Write(path, d.text);
        const double file_mb = double(fs::file_size(path)) / (1024.0 * 1024.0);
        auto session = [&](const char* script) {
            const fs::path machine = folder / "machine";
            fs::remove_all(machine);
            return Run({CADHOST_PATH, "--root", machine.string(), "--module", MODULE_2025_PATH, "--script",
                        (folder / script).string(), path.string()},
                       folder / "session.txt");
        };
        const Measure detection = session("detect.scr");
        const Measure print = session("print.scr");
        const Measure pick = session("pick.scr");
        const Measure plot = Run({self.string(), "--plot", path.string(), (folder / "plot.pdf").string()},
                                 folder / "plot.txt");
        char size[32];
        std::snprintf(size, sizeof size, "%.1f KB", file_mb * 1024.0);
        std::printf("%-16s %9s | %-27s | %-27s | %-27s | %-27s\n", d.name, size, Figures(detection, file_mb).c_str(),
                    Figures(print, file_mb).c_str(), Figures(pick, file_mb).c_str(), Figures(plot, file_mb).c_str());
    }
    if (temporary) fs::remove_all(folder);
    return 0;
}
