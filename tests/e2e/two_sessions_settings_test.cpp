// Two cadhost sessions on one machine, started together, round after round: one defines the
// sample's A3 title block while the other defines its A2 one, or one gives a command an alias
// while the other moves the vector resolution. Every definition and every change is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "cadhost_runner.h"

namespace fs = std::filesystem;

namespace {

const std::string Sample = KORVEL_SOURCE_DIR "/samples/sample.dxf";

fs::path Config_Folder(const fs::path& machine)
{
    return machine / "c" / "Users" / "korvel" / "AppData" / "Roaming" / "Korvel";
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
    return lines;
}

// A frame of the sample defined with its drawing number (A) and title (C), as
// samples/title_blocks.scr does; `x` is where the frame starts, `a` and `c` the ranges' x.
std::string Define_Steps(int x, int a, int c)
{
    auto point = [](int px, int py) { return "point " + std::to_string(px) + "," + std::to_string(py) + "\n"; };
    return "command KV_DivezUrez_3\n"
           "@IDD_DLG_TK_DEFINE click IDC_TKD_NEW\n"
           "select crossing " + std::to_string(x - 1) + ",100 " + std::to_string(x + 1) + ",101\n"
           "@IDD_DLG_TK_SET click IDC_TKS_RANGE_A\n" + point(a, 5) + point(a + 40, 25) +
           "@IDD_DLG_TK_SET click IDC_TKS_RANGE_C\n" + point(c, 5) + point(c + 90, 25) +
           "@IDD_DLG_TK_SET click IDC_TKS_NAME_RULE\n"
           "@IDD_DLG_TK_NAME text IDC_TK_NAME_PATTERN \"A_C\"\n"
           "@IDD_DLG_TK_NAME click IDOK\n"
           "@IDD_DLG_TK_SET click IDOK\n"
           "@IDD_DLG_TK_DEFINE click IDOK\n"
           "quit\n";
}

class Two_Sessions_Settings : public ::testing::Test {
protected:
    static constexpr int Rounds = 20;

    void SetUp() override
    {
        // A first session sets the host profile up; each round starts on a copy of its machine.
        set_up = first.folder() / "set-up";
        fs::create_directories(set_up / "c");
        const fs::path script = first.Write_Script("set-up.scr", "command Korvel\n");
        const Cadhost_Run run =
            first.Run({"--root", set_up.string(), "--module", MODULE_2025_PATH, "--script", script.string(), ""});
        ASSERT_EQ(run.status, 0) << run.err << run.out;
    }

    // Runs the two scripts side by side on a fresh copy of the set-up machine; false (with the
    // failure recorded) when a session failed.
    bool Run_Round(int round, const std::string& one_steps, const std::string& two_steps)
    {
        machine = first.folder() / ("round-" + std::to_string(round));
        fs::copy(set_up, machine, fs::copy_options::recursive);
        const fs::path one_script = first.Write_Script("one.scr", one_steps);
        const fs::path two_script = second.Write_Script("two.scr", two_steps);
        auto session = [this](const Cadhost_Runner& runner, const fs::path& script) {
            return runner.Run({"--root", machine.string(), "--module", MODULE_2025_PATH, "--script", script.string(),
                               Sample});
        };
        auto one = std::async(std::launch::async, session, std::cref(first), one_script);
        auto two = std::async(std::launch::async, session, std::cref(second), two_script);
        const Cadhost_Run run_one = one.get(), run_two = two.get();
        EXPECT_EQ(run_one.status, 0) << run_one.err << run_one.out;
        EXPECT_EQ(run_two.status, 0) << run_two.err << run_two.out;
        return run_one.status == 0 && run_two.status == 0;
    }

    Cadhost_Runner first, second;
    fs::path set_up, machine;
};

TEST_F(Two_Sessions_Settings, Sessions_Defining_Title_Blocks_At_Once_Keep_Every_Definition)
{
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Run_Round(round, Define_Steps(0, 235, 275), Define_Steps(1000, 1409, 1449)));
        const std::vector<std::string> library = Lines(Read_File(Config_Folder(machine) / "BPlot_TK.tk"));
        ASSERT_GT(library.size(), 2u);
        EXPECT_EQ(library[1], "2") << "definitions in the library";
        // The block names in the file's code page (CP936): "KV_图框A3", "KV_图框A2".
        for (const char* block : {"KV_\xCD\xBC\xBF\xF2" "A3", "KV_\xCD\xBC\xBF\xF2" "A2"})
            EXPECT_NE(std::find(library.begin(), library.end(), block), library.end()) << block;
        EXPECT_FALSE(fs::exists(Config_Folder(machine) / "BPlot_TK.tk.lock"));
    }
}

TEST_F(Two_Sessions_Settings, Sessions_Changing_Settings_At_Once_Keep_Every_Change)
{
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        // The alias "PP" for command 2 (the shortcut window's OK saves), and the vector
        // resolution at slider position 50 (saved when the session ends).
        ASSERT_TRUE(Run_Round(round,
                              "command KV_DivezUrez_9\n@253 cell 1164 1 1\n@253 text 202 \"PP\"\n@253 click 1\nquit\n",
                              "command KV_DivezUrez_14\n@825 choose 931 50\n@825 click 1\nquit\n"));
        const std::vector<std::string> settings = Lines(Read_File(Config_Folder(machine) / "BPlot_Cfg_ZCAD.cfg"));
        // The version stamp, the option block of 45 lines, the alias count and two lines an alias,
        // then the program-wide fields, the vector resolution the eleventh.
        ASSERT_GT(settings.size(), 49u);
        EXPECT_EQ(settings[46], "1") << "aliases";
        EXPECT_EQ(settings[47], "2");
        EXPECT_EQ(settings[48], "PP");
        ASSERT_GT(settings.size(), 59u);
        EXPECT_EQ(settings[59], "50") << "vector resolution";
        EXPECT_FALSE(fs::exists(Config_Folder(machine) / "BPlot_Cfg_ZCAD.cfg.lock"));
    }
}

}  // namespace
