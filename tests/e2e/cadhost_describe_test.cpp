// cadhost --describe: what a script needs of a drawing cadhost cannot show, printed so that a
// script can take it as it stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "cadhost_runner.h"
#include "real_drawings.h"
#include "script/script_input.h"
#include "script/utf8.h"

namespace fs = std::filesystem;

namespace {

Cadhost_Run Describe(const Cadhost_Runner& runner, const std::string& drawing, bool every_reference = false,
                     bool block_texts = false)
{
    std::vector<std::string> arguments = {"--root", (runner.folder() / "machine").string(), "--describe"};
    if (every_reference)
        arguments.push_back("--all-attributes");
    if (block_texts)
        arguments.push_back("--block-texts");
    arguments.push_back(drawing);
    return runner.Run(arguments);
}

// The lines of the text that hold the part.
std::vector<std::string> Lines_With(const std::string& text, const std::string& part)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos)
            lines.push_back(line);
    return lines;
}

// The layouts, each space's extents, its block references (the frames without attributes too)
// with their extents and the attributes; names the current layout and units first, and of
// each block its first reference unless every reference is asked for.
TEST(Cadhost_Describe, Prints_Layouts_Extents_And_Attributes_Before_The_Script)
{
    Cadhost_Runner runner;
    const fs::path folder = runner.folder() / "我的 图纸";
    fs::create_directories(folder);
    fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", folder / "总图.dxf");
    const fs::path script = runner.Write_Script("s.scr", "command SETVAR\nanswer \"CTAB\"\nenter\n");
    const Cadhost_Run run = runner.Run({"--root", (runner.folder() / "machine").string(), "--describe", "--script",
                                        script.string(), (folder / "总图.dxf").string()});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const char* const lines[] = {
        "Current layout \"Model\", model space\nUnits: $INSUNITS 4 (millimetres), $MEASUREMENT 1 (metric)\n"
        "Layout \"Model\" (model space): extents 0,0 .. 1594,420\nLayout \"Layout1\" (tab 1): paper 420 x 297 mm \"A3\", "
        "limits 0,0 .. 420,297, empty\n",
        "\nLayout \"布局1\" (tab 3): paper 420 x 297 mm \"A3\", limits 0,0 .. 420,297, extents 0,0 .. 420,297\n"
        "  viewport 2: centre 140,160, 200 x 140, shows model around 210,148.5 at 1:2\n",
        "\nBlock references in \"Model\":\n  block \"KV_图框A3\" at 0,0, the first of 2 references, extents 0,0 .. 420,297\n"
        "  block \"KV_图签\" at 235,5, the first of 3 references, extents 235,5 .. 415,45\n"
        "    图号 = \"KV-001\" at 240,13, height 5, rotation 0, extents 240,12.9316 .. 261.8605,18\n"
        "    图名 = \"总平面图\" at 280,13, height 5, rotation 0, extents 280,12.3707 .. 308.0164,18\n"
        "    比例 = \"1:1\" at 370,13, height 5, rotation 0, extents 370,12.9008 .. 379.593,18\n"
        "  block \"KV_图框A2\" at 1000,0, extents 1000,0 .. 1594,420\nBlock references in \"布局1\":\n",
        "\n  block \"KV_图签\" at 235,5, extents 235,5 .. 415,45\n    图号 = \"KV-004\" at 240,13, height 5,",
        "\n(--all-attributes lists every reference)\n",
    };
    for (const char* line : lines)
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_EQ(run.out.find("KV-002"), std::string::npos) << run.out;
    // The description comes before the script's steps, which still run.
    EXPECT_LT(run.out.find("Layout \"Model\""), run.out.find("Enter new value for CTAB"));

    // Every reference, in the space's order.
    const Cadhost_Run whole = Describe(runner, (folder / "总图.dxf").string(), true);
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_NE(whole.out.find("\nBlock references in \"Model\":\n  block \"KV_图框A3\" at 0,0, extents 0,0 .. 420,297\n"
                             "  block \"KV_图签\" at 235,5, extents 235,5 .. 415,45\n    图号 = \"KV-001\" at 240,13,"),
              std::string::npos)
        << whole.out;
    EXPECT_NE(whole.out.find("\n  block \"KV_图框A3\" at 500,0, extents 500,0 .. 920,297\n"
                             "  block \"KV_图签\" at 735,5, extents 735,5 .. 915,45\n    图号 = \"KV-002\" at 740,13,"),
              std::string::npos)
        << whole.out;
    EXPECT_EQ(whole.out.find("the first of"), std::string::npos) << whole.out;
    EXPECT_EQ(whole.out.find("--all-attributes"), std::string::npos) << whole.out;

    // A new empty drawing: an empty model space and no references.
    const Cadhost_Run empty = Describe(runner, "");
    ASSERT_EQ(empty.status, 0) << empty.err;
    EXPECT_NE(empty.out.find("\nLayout \"Model\" (model space): empty\n"), std::string::npos) << empty.out;
    EXPECT_EQ(empty.out.find("Block references in"), std::string::npos) << empty.out;

    // Either flag alone is a usage error.
    for (const std::string flag : {"--all-attributes", "--block-texts"}) {
        const Cadhost_Run alone = runner.Run({flag, (folder / "总图.dxf").string()});
        EXPECT_EQ(alone.status, 2);
        EXPECT_NE(alone.err.find(flag + " goes with --describe"), std::string::npos) << alone.err;
    }
}

