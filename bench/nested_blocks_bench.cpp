// Blocks nested wide: block 1 inserts block 2 twice, block 2 block 3 twice, and so on; the
// last holds a line; model space holds an A3 frame and one insert of block 1. At 16, 20, 24
// and 40 levels the paths through the nesting number 2^levels, the blocks and references only
// 3 x levels. Each level count runs, each in its own cadhost process with the module, the batch
// plot (KV_DivezUrez_2) and the title-block batch plot (KV_DivezUrez_4; block 1 is named as a
// title block of the library the e2e sessions use), each window cancelled, and prints wall time
// and peak memory against the levels.
//
//   nested_blocks_bench [LEVELS...]      (default 16 20 24 40)
// A run is stopped after 120 seconds (shown as failed, 124).
// KORVEL_BENCH_CADHOST and KORVEL_BENCH_MODULE run another build's cadhost and module.
#include <unistd.h>

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Block k inserts block k + 1 at (0,0) and (1,0), each at half size; the last holds a line.
std::string Nested_Drawing(int levels)
{
    std::ostringstream out;
    out << "0\nSECTION\n2\nBLOCKS\n";
    for (int k = 1; k <= levels; ++k) {
        out << "0\nBLOCK\n2\n" << Block_Name(k) << "\n70\n0\n10\n0\n20\n0\n30\n0\n";
        if (k == levels)
            out << "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
        else
            for (const char* x : {"0", "1"})
                out << "0\nINSERT\n8\n0\n2\n" << Block_Name(k + 1) << "\n10\n" << x << "\n20\n0\n41\n0.5\n42\n0.5\n";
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

std::string Figures(const Child_Measure& m)
{
    char text[64];
    if (m.status != 0)
        std::snprintf(text, sizeof text, "failed (%d) %.2f s", m.status, m.seconds);
    else
        std::snprintf(text, sizeof text, "%8.3f s %8.1f MB", m.seconds, m.peak_mb);
    return text;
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
    };
    std::printf("%-8s %-8s %-16s %-24s %-24s\n", "levels", "blocks", "paths", commands[0].what, commands[1].what);
    for (int n : levels) {
        const fs::path drawing = folder / ("nested_" + std::to_string(n) + ".dxf");
        Write(drawing, Nested_Drawing(n));
        std::printf("%-8d %-8d %-16.0f", n, n, std::ldexp(1.0, n));
        for (const auto& command : commands) {
            Write(folder / "session.scr", command.script);
            const fs::path machine = folder / "machine";
            fs::remove_all(machine);
            Write_TK_Library(TK_Library_Path(machine));
            const Child_Measure m =
                Run_Child({"/usr/bin/timeout", kTimeLimit, cadhost, "--root", machine.string(), "--module", module,
                           "--script", (folder / "session.scr").string(), drawing.string()},
                          folder / "session.txt");
            std::printf(" %-24s", Figures(m).c_str());
        }
        std::printf("\n");
    }
    fs::remove_all(folder);
    return 0;
}
