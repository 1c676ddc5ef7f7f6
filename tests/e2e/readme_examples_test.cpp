// The examples of the README's user part, read from the README as it stands and run as it
// says. Session scripts run on the sample drawing, twice on one machine; a script that begins
// with a comment "On a fresh machine" gets a fresh machine for each run, and a third run on a
// used one must stop at the question its comment quotes. Shell scripts (```sh blocks) run as
// written from a clone of the repository after scripts/demo.sh, twice.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "page_ink.h"
#include "real_drawings.h"
#include "session_output.h"

namespace fs = std::filesystem;

namespace {

struct Readme_Example {
    int line = 0;  // of its first step in the README
    std::string script;
};

bool Starts_With(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

struct Readme_Examples {
    std::vector<Readme_Example> sessions;
    std::vector<Readme_Example> shells;
};

// The code blocks before "## Developer notes": session scripts, indented by four blanks or
// fenced by ```, that hold a `command` step; shell scripts fenced by ```sh.
Readme_Examples Examples_Of(const fs::path& readme)
{
    std::ifstream in(readme);
    Readme_Examples examples;
    Readme_Example block;
    bool fenced = false, shell = false, after_blank = true;
    int number = 0;
    auto close_block = [&] {
        if (shell)
            examples.shells.push_back(block);
        else if (block.script.find("\ncommand ") != std::string::npos || Starts_With(block.script, "command "))
            examples.sessions.push_back(block);
        block = Readme_Example();
        shell = false;
    };
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (Starts_With(line, "## Developer notes"))
            break;
        if (Starts_With(line, "```")) {
            if (fenced)
                close_block();
            else
                shell = line == "```sh";
            fenced = !fenced;
            block.line = number + 1;
            continue;
        }
        const bool indented = Starts_With(line, "    ") && (after_blank || !block.script.empty());
        if (fenced || indented) {
            if (block.script.empty())
                block.line = number;
            block.script += (fenced ? line : line.substr(4)) + "\n";
        } else if (!line.empty() && !block.script.empty()) {
            close_block();
        }
        after_blank = line.empty();
    }
    close_block();
    return examples;
}

TEST(Readme_Examples, Each_Runs_As_Written_Twice_On_One_Machine)
{
    const std::vector<Readme_Example> examples = Examples_Of(KORVEL_SOURCE_DIR "/README.md").sessions;
    ASSERT_GE(examples.size(), 2u) << "the README's session scripts were not found";
    for (const Readme_Example& example : examples) {
        SCOPED_TRACE("README.md:" + std::to_string(example.line) + "\n" + example.script);
        const bool fresh_each_run = Starts_With(example.script, "# On a fresh machine");
        Cadhost_Runner runner;
        fs::create_directories(runner.folder() / "samples");
        fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", runner.folder() / "samples" / "sample.dxf");
        const fs::path script = runner.Write_Script("example.scr", example.script);
        for (int run = 1; run <= 2; ++run) {
            const std::string machine = fresh_each_run ? "machine" + std::to_string(run) : "machine";
            const Cadhost_Run result = runner.Run_In(runner.folder(), {"--root", machine, "--module", MODULE_2025_PATH,
                                                                        "--script", script.string(), "samples/sample.dxf"});
            EXPECT_EQ(result.status, 0) << "run " << run << "\n" << result.err << result.out;
        }
        if (!fresh_each_run)
            continue;
        // Its comment quotes what a second run on the same machine meets (up to " …").
        const size_t open = example.script.find('"'), close = example.script.find(" \u2026", open);
        ASSERT_TRUE(open != std::string::npos && close != std::string::npos) << "no quoted question";
        const std::string question = example.script.substr(open + 1, close - open - 1);
        const Cadhost_Run again = runner.Run_In(runner.folder(), {"--root", "machine1", "--module", MODULE_2025_PATH,
                                                                   "--script", script.string(), "samples/sample.dxf"});
        EXPECT_EQ(again.status, 1) << again.out;
        EXPECT_NE(again.err.find(question), std::string::npos) << question << "\n" << again.err;
    }
}

// A clone after scripts/demo.sh: the samples, and in build-demo/ cadhost and the plug-in folder
// of the 2025 module (this build's); a home folder of its own.
fs::path Make_Clone(const Cadhost_Runner& runner)
{
    const fs::path clone = runner.folder() / "korvel";
    fs::create_directories(clone / "build-demo" / "bin");
    fs::create_directories(runner.folder() / "home");
    fs::copy(KORVEL_SOURCE_DIR "/samples", clone / "samples", fs::copy_options::recursive);
    fs::create_symlink(CADHOST_PATH, clone / "build-demo" / "bin" / "cadhost");
    fs::create_directory_symlink(fs::path(MODULE_2025_PATH).parent_path(), clone / "build-demo" / "zw2025");
    return clone;
}

// Runs the shell script in the clone as the README says, `bash FILE`, with a home and a
// temporary folder of its own; its output with "exit status N" at the end. With `errors` its
// standard error comes after its standard output, and errors gets it alone.
std::string Run_Shell(const Cadhost_Runner& runner, const fs::path& clone, const std::string& script,
                      std::string* errors = nullptr)
{
    std::ofstream(runner.folder() / "example.sh") << script;
    fs::create_directories(runner.folder() / "tmp");
    const std::string command = "cd " + Quoted(clone) + " && HOME=" + Quoted(runner.folder() / "home") + " TMPDIR=" +
                                Quoted(runner.folder() / "tmp") + " timeout " + std::to_string(Cadhost_Time_Limit()) + " bash " +
                                Quoted(runner.folder() / "example.sh");
    if (errors == nullptr)
        return Shell(command + " 2>&1; echo \"exit status $?\"");
    const fs::path error_file = runner.folder() / "example.err";
    const std::string out =
        Shell(command + " 2>" + Quoted(error_file) + "; status=$?; cat " + Quoted(error_file) + "; echo \"exit status $status\"");
    *errors = Read_File(error_file);
    return out;
}

// The text with the clone's folder left out of the paths in it (cadhost names a drawing by
// its whole path).
std::string Relative_To_Clone(std::string text, const fs::path& clone)
{
    const std::string folder = clone.string() + "/";
    for (size_t at; (at = text.find(folder)) != std::string::npos;)
        text.erase(at, folder.size());
    return text;
}

// Every file under the folder with its size, one a line.
std::string Files_Under(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !entry.is_symlink())
            files.push_back(fs::relative(entry.path(), folder).string() + " " + std::to_string(entry.file_size()));
    std::sort(files.begin(), files.end());
    std::string text;
    for (const std::string& file : files)
        text += file + "\n";
    return text;
}