// Everything below the folder, one path a line.
std::string Listed_Under(const fs::path& folder)
{
    std::string listed;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        listed += fs::relative(entry.path(), folder).string() + "\n";
    return listed;
}

// A run that only reads the drawing (no script, no save) and names no machine writes nothing:
// neither the default machine in the user's home nor anything in the temporary folder. A run
// with a script makes the default machine, without a list of programs: the host's own are
// this build's for the session only.
TEST(Cadhost_Describe, A_Run_That_Only_Reads_Writes_Nothing)
{
    Cadhost_Runner runner;
    const fs::path home = runner.folder() / "用户 目录", temporary = runner.folder() / "临时 文件";
    const fs::path drawing = runner.folder() / "我的 图纸" / "总图.dxf";
    for (const fs::path& folder : {home, temporary, drawing.parent_path()})
        fs::create_directories(folder);
    fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", drawing);
    runner.Set_User_Folders(home, temporary);
    const std::vector<std::vector<std::string>> reads = {
        {"--describe", drawing.string()},
        {"--describe", "--block-texts", "--module", MODULE_2025_PATH, drawing.string()},
        {drawing.string()},
    };
    for (const std::vector<std::string>& arguments : reads) {
        SCOPED_TRACE(arguments.front());
        const Cadhost_Run run = runner.Run(arguments);
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_EQ(Listed_Under(home) + Listed_Under(temporary), "");
    }
    EXPECT_NE(runner.Run(reads.front()).out.find("Layout \"布局1\" (tab 3)"), std::string::npos);

    const fs::path script = runner.Write_Script("s.scr", "command SETVAR\nanswer \"CTAB\"\nenter\n");
    const Cadhost_Run session = runner.Run({"--script", script.string(), drawing.string()});
    ASSERT_EQ(session.status, 0) << session.err << session.out;
    EXPECT_TRUE(fs::is_regular_file(home / ".korvel-machine" / "registry.txt")) << Listed_Under(home);
    EXPECT_FALSE(fs::exists(home / ".korvel-machine" / ".programs"));
    EXPECT_EQ(Listed_Under(temporary), "");
}

