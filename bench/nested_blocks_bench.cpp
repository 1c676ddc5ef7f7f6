// Blocks nested wide: block 1 inserts block 2 two or three times, block 2 block 3 as often, and
// so on; the last holds a line, a circle and a text; model space holds an A3 frame and one insert
// of block 1. The copies either lie side by side, each at 1/width of the size (the nest keeps
// the size of its block, its copies falling below any device's resolution), or stacked on one
// another at full size (every copy shows). At 16, 20, 24 and 40 levels the paths through the
// nesting number width^levels, the blocks and references only (width + 1) x levels. Each drawing
// runs, each in its own cadhost process with the module, the batch plot (KV_DivezUrez_2) and the
// title-block batch plot (KV_DivezUrez_4; block 1 is named as a title block of the library the
// e2e sessions use), each window cancelled, and the batch plot's PDF of the sheet; it prints
// wall time and peak memory against the levels, and the PDF's size.
//
//   nested_blocks_bench [LEVELS...]      (default 16 20 24 40)
// A run is stopped after 120 seconds (shown as failed, 124).
// KORVEL_BENCH_CADHOST and KORVEL_BENCH_MODULE run another build's cadhost and module.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench_child_run.h"
#include "tk_library_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTimeLimit = "120";

// The name of block k (1 the outermost).
std::string Block_Name(int k) { return k == 1 ? "TK_PLAIN" : "N" + std::to_string(k); }

// Block k inserts block k + 1 `width` times: side by side at 1, 2... at 1/width of the size, or
// stacked at the origin at full size. The last holds a line, a circle and a text.
std::string Nested_Drawing(int levels, int width, bool stacked)
{
    std::ostringstream out;
    out << "0\nSECTION\n2\nBLOCKS\n";
    for (int k = 1; k <= levels; ++k) {
        out << "0\nBLOCK\n2\n" << Block_Name(k) << "\n70\n0\n10\n0\n20\n0\n30\n0\n";
        if (k == levels) {
            out << "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
                << "0\nCIRCLE\n8\n0\n10\n0.5\n20\n0.5\n40\n0.5\n"
                << "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n0.25\n1\nNest\n";
        } else {
            for (int i = 0; i < width; ++i) {
                out << "0\nINSERT\n8\n0\n2\n" << Block_Name(k + 1) << "\n10\n" << (stacked ? 0 : i) << "\n20\n0\n";
                if (!stacked) out << "41\n" << 1.0 / width << "\n42\n" << 1.0 / width << "\n";
            }
        }
        out << "0\nENDBLK\n";
    }
    out << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
        << "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n420\n20\n0\n10\n420\n20\n297\n10\n0\n20\n297\n"
        << "0\nINSERT\n8\n0\n2\n" << Block_Name(1) << "\n10\n100\n20\n100\n41\n50\n42\n50\n0\nENDSEC\n0\nEOF\n";
    return out.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string From_Env(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Time and peak memory; "no title block" when the title-block batch found none to list (the
// nest's box is not the library's frame).
std::string Figures(const Child_Measure& m, const fs::path& output)
{
    std::ifstream in(output, std::ios::binary);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    char text[64];
    if (m.status != 0 && said.find("未选择到图框") != std::string::npos)
        std::snprintf(text, sizeof text, "no title block %.2f s", m.seconds);
    else if (m.status != 0)
        std::snprintf(text, sizeof text, "failed (%d) %.2f s", m.status, m.seconds);
    else
        std::snprintf(text, sizeof text, "%8.3f s %8.1f MB", m.seconds, m.peak_mb);
    return text;
}

// The size of the PDF files under the folder, in megabytes.
double Pdf_Megabytes(const fs::path& folder)
{
    double bytes = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".pdf") bytes += double(it->file_size(ec));
    return bytes / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i)
        levels.push_back(std::atoi(argv[i]));
    if (levels.empty())
        levels = {16, 20, 24, 40};
    const fs::path folder = fs::temp_directory_path() / ("korvel_nested_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string cadhost = From_Env("KORVEL_BENCH_CADHOST", CADHOST_PATH);
    const std::string module = From_Env("KORVEL_BENCH_MODULE", MODULE_2025_PATH);
    const struct {
        const char* what;
        const char* script;
    } commands[] = {
        {"KV_DivezUrez_2", "command KV_DivezUrez_2\nenter\npick 2\n@IDD_DLG_BPLOT1 click IDCANCEL\nquit\n"},
        {"KV_DivezUrez_4", "command KV_DivezUrez_4\nenter\npick 2\n@806 click 2\nquit\n"},
        {"PDF (KV_DivezUrez_2)", "command KV_DivezUrez_2\nenter\npick 2\n@IDD_DLG_BPLOT1 click IDOK\nquit\n"},
    };
    std::printf("%-8s %-14s %-10s %-24s %-24s %-24s %s\n", "levels", "copies", "paths", commands[0].what,
                commands[1].what, commands[2].what, "PDF size");
    for (int n : levels) {
        for (const bool stacked : {false, true}) {
            for (const int width : {2, 3}) {
                const fs::path drawing_folder = folder / "drawing";
                fs::remove_all(drawing_folder);
                fs::create_directories(drawing_folder);
                const fs::path drawing = drawing_folder / ("nested_" + std::to_string(n) + ".dxf");
                Write(drawing, Nested_Drawing(n, width, stacked));
                const std::string copies = std::to_string(width) + (stacked ? " stacked" : " side by side");
                std::printf("%-8d %-14s %-10.2g", n, copies.c_str(), std::pow(double(width), n));
                for (const auto& command : commands) {
                    Write(folder / "session.scr", command.script);
                    const fs::path machine = folder / "machine";
                    fs::remove_all(machine);
                    Write_TK_Library(TK_Library_Path(machine));
                    const Child_Measure m = Run_Child({"/usr/bin/timeout", kTimeLimit, cadhost, "--root",
                                                       machine.string(), "--module", module, "--script",
                                                       (folder / "session.scr").string(), drawing.string()},
                                                      folder / "session.txt");
                    std::printf(" %-24s", Figures(m, folder / "session.txt").c_str());
                }
                std::printf(" %.2f MB\n", Pdf_Megabytes(drawing_folder));
            }
        }
    }
    fs::remove_all(folder);
    return 0;
}