// The script with its first line, the DRAWING=... line, naming another drawing, and the
// variables set as the README tells (each NAME=VALUE of the blank-separated list replaces the
// line "NAME=..."; empty: none).
std::string With_Drawing(const std::string& script, const std::string& drawing, const std::string& variables)
{
    std::string changed = "DRAWING=" + drawing + script.substr(script.find('\n'));
    std::istringstream list(variables);
    for (std::string variable; list >> variable;) {
        const std::string name = variable.substr(0, variable.find('=') + 1);
        const size_t at = changed.find("\n" + name);
        if (at == std::string::npos)
            return "echo 'the script sets no " + name + "'; exit 3\n";
        changed.replace(at + 1, changed.find('\n', at + 1) - at - 1, variable);
    }
    return changed;
}

TEST(Readme_Examples, The_Shell_Scripts_Run_As_Written_After_The_Demo_Twice)
{
    const std::vector<Readme_Example> examples = Examples_Of(KORVEL_SOURCE_DIR "/README.md").shells;
    ASSERT_GE(examples.size(), 2u) << "the README's shell scripts were not found";
    for (const Readme_Example& example : examples) {
        SCOPED_TRACE("README.md:" + std::to_string(example.line) + "\n" + example.script);
        Cadhost_Runner runner;
        const fs::path clone = Make_Clone(runner);
        for (int run = 1; run <= 2; ++run) {
            const std::string out = Run_Shell(runner, clone, example.script);
            EXPECT_NE(out.find("exit status 0\n"), std::string::npos) << "run " << run << "\n" << out;
            EXPECT_NE(out.find(".pdf\n"), std::string::npos) << "run " << run << " lists no PDF file\n" << out;
        }
    }
}