// Drawings that open in a layout: the description begins with the layout and space a script's
// window and pick look in, and the units of the drawing.
TEST(Cadhost_Describe, Begins_With_The_Current_Layout_And_The_Units)
{
    const struct {
        const char* drawing;
        bool real;
        const char* begins;
    } cases[] = {
        {KORVEL_SOURCE_DIR "/samples/sample.dxf", false,
         "Current layout \"Model\", model space\nUnits: $INSUNITS 4 (millimetres), $MEASUREMENT 1 (metric)\n"},
        {KORVEL_SOURCE_DIR "/tests/fixtures/dxf/describe_values.dxf", false,
         "Current layout \"布局 A\", paper space\nUnits: $INSUNITS 1 (inches), $MEASUREMENT 0 (imperial)\n"},
        {"dxf-parser/samples/data/api-cw750-details.dxf", true,
         "Current layout \"Sheet 1\", paper space\nUnits: $INSUNITS 0 (unitless), $MEASUREMENT 0 (imperial)\n"},
        {"dxf-json/sample/A_000217.dxf", true,
         "Current layout \"Model\", model space\nUnits: $INSUNITS 0 (unitless), $MEASUREMENT 0 (imperial)\n"},
        // An R12 file gives no units: the values are the defaults taken.
        {KORVEL_SOURCE_DIR "/tests/fixtures/dxf/r12_gbk.dxf", false,
         "Current layout \"Model\", model space\nUnits: $INSUNITS 4 (millimetres; a default, not in the file), "
         "$MEASUREMENT 1 (metric; a default, not in the file)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawing);
        if (c.real)
            KORVEL_REQUIRE_REAL_DRAWING(c.drawing);
        Cadhost_Runner runner;
        const Cadhost_Run run = Describe(runner, c.real ? korvel_test::Real_Drawing(c.drawing) : c.drawing);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.rfind(c.begins, 0), 0u) << run.out;
    }
}

// Title blocks whose texts run upwards, one of attributes and one of plain texts placed at
// twice its size: each text's height, turn and the box it takes, where a range must lie; the
// plain texts only with --block-texts.
TEST(Cadhost_Describe, Gives_Each_Text_Its_Height_Turn_And_Extents)
{
    Cadhost_Runner runner;
    const std::string drawing = KORVEL_SOURCE_DIR "/tests/fixtures/dxf/turned_title_blocks.dxf";
    const Cadhost_Run attributes = Describe(runner, drawing);
    ASSERT_EQ(attributes.status, 0) << attributes.err;
    const std::string turned =
        "\nBlock references in \"Model\":\n  block \"竖向图签\" at 300,20, extents 290,15 .. 320,80\n"
        "    图号 = \"KV-101\" at 300,20, height 5, rotation 90, extents 295,20 .. 300.0684,41.8605\n"
        "    图名 = \"总平面图\" at 310,20, height 5, rotation 90, extents 305,20 .. 310.6293,48.0164\n";
    EXPECT_NE(attributes.out.find(turned), std::string::npos) << attributes.out;
    EXPECT_NE(attributes.out.find("\n  block \"文字图签\" at 100,100, extents "), std::string::npos) << attributes.out;
    EXPECT_EQ(attributes.out.find("text \""), std::string::npos) << attributes.out;

    Cadhost_Runner texts_runner;
    const Cadhost_Run texts = texts_runner.Run({"--root", (texts_runner.folder() / "machine").string(), "--describe",
                                                "--block-texts", drawing});
    ASSERT_EQ(texts.status, 0) << texts.err;
    const char* const lines[] = {
        "\nBlock references in \"Model\":\n  block \"竖向图签\" at 300,20, extents 290,15 .. 320,80\n"
        "    图号 = \"KV-101\" at 300,20, height 5, ",
        "\n  block \"文字图签\" at 100,100, extents 60,90 .. 110,220\n"
        "    text \"图号\" at 100,100, height 7, rotation 90, extents 93,100 .. 100.881,119.6115\n"
        "    mtext \"设计 审核\" at 80,100, height 5, rotation 90, extents 80,100 .. 93.3333,114.0082\n",
    };
    for (const char* line : lines)
        EXPECT_NE(texts.out.find(line), std::string::npos) << line << "\n" << texts.out;
}

