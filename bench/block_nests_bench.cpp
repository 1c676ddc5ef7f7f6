// Nests of blocks whose cost lies in their paths (tests/support/costly_drawings.h): blocks
// N0 .. N<levels - 1>, each inserting the next twice at one point, the last empty (with a line
// of the drawing beside the nest, so that the frame is not blank), inserting N0 again (a ring,
// the same line beside it), or holding a circle (two, three or four copies a level), under an
// A3 frame. The paths number copies^levels, the blocks and references (copies + 1) x levels. For each drawing it runs, each in its own cadhost process
// with the module, the batch plot's detection (KV_DivezUrez_2, its sheet list), the single plot
// of the frame's window to PDF (KV_DivezUrez_1) and the batch plot to PDF (KV_DivezUrez_2), and
// prints wall time and peak memory against the levels.
//
//   block_nests_bench [LEVELS...]      (default 23 26 30 40 64)
// A run is stopped after 120 seconds (shown as failed, 124).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_child_run.h"
#include "costly_drawings.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTimeLimit = "120";

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Figures(const Child_Measure& m)
{
    char text[64];
    if (m.status != 0) std::snprintf(text, sizeof text, "failed (%d) %.2f s", m.status, m.seconds);
    else std::snprintf(text, sizeof text, "%7.2f s %7.1f MB", m.seconds, m.peak_mb);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty()) levels = {23, 26, 30, 40, 64};
    const fs::path folder = fs::temp_directory_path() / ("korvel_block_nests_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const struct {
        const char* what;
        const char* script;
    } commands[] = {
        {"detection (KV_DivezUrez_2)", "command KV_DivezUrez_2\nenter\npick 2\n@712 rows 1164\nquit\n"},
        {"single plot (KV_DivezUrez_1)",
         "command KV_DivezUrez_1\nkey S\n@IDD_DLG_SINGLEPLOT_SETTING choose IDC_FORMAT_COMBO 0\n"
         "@IDD_DLG_SINGLEPLOT_SETTING click IDOK\npoint 0,0\npoint 420,297\nquit\n"},
        {"batch plot (KV_DivezUrez_2)", "command KV_DivezUrez_2\nenter\npick 2\n@IDD_DLG_BPLOT1 click IDOK\nquit\n"},
    };
    std::printf("%-18s %-7s", "nest", "levels");
    for (const auto& command : commands) std::printf(" | %-28s", command.what);
    std::printf("\n");
    const std::string line = costly_drawings::Line_Group_Codes(), circle = costly_drawings::Circle_Group_Codes();
    const struct {
        const char* what;
        std::string leaf;
        bool ring;
        std::string beside;
        int copies;
    } nests[] = {{"empty", "", false, line, 2},        {"ring", "", true, line, 2},
                 {"circle", circle, false, "", 2},     {"circle, 3 copies", circle, false, "", 3},
                 {"circle, 4 copies", circle, false, "", 4}};
    for (const auto& nest : nests) {
        for (int n : levels) {
            std::printf("%-18s %-7d", nest.what, n);
            for (const auto& command : commands) {
                const fs::path drawing_folder = folder / "drawing";
                fs::remove_all(drawing_folder);
                fs::create_directories(drawing_folder);
                const fs::path drawing = drawing_folder / ("nest_" + std::to_string(n) + ".dxf");
                Write(drawing, costly_drawings::Nested_Blocks(n, nest.leaf, nest.ring, nest.beside, nest.copies));
                Write(folder / "session.scr", command.script);
                const fs::path machine = folder / "machine";
                fs::remove_all(machine);
                const Child_Measure m = Run_Child({"/usr/bin/timeout", kTimeLimit, CADHOST_PATH, "--root",
                                                   machine.string(), "--module", MODULE_2025_PATH, "--script",
                                                   (folder / "session.scr").string(), drawing.string()},
                                                  folder / "session.txt");
                std::printf(" | %-28s", Figures(m).c_str());
            }
            std::printf("\n");
        }
    }
    fs::remove_all(folder);
    return 0;
}