// A drawing name with a typo (the letter O for a zero) in a folder of the user's: only the
// README's own default is made from the sample; the scripts stop with a message and write
// nothing.
TEST(Readme_Examples, The_Shell_Scripts_Stop_On_A_Mistyped_Drawing_And_Write_Nothing)
{
    const std::vector<Readme_Example> examples = Examples_Of(KORVEL_SOURCE_DIR "/README.md").shells;
    ASSERT_GE(examples.size(), 2u) << "the README's shell scripts were not found";
    for (const Readme_Example& example : examples) {
        SCOPED_TRACE("README.md:" + std::to_string(example.line) + "\n" + example.script);
        Cadhost_Runner runner;
        const fs::path clone = Make_Clone(runner);
        fs::create_directories(clone / "out" / "项目");
        fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", clone / "out" / "项目" / "DIN7200.dxf");
        const std::string before = Files_Under(clone);
        const std::string out = Run_Shell(runner, clone, With_Drawing(example.script, "out/项目/DIN72OO.dxf", ""));
        EXPECT_NE(out.find("No drawing out/项目/DIN72OO.dxf: check the name given in DRAWING.\n"), std::string::npos) << out;
        EXPECT_NE(out.find("exit status 1\n"), std::string::npos) << out;
        EXPECT_EQ(Files_Under(clone), before);
        EXPECT_EQ(Files_Under(runner.folder() / "tmp") + Files_Under(runner.folder() / "home"), "");
    }
}

// scripts/demo.sh run twice in a clone whose out/ holds the user's drawing folder of the
// README's scripts, plots of theirs beside the demo's (named as the demo names its own; one
// in a folder the first run makes) and a note: the demo replaces only what it wrote. The
// clone's setup is a stand-in: the build is there already.
TEST(Readme_Examples, The_Demo_Keeps_What_It_Did_Not_Write_Twice)
{
    Cadhost_Runner runner;
    const fs::path clone = Make_Clone(runner);
    fs::create_directories(clone / "scripts");
    fs::copy_file(KORVEL_SOURCE_DIR "/scripts/demo.sh", clone / "scripts" / "demo.sh");
    std::ofstream(clone / "scripts" / "setup.sh") << "#!/bin/sh\nexit 0\n";
    fs::permissions(clone / "scripts" / "setup.sh", fs::perms::owner_exec, fs::perm_options::add);
    const fs::path out = clone / "out";
    fs::create_directories(out / "我的图纸");
    fs::create_directories(out / "PDF");
    fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", out / "我的图纸" / "总图.dxf");
    std::ofstream(out / "我的图纸" / "说明.txt") << "图纸说明\n";
    std::ofstream(out / "PDF" / "总图01.pdf") << "%PDF-1.4 the user's plot\n";
    std::ofstream(out / "PDF" / "sample05.pdf") << "%PDF-1.4 the user's fifth sheet\n";
    std::ofstream(out / "笔记.txt") << "notes\n";
    std::string users = Files_Under(out);
    for (int run = 1; run <= 2; ++run) {
        if (run == 2) {
            std::ofstream(out / "title-blocks" / "PDF" / "KV-999_总图 x.pdf") << "%PDF-1.4 the user's title-block plot\n";
            users += "title-blocks/PDF/KV-999_总图 x.pdf 37\n";
        }
        const std::string said = Run_Shell(runner, clone, "exec bash scripts/demo.sh\n");
        EXPECT_NE(said.find("exit status 0\n"), std::string::npos) << "run " << run << "\n" << said;
        // The companion is loaded from the start: its merge command is known at once.
        EXPECT_EQ(said.find("Unknown command"), std::string::npos) << "run " << run << "\n" << said;
        // The user's files are there as they were, the demo's own beside them.
        const std::string now = Files_Under(out);
        std::istringstream lines(users);
        for (std::string line; std::getline(lines, line);)
            EXPECT_NE(now.find(line + "\n"), std::string::npos) << "run " << run << ": " << line << "\n" << now;
        EXPECT_EQ(Read_File(out / "我的图纸" / "说明.txt"), "图纸说明\n");
        for (const char* file : {"PDF/sample04.pdf", "merged.pdf", "title-blocks/merged.pdf"})
            EXPECT_TRUE(fs::exists(out / file)) << "run " << run << ": " << file << "\n" << said;
        // It lists its own files only.
        for (const char* file : {"总图01.pdf", "sample05.pdf", "KV-999"})
            EXPECT_EQ(said.find(file), std::string::npos) << file << "\n" << said;
        EXPECT_NE(said.find("\n  out/PDF/sample04.pdf\n"), std::string::npos) << said;
        EXPECT_NE(said.find("\n  out/title-blocks/PDF/KV-004_详图.pdf\n"), std::string::npos) << said;
    }
}