// Sheets whose title texts stand loose in their space and whose frames carry no attributes,
// in model space and a layout: each frame with its extents, the corners a `select crossing`
// step takes; with --block-texts each space's texts with position, height, turn and extents,
// which recognition reads; without it a line counts them.
TEST(Cadhost_Describe, Lists_Frames_Without_Attributes_And_The_Loose_Texts_Of_Each_Space)
{
    Cadhost_Runner runner;
    const std::string drawing = KORVEL_SOURCE_DIR "/tests/fixtures/dxf/loose_title_texts.dxf";
    const Cadhost_Run plain = Describe(runner, drawing);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const char* const frames[] = {
        "\nBlock references in \"Model\":\n"
        "  block \"图框 A3\" at 1000,0, the first of 2 references, extents 1000,0 .. 1420,297\n",
        "\nBlock references in \"布局 1\":\n  block \"图框 A3\" at 0,0, extents 0,0 .. 210,148.5\n",
        "\n(--all-attributes lists every reference)\n"
        "(--block-texts lists the 4 texts of the spaces and those inside the blocks)\n",
    };
    for (const char* line : frames)
        EXPECT_NE(plain.out.find(line), std::string::npos) << line << "\n" << plain.out;
    EXPECT_EQ(plain.out.find("KV-201"), std::string::npos) << plain.out;

    const Cadhost_Run texts = Describe(runner, drawing, false, true);
    ASSERT_EQ(texts.status, 0) << texts.err;
    const char* const lines[] = {
        "\n  block \"图框 A3\" at 1000,0, the first of 2 references, extents 1000,0 .. 1420,297\nTexts in \"Model\":\n"
        "  text \"图号\" at 1240,25, height 3.5, rotation 0, extents 1240,",
        "\n  text \"KV-201\" at 1260,10, height 5, rotation 90, extents 1255,10 .. ",
        "\n  mtext \"设计 审核\" at 1330,40, height 3, rotation 0, extents 1330,",
        "\nBlock references in \"布局 1\":\n  block \"图框 A3\" at 0,0, extents 0,0 .. 210,148.5\nTexts in \"布局 1\":\n"
        "  text \"比例 1:2\" at 150,10, height 2.5, rotation 0, extents 150,",
    };
    for (const char* line : lines)
        EXPECT_NE(texts.out.find(line), std::string::npos) << line << "\n" << texts.out;
    EXPECT_EQ(texts.out.find("(--block-texts"), std::string::npos) << texts.out;

    const Cadhost_Run every = Describe(runner, drawing, true);
    ASSERT_EQ(every.status, 0) << every.err;
    EXPECT_NE(every.out.find("\n  block \"图框 A3\" at 1000,0, extents 1000,0 .. 1420,297\n"
                             "  block \"图框 A3\" at 1500,0, extents 1500,0 .. 1920,297\n"),
              std::string::npos)
        << every.out;
}

// Hundreds of references of a few blocks: a line for each block, a dynamic block with all its
// anonymous representations as one; the flag lists them all.
TEST(Cadhost_Describe, Summarises_The_References_Of_Each_Block)
{
    const struct {
        const char* drawing;
        const char* first;  // the summary of one block
        size_t summary_lines, whole_lines;  // at most, at least
    } cases[] = {
        {"dxf-json/sample/A_000217.dxf",
         "\n  block \"Gridline Bubble\" at 219.3532,961.5908, the first of 47 references, extents 205.8304,961.5908 .. "
         "232.8761,991.6698\n",
         90, 300},
        {"dxf-parser/samples/data/api-cw750-details.dxf",
         "\n  block \"Section Callout\" (\"*U33\") at 477.0854,503.7218, the first of 12 references, extents ", 90, 140},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawing);
        KORVEL_REQUIRE_REAL_DRAWING(c.drawing);
        Cadhost_Runner runner;
        const Cadhost_Run summary = Describe(runner, korvel_test::Real_Drawing(c.drawing));
        const Cadhost_Run whole = Describe(runner, korvel_test::Real_Drawing(c.drawing), true);
        ASSERT_EQ(summary.status, 0) << summary.err;
        ASSERT_EQ(whole.status, 0) << whole.err;
        EXPECT_NE(summary.out.find(c.first), std::string::npos) << summary.out;
        EXPECT_LE(Lines_With(summary.out, "").size(), c.summary_lines) << summary.out;
        EXPECT_GE(Lines_With(whole.out, "").size(), c.whole_lines);
        EXPECT_EQ(whole.out.find("the first of"), std::string::npos);
    }
}

