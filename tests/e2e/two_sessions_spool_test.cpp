// Two cadhost sessions on one machine printing to one printer at the same time, round after
// round: every job of either lands in the spool folder under a number of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "cadhost_runner.h"

namespace fs = std::filesystem;

namespace {

TEST(Two_Sessions_Spool, Sessions_Printing_To_One_Printer_At_Once_Keep_Every_Job)
{
    Cadhost_Runner first, second;
    const fs::path spool = first.folder() / "打印队列";
    fs::create_directories(spool);
    constexpr int Rounds = 4;
    // After printing, the command asks for the next range again.
    std::string steps = "command KV_DivezUrez_5\n";
    for (int round = 0; round < Rounds; ++round)
        steps += "enter\npick 2\n@830 click 1\n";
    steps += "quit\n";
    // Each session on a machine of its own whose printer spools into the one folder.
    auto session = [&](const Cadhost_Runner& runner) {
        const fs::path machine = runner.folder() / "machine";
        fs::create_directories(machine);
        std::string folder = "Z:" + spool.string();
        std::replace(folder.begin(), folder.end(), '/', '\\');
        std::ofstream(machine / ".printers") << "printer\tHP LaserJet M1536\t" << folder << "\t100\n"
                                             << "media\tISO_A4\tA4\t210\t297\t5\t5\t5\t5\n";
        const fs::path drawing = runner.folder() / "图纸.dxf";
        fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/frames.dxf", drawing);
        const fs::path script = runner.Write_Script("paper.scr", steps);
        return runner.Run({"--root", machine.string(), "--module", MODULE_2025_PATH, "--script", script.string(),
                           drawing.string()});
    };
    auto one = std::async(std::launch::async, session, std::cref(first));
    auto two = std::async(std::launch::async, session, std::cref(second));
    const Cadhost_Run run_one = one.get(), run_two = two.get();
    ASSERT_EQ(run_one.status, 0) << run_one.err << run_one.out;
    ASSERT_EQ(run_two.status, 0) << run_two.err << run_two.out;

    int jobs = 0, settings = 0;
    for (const auto& entry : fs::directory_iterator(spool)) {
        jobs += entry.path().extension() == ".pdf" ? 1 : 0;
        settings += entry.path().extension() == ".shd" ? 1 : 0;
        EXPECT_GT(fs::file_size(entry.path()), 0u) << entry.path();
    }
    // Each round prints the drawing's nine sheets.
    EXPECT_EQ(jobs, 2 * Rounds * 9);
    EXPECT_EQ(settings, jobs);
}

}  // namespace