// The same scripts on drawings of other programs, the one thing a user sets changed: a
// drawing whose sheets raise the boxes "papers too small" and "too large", and one whose
// model space holds no frame, so that its rectangles become sheets and take the layouts'
// scale, at which Print plots nothing: the batch says so and fails; the README's `SPACES=1`
// plots its layouts alone. The title-block batch, with the sample's library, says it knows
// none of their title blocks and fails.
TEST(Readme_Examples, The_Shell_Scripts_Survive_Real_Drawings_Twice)
{
    const std::vector<Readme_Example> examples = Examples_Of(KORVEL_SOURCE_DIR "/README.md").shells;
    ASSERT_GE(examples.size(), 2u) << "the README's shell scripts were not found";
    const struct {
        const char* drawing;
        const char* variable;     // as the README tells for such a drawing
        const char* batch;        // what the batch to files says, and its exit status
        int batch_status;
        const char* title_block;  // what the title-block batch says (it fails)
    } cases[] = {
        {"qcad/libraries/templates/metric/dl3dl/DIN7200.dxf", "", "DIN720001.pdf\n", 0, "knows none of the title blocks"},
        {"dxf-json/sample/A_000217.dxf", "", "No sheet was plotted", 1, "knows none of the title blocks"},
        {"dxf-json/sample/A_000217.dxf", "SPACES=1", "/PDF/A_00021702.pdf\nexit status 0\n", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.drawing) + " " + c.variable);
        KORVEL_REQUIRE_REAL_DRAWING(c.drawing);
        Cadhost_Runner runner;
        const fs::path clone = Make_Clone(runner);
        const fs::path copy = clone / "out" / "真实 图纸" / fs::path(c.drawing).filename();
        fs::create_directories(copy.parent_path());
        fs::copy_file(korvel_test::Real_Drawing(c.drawing), copy);
        for (size_t i = 0; i < 2; ++i) {
            const char* expected = i == 0 ? c.batch : c.title_block;
            if (expected == nullptr)
                continue;
            const int status = i == 0 ? c.batch_status : 1;
            SCOPED_TRACE("README.md:" + std::to_string(examples[i].line));
            const std::string script = With_Drawing(examples[i].script, Quoted(copy), c.variable);
            for (int run = 1; run <= 2; ++run) {
                const std::string out = Run_Shell(runner, clone, script);
                EXPECT_NE(out.find("exit status " + std::to_string(status) + "\n"), std::string::npos)
                    << "run " << run << "\n" << out;
                EXPECT_NE(out.find(expected), std::string::npos) << "run " << run << "\n" << out;
            }
        }
    }
}

// The README's recipe for a title block of one's own: the definition example saved as the
// file it names, run by its cadhost line on a machine of its own name; the title-block batch,
// its LIBRARY set as the recipe says, then plots the sheets that library knows.
TEST(Readme_Examples, The_Title_Block_Recipe_Keeps_Its_Library_For_The_Title_Block_Script)
{
    const fs::path readme = KORVEL_SOURCE_DIR "/README.md";
    const Readme_Examples examples = Examples_Of(readme);
    ASSERT_GE(examples.shells.size(), 2u) << "the README's shell scripts were not found";
    const auto definition = std::find_if(examples.sessions.begin(), examples.sessions.end(), [](const Readme_Example& e) {
        return e.script.find("command KV_DivezUrez_3\n") != std::string::npos;
    });
    ASSERT_NE(definition, examples.sessions.end()) << "the definition example was not found";
    const std::string text = Read_File(readme);
    std::smatch command, library;
    ASSERT_TRUE(std::regex_search(text, command, std::regex("\n    (build-demo/bin/cadhost --root out/[^\n]*--script ([^ ]+) [^\n]*)\n")))
        << "the recipe's cadhost line was not found";
    ASSERT_TRUE(std::regex_search(text, library, std::regex("`(LIBRARY=\"[^\"`]*\")`"))) << "the recipe's LIBRARY was not found";

    Cadhost_Runner runner;
    const fs::path clone = Make_Clone(runner);
    fs::create_directories(clone / "out" / "我的图纸");
    fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", clone / "out" / "我的图纸" / "总图.dxf");
    std::ofstream(clone / command[2].str()) << definition->script;
    const std::string defined = Run_Shell(runner, clone, command[1].str() + "\n");
    ASSERT_NE(defined.find("exit status 0\n"), std::string::npos) << command[1] << "\n" << defined;
    const std::string out =
        Run_Shell(runner, clone, With_Drawing(examples.shells[1].script, "\"out/我的图纸/总图.dxf\"", library[1].str()));
    EXPECT_NE(out.find("exit status 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nout/我的图纸/PDF/KV-001_总平面图.pdf\nout/我的图纸/PDF/KV-002_立面图.pdf\n"
                       "out/我的图纸/PDF/KV-004_详图.pdf\n"),
              std::string::npos)
        << out;
}