// A number a script takes: at most four decimals, or in exponent form where those would mean
// nothing; not finite as such.
const std::string Number = R"((-?\d{1,16}(\.\d{1,4})?|-?\d(\.\d{1,5})?e[+-]\d{2,3}|-?inf|nan))";

// Numbers far beyond a sheet (an attribute and a bulge of 1e300, a nested title block moved to
// 1e308), quotes and backslashes in values, and a view centre taken around its target.
TEST(Cadhost_Describe, Prints_Huge_Numbers_Quotes_And_View_Targets_As_A_Script_Reads_Them)
{
    Cadhost_Runner runner;
    // frames.dxf with the title block inside the A3 frame block at x = 1e308.
    std::ifstream in(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/frames.dxf");
    std::ofstream huge(runner.folder() / "图框 1e308.dxf");
    int number = 0;
    for (std::string line; std::getline(in, line);)
        huge << (++number == 2450 ? std::string("1e308") : line) << "\n";
    huge.close();
    ASSERT_GE(number, 2450);

    const std::regex extents("extents " + Number + "," + Number + " \\.\\. " + Number + "," + Number + "$");
    const std::string values = KORVEL_SOURCE_DIR "/tests/fixtures/dxf/describe_values.dxf";
    for (const std::string& drawing : {values, (runner.folder() / "图框 1e308.dxf").string()}) {
        SCOPED_TRACE(drawing);
        const Cadhost_Run run = Describe(runner, drawing);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = Lines_With(run.out, "extents ");
        EXPECT_GE(lines.size(), 2u) << run.out;
        for (const std::string& line : lines)
            EXPECT_TRUE(std::regex_search(line, extents)) << line;
    }

    const Cadhost_Run run = Describe(runner, values);
    const char* const lines[] = {
        "\n  viewport 2: centre 100,80, 150 x 100, shows model around 45.9,30.2 at 1:1\n",
        "\nBlock references in \"Model\":\n  block \"比例标注\" at 1e+300,5\n",
        "\n    SCALE = \"\\\"1/8\\\" = 1'-0\\\"\" at 1e+300,5, height 2.5, rotation 0\n",
        "\n    PATH = \"C:\\\\图纸\\\\\" at 1e+300,0, height 2.5, rotation 0\n",
    };
    for (const char* line : lines)
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;

    // Each value, given to a script's answer step as printed, reads back as the drawing holds it.
    const std::pair<const char*, std::string> read_back[] = {
        {"SCALE", "\"1/8\" = 1'-0\""},
        {"PATH", "C:\\图纸\\"},
    };
    for (const auto& [tag, value] : read_back) {
        const std::vector<std::string> found = Lines_With(run.out, std::string("    ") + tag + " = ");
        ASSERT_EQ(found.size(), 1u) << run.out;
        const std::string printed = found[0].substr(found[0].find(" = ") + 3, found[0].rfind(" at ") - found[0].find(" = ") - 3);
        std::vector<platform::Step> steps;
        std::string error;
        ASSERT_TRUE(platform::Parse_Script(platform::From_Utf8("answer " + printed), L"test", steps, error)) << error;
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(platform::To_Utf8(steps[0].text), value) << printed;
    }
}

}  // namespace