// A drawing of no frames, as a model space drawn without them.
const char* const Drawing_Without_Frames =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n";

// The scripts list what their run wrote and nothing older, and fail with one line saying why
// when the run wrote nothing, alone on standard error: the drawing's PDF and JPG folders (in a
// folder of a blank) hold files of an earlier run; a DWG file (cadhost reads none), a drawing
// without frames and a picker entry there is not stop the script with exit status 1, no file
// listed and the reason cadhost or the plug-in gave, cadhost's command line on standard
// output; FORMAT=2 plots JPG files into the JPG folder. Nothing they made stays in TMPDIR.
TEST(Readme_Examples, The_Shell_Scripts_List_What_The_Run_Wrote_And_Fail_When_It_Wrote_Nothing)
{
    const std::vector<Readme_Example> examples = Examples_Of(KORVEL_SOURCE_DIR "/README.md").shells;
    ASSERT_GE(examples.size(), 2u) << "the README's shell scripts were not found";
    const struct {
        const char* drawing;
        const char* variable;
        int status;
        // By the batch to files, by the title-block batch (null: not for that script): the line
        // on standard error when nothing was plotted, else in the output.
        const char* said[2];
        bool stopped_at_a_step;  // cadhost ran the session and it stopped at a step
    } cases[] = {
        {"out/我的 图纸/总图.dwg", "", 1,
         {"Nothing was plotted: cadhost cannot open the drawing out/我的 图纸/总图.dwg: a DWG file (AC1032): DWG is not "
          "read, DXF is; save the drawing as DXF",
          "Nothing was plotted: cadhost cannot open the drawing out/我的 图纸/总图.dwg: a DWG file (AC1032): DWG is not "
          "read, DXF is; save the drawing as DXF"},
         false},
        {"out/我的 图纸/无图框.dxf", "", 1,
         {"Nothing was plotted: 排除空白矩形后，未选择到满足要求的打印外框！！！",
          "Nothing was plotted: the library knows none of the title blocks of out/我的 图纸/无图框.dxf (未选择到图框！！！)"},
         true},
        {"out/我的 图纸/总图.dxf", "FORMAT=2", 0,
         {"\nout/我的 图纸/JPG/总图01.jpg\nout/我的 图纸/JPG/总图02.jpg\nout/我的 图纸/JPG/总图03.jpg\n"
          "out/我的 图纸/JPG/总图04.jpg\nexit status 0\n",
          "\nout/我的 图纸/JPG/KV-001_总平面图.jpg\nout/我的 图纸/JPG/KV-002_立面图.jpg\n"
          "out/我的 图纸/JPG/KV-003_剖面图.jpg\nout/我的 图纸/JPG/KV-004_详图.jpg\nexit status 0\n"},
         false},
        // A picker entry there is not (the title-block script has no SPACES).
        {"out/我的 图纸/总图.dxf", "SPACES=5", 1,
         {"Nothing was plotted: cadhost stopped: step 'pick 5' at line 8: the picker dialog 605 (IDD_DLG_OPTIONS) of class "
          "Dlg_Options has 3 entries: 0 \"当前模型\", 1 \"所有布局\", 2 \"模型+布局\": no entry 5",
          nullptr},
         true},
    };
    const char* const earlier[] = {"PDF/总图01.pdf", "PDF/KV-001_总平面图.pdf", "JPG/旧图.jpg"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("README.md:" + std::to_string(examples[i].line));
        Cadhost_Runner runner;
        const fs::path clone = Make_Clone(runner);
        const fs::path folder = clone / "out" / "我的 图纸";
        fs::create_directories(folder / "PDF");
        fs::create_directories(folder / "JPG");
        fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", folder / "总图.dxf");
        std::ofstream(folder / "总图.dwg", std::ios::binary) << std::string("AC1032\0\0\0\0\0\0", 12);
        std::ofstream(folder / "无图框.dxf") << Drawing_Without_Frames;
        for (const char* file : earlier) {
            std::ofstream(folder / file) << "an earlier run's file\n";
            fs::last_write_time(folder / file, fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.drawing) + " " + c.variable);
            if (c.said[i] == nullptr)
                continue;
            std::string errors;
            const std::string out = Run_Shell(runner, clone, With_Drawing(examples[i].script, "\"" + std::string(c.drawing) + "\"", c.variable), &errors);
            EXPECT_NE(out.find("exit status " + std::to_string(c.status) + "\n"), std::string::npos) << out;
            if (c.status == 0) {
                EXPECT_NE(out.find(c.said[i]), std::string::npos) << c.said[i] << "\n" << out;
                EXPECT_EQ(errors, "") << out;
            } else {
                // The reason alone and once on standard error; cadhost's command line, down to
                // the step it stopped at, on standard output.
                EXPECT_EQ(Relative_To_Clone(errors, clone), std::string(c.said[i]) + "\n") << out;
                EXPECT_EQ(out.find("*Error* step '") != std::string::npos, c.stopped_at_a_step) << out;
            }
            for (const char* file : earlier)
                EXPECT_EQ(out.find(fs::path(file).filename().string()), std::string::npos) << file << " is listed\n" << out;
            EXPECT_EQ(Files_Under(runner.folder() / "tmp"), "") << "left in TMPDIR";
        }
    }
}

// The title-block script's SCALE, the drawing units on one millimetre of paper, on a drawing
// in a folder of a blank: the scale of every row for plots, at half a unit a millimetre each
// page twice the size of the sheet's own; drawing files have no scale, and the script sends
// none there.
TEST(Readme_Examples, The_Title_Block_Script_Takes_A_Scale_For_Plots_And_None_For_Drawing_Files)
{
    const std::vector<Readme_Example> examples = Examples_Of(KORVEL_SOURCE_DIR "/README.md").shells;
    ASSERT_GE(examples.size(), 2u) << "the README's shell scripts were not found";
    SCOPED_TRACE("README.md:" + std::to_string(examples[1].line));
    const struct {
        const char* variables;
        const char* listed;  // the first file the run lists
        double long_side;    // of that PDF's page, 0 for a drawing file
    } cases[] = {
        {"FORMAT=0", "\nout/我的 图纸/PDF/KV-001_总平面图.pdf\n", 420},
        {"FORMAT=0 SCALE=0.5", "\nout/我的 图纸/PDF/KV-001_总平面图.pdf\n", 840},
        {"FORMAT=6 SCALE=0.03937", "\nout/我的 图纸/DWG/KV-001_总平面图.dxf\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variables);
        Cadhost_Runner runner;
        const fs::path clone = Make_Clone(runner);
        fs::create_directories(clone / "out" / "我的 图纸");
        fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", clone / "out" / "我的 图纸" / "总图.dxf");
        std::string errors;
        const std::string out =
            Run_Shell(runner, clone, With_Drawing(examples[1].script, "\"out/我的 图纸/总图.dxf\"", c.variables), &errors);
        ASSERT_NE(out.find("exit status 0\n"), std::string::npos) << out;
        EXPECT_EQ(errors, "") << out;
        ASSERT_NE(out.find(c.listed), std::string::npos) << out;
        if (c.long_side == 0)
            continue;
        const auto pages = Page_Sides(clone / "out" / "我的 图纸" / "PDF" / "KV-001_总平面图.pdf");
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(std::max(pages[0].first, pages[0].second), c.long_side, 2) << out;
    }
}

// The sample with a signature placed on its first sheet (a disc of diameter 100 around
// 300,100, made of the circle of its part): its signer, of code 123456, is not authorised, and
// the scripts' fresh machines know no signer at all. "打印签名" is on, as by default: Print
// asks "文件中存在未授权的签名 !…"; the scripts answer it, plot every sheet with the signature
// left off, list the files and say nothing on standard error.
TEST(Readme_Examples, The_Shell_Scripts_Plot_A_Drawing_With_A_Signature_That_Is_Not_Authorised)
{
    const std::vector<Readme_Example> examples = Examples_Of(KORVEL_SOURCE_DIR "/README.md").shells;
    ASSERT_GE(examples.size(), 2u) << "the README's shell scripts were not found";
    Cadhost_Runner runner;
    const fs::path clone = Make_Clone(runner);
    const fs::path drawing = clone / "out" / "签名 图纸" / "总图.dxf";
    fs::create_directories(drawing.parent_path());
    const fs::path sign = runner.Write_Script(
        "sign.scr",
        "command KV_DivezUrez_6\n@IDD_DLG_SIGN_LIB click IDC_SIGN_LIB_ADD\nselect window 85,95 215,225\n"
        "@IDD_DLG_SIGN text IDC_SIGN_NAME \"张 三\"\n@IDD_DLG_SIGN text IDC_SIGN_CODE \"123456\"\n"
        "@IDD_DLG_SIGN click IDOK\n@IDD_DLG_SIGN_LIB click IDOK\n"
        "command KV_DivezUrez_7\npick 0\npoint 250,50\npoint 300,60\nkey TAB\npoint 350,150\n");
    const Cadhost_Run signed_run =
        runner.Run({"--root", (runner.folder() / "machine").string(), "--module", MODULE_2025_PATH, "--script",
                    sign.string(), "--save", drawing.string(), KORVEL_SOURCE_DIR "/samples/sample.dxf"});
    ASSERT_EQ(signed_run.status, 0) << signed_run.err << signed_run.out;
    ASSERT_NE(Read_File(drawing).find("\nKV_Sign_Class\n"), std::string::npos) << signed_run.out;

    const char* const first[] = {"out/签名 图纸/PDF/总图01.pdf", "out/签名 图纸/PDF/KV-001_总平面图.pdf"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("README.md:" + std::to_string(examples[i].line));
        std::string errors;
        const std::string out = Run_Shell(runner, clone, With_Drawing(examples[i].script, "\"out/签名 图纸/总图.dxf\"", ""), &errors);
        EXPECT_NE(out.find("exit status 0\n"), std::string::npos) << out;
        EXPECT_EQ(errors, "") << out;
        EXPECT_NE(out.find("文件中存在未授权的签名"), std::string::npos) << "no box asked\n" << out;
        EXPECT_NE(out.find("\n" + std::string(first[i]) + "\n"), std::string::npos) << out;
        // The first sheet: its title block drawn, the signature above it left off.
        const std::vector<long> ink =
            korvel_test::Page_Ink((clone / first[i]).string(), 420, 297, {{240, 10, 410, 40}, {285, 85, 315, 115}});
        EXPECT_GT(ink[0], 0) << out;
        EXPECT_EQ(ink[1], 0) << out;
    }
}

// Every entry below the folder, one a line.
std::string Entries_Under(const fs::path& folder)
{
    std::string listed;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        listed += fs::relative(entry.path(), folder).string() + "\n";
    return listed;
}

// The living processes of the process group.
std::vector<pid_t> Processes_Of_Group(pid_t group)
{
    std::vector<pid_t> found;
    std::error_code error;
    for (fs::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
        // pid (name) state parent group ...
        const std::string stat = Read_File(entry->path() / "stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 2 > stat.size())
            continue;
        std::istringstream rest(stat.substr(close + 2));
        char state = 0;
        long parent = 0, its_group = 0;
        if (rest >> state >> parent >> its_group && its_group == group && state != 'Z')
            found.push_back(std::atoi(entry->path().filename().c_str()));
    }
    return found;
}

// Whether cadhost itself runs in the process group.
bool Cadhost_Runs_In(pid_t group)
{
    const fs::path cadhost = fs::canonical(CADHOST_PATH);
    for (const pid_t pid : Processes_Of_Group(group)) {
        std::error_code error;
        if (fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error) == cadhost)
            return true;
    }
    return false;
}

// In place of build-demo/bin/cadhost: a host that, stopped, takes a moment to end and writes
// into its machine meanwhile, as a host that saves its state on the way out does.
// Its lines after the shebang and the line that names cadhost.
const char* const Slow_Ending_Host = R"(root=""
previous=""
for argument in "$@"; do
  if [ "$previous" = --root ]; then root="$argument"; fi
  previous="$argument"
done
host=""
ending() {
  if [ -n "$host" ]; then kill "$host" 2>/dev/null; wait "$host"; fi
  sleep 0.3
  mkdir -p "$root/ending" && echo "ended" >"$root/ending/note"
  exit "$1"
}
trap 'ending 129' HUP
trap 'ending 143' TERM
"$CADHOST" "$@" &
host=$!
wait "$host"
)";

// `bash FILE` in the clone as a process group of its own, with the home and temporary folder
// of Run_Shell and the stop signals at their defaults; its output goes to the log.
pid_t Start_Shell_Group(const Cadhost_Runner& runner, const fs::path& clone, const fs::path& file, const fs::path& log)
{
    std::vector<std::string> variables = {"HOME=" + (runner.folder() / "home").string(),
                                          "TMPDIR=" + (runner.folder() / "tmp").string()};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string name(*variable, std::strcspn(*variable, "="));
        if (name != "HOME" && name != "TMPDIR")
            variables.push_back(*variable);
    }
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string program = "/bin/bash", path = file.string();
    char* arguments[] = {program.data(), path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, clone.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE})
        sigaddset(&signals, s);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, environment.data()) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The scripts stopped by SIGTERM, SIGHUP or SIGINT sent to their process group (a kill of the
// job, a closed terminal, Ctrl-C) at several moments after cadhost has started, with cadhost itself and with
// a host that takes a moment to end: the host ends before them, each ends with 128 plus the
// signal's number, and nothing of theirs stays in TMPDIR.
TEST(Readme_Examples, The_Shell_Scripts_Stopped_While_Cadhost_Runs_Leave_Nothing_Behind)
{
    const std::vector<Readme_Example> examples = Examples_Of(KORVEL_SOURCE_DIR "/README.md").shells;
    ASSERT_GE(examples.size(), 2u) << "the README's shell scripts were not found";
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("README.md:" + std::to_string(examples[i].line));
        Cadhost_Runner runner;
        const fs::path clone = Make_Clone(runner), script = runner.folder() / "example.sh", log = runner.folder() / "example.log";
        const fs::path host = clone / "build-demo" / "bin" / "cadhost";
        fs::create_directories(runner.folder() / "home");
        std::ofstream(script) << examples[i].script;
        for (const bool slow : {false, true}) {
            fs::remove(host);
            if (slow) {
                std::ofstream(host) << "#!/bin/bash\nCADHOST=" << Quoted(CADHOST_PATH) << "\n" << Slow_Ending_Host;
                fs::permissions(host, fs::perms::owner_all);
            } else {
                fs::create_symlink(CADHOST_PATH, host);
            }
            for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
                for (const int delay : {0, 20, 80, 320}) {
                    SCOPED_TRACE(std::string(strsignal(signal)) + " " + std::to_string(delay) + " ms after " +
                                 (slow ? "the slow-ending host" : "cadhost") + " started");
                    fs::remove_all(runner.folder() / "tmp");
                    fs::create_directories(runner.folder() / "tmp");
                    const pid_t group = Start_Shell_Group(runner, clone, script, log);
                    ASSERT_GT(group, 0);
                    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(Cadhost_Time_Limit());
                    int status = 0;
                    pid_t ended = 0;
                    while (!Cadhost_Runs_In(group) && (ended = waitpid(group, &status, WNOHANG)) == 0 &&
                           std::chrono::steady_clock::now() < limit)
                        usleep(2000);
                    ASSERT_EQ(ended, 0) << "the script ended before cadhost started\n" << Read_File(log);
                    usleep(delay * 1000);
                    const bool running = Cadhost_Runs_In(group);
                    kill(-group, signal);
                    ASSERT_EQ(waitpid(group, &status, 0), group);
                    const std::vector<pid_t> left = Processes_Of_Group(group);
                    std::string left_commands;
                    for (const pid_t pid : left)
                        left_commands += Read_File("/proc/" + std::to_string(pid) + "/cmdline") + "\n";
                    while (!Processes_Of_Group(group).empty() && std::chrono::steady_clock::now() < limit)
                        usleep(10000);
                    EXPECT_EQ(left.size(), 0u) << "the host still ran when the script ended\n" << left_commands << Read_File(log);
                    if (running) {
                        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal)
                            << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                                    : "exit status " + std::to_string(WEXITSTATUS(status)))
                            << "\n" << Read_File(log);
                    }
                    EXPECT_EQ(Entries_Under(runner.folder() / "tmp"), "") << "left in TMPDIR";
                }
            }
        }
    }
}

}  // namespace
