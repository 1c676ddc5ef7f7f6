// The plug-in's own entities (placed signatures) through every road a drawing takes out of the
// host: cadhost --save, the script's save, the batches' and the single plot's drawing files, a
// library frame placed by KV_DivezUrez_22, a later save of a saved drawing without the module,
// and saves after the module was unloaded during the session (command ZRX) or at its end. Each
// file holds every signature with all its data; nothing is said to be left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "copy_roads.h"
#include "dxf_file_records.h"
#include "session_output.h"

namespace fs = std::filesystem;

namespace {

using Groups = korvel_test::Dxf_Groups;

// The KV_Sign_Class records of a DXF file, each without its handle and owner groups.
std::vector<Groups> Signature_Records(const fs::path& path)
{
    std::vector<Groups> records = korvel_test::Dxf_File_Records(path, "KV_Sign_Class");
    for (Groups& record : records)
        std::erase_if(record, [](const auto& group) { return group.first == 5 || group.first == 330; });
    return records;
}

// What a signature holds whatever road it took (a copy moves its points): its layer, signer,
// loops and point count.
std::vector<std::string> Signatures(const fs::path& path)
{
    std::vector<std::string> found;
    for (const Groups& record : Signature_Records(path)) {
        std::string layer, signer, loops, subclass;
        int points = 0;
        for (const auto& [code, value] : record) {
            if (code == 100)
                subclass = value;
            else if (code == 8)
                layer = value;
            else if (code == 1)
                signer = value;
            else if (code == 91 && subclass == "Sign_Base")
                loops += value + " ";
            else if (code == 10)
                ++points;
        }
        found.push_back(layer + " " + signer + " loops " + loops + "points " + std::to_string(points));
    }
    return found;
}

const std::string Signature = "KV_Sign 张*?*三 loops 4 -4 points 8";

std::string Closing_Line(const std::string& out)
{
    const std::vector<std::string> lines = Lines(out, "cadhost: the run wrote ");
    return lines.empty() ? "" : lines.back();
}

TEST(Saved_Module_Entities_Session, Every_Road_Out_Of_The_Host_Keeps_The_Signatures)
{
    Cadhost_Runner runner;
    const fs::path root = runner.folder();
    Copy_Roads roads("signed_drawing.py", "A3_签字.dxf");
    roads.save = "出图/全图 存.dxf";
    const Cadhost_Run run = Run_Copy_Roads(runner, roads);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(Closing_Line(run.out).find("could not be written"), std::string::npos) << run.out;

    struct Road {
        const char* what;
        fs::path file;
        size_t signatures;
    };
    std::vector<Road> roads_taken = {
        // Files of loose sheets hold each signature twice: placed, and in the sheet's block
        // definition, which stays. The single plot opens its drawing file last: that is the
        // drawing saved.
        {"cadhost --save", root / "出图/全图 存.dxf", 2},
        {"the script's save after KV_DivezUrez_22", root / "出图/放置.dxf", 3},
        {"the single plot's drawing file", root / "出图/单张.dxf", 2},
    };
    for (const std::string folder : {"块", "散", "签块", "签散"}) {
        const bool loose = folder.find("散") != std::string::npos;
        const std::vector<fs::path> files = Files_In(root / "出图" / folder, ".dxf");
        ASSERT_EQ(files.size(), 4u) << folder;
        for (const fs::path& file : files) {
            const std::string name = file.filename().string();
            // The second sheet, and the layout's sheet that shows it through its viewport
            // (model space comes along as it is: no sheet block there).
            size_t held = 0;
            if (name.find("02") != std::string::npos)
                held = loose ? 2 : 1;
            else if (name.find("04") != std::string::npos)
                held = 1;
            roads_taken.push_back({"a batch's drawing file", file, held});
        }
    }
    for (const Road& road : roads_taken) {
        SCOPED_TRACE(std::string(road.what) + ": " + road.file.string());
        EXPECT_EQ(Signatures(road.file), std::vector<std::string>(road.signatures, Signature));
    }

    // Saved again by a host without the module, the records stay as they were written.
    const Cadhost_Run again = runner.Run_In(root, {"--root", "machine", "--save", "出图/再存 一次.dxf", "出图/全图 存.dxf"});
    ASSERT_EQ(again.status, 0) << again.err << again.out;
    EXPECT_EQ(Signature_Records(root / "出图/再存 一次.dxf"), Signature_Records(root / "出图/全图 存.dxf"));
    // And read with the module again they are signatures: saved by it, the same records.
    const Cadhost_Run back = runner.Run_In(
        root, {"--root", "machine", "--module", MODULE_2025_PATH, "--save", "出图/模块 再存.dxf", "出图/再存 一次.dxf"});
    ASSERT_EQ(back.status, 0) << back.err << back.out;
    EXPECT_EQ(Signature_Records(root / "出图/模块 再存.dxf"), Signature_Records(root / "出图/全图 存.dxf"));
}

// The module unloaded during the session (ZRX) or at its end: its signatures stay in the
// drawing as proxies, and the script's save and --save write them as the module files them.
TEST(Saved_Module_Entities_Session, Signatures_Outlive_The_Module_That_Made_Them)
{
    Cadhost_Runner runner;
    const fs::path root = runner.folder();
    const fs::path folder = root / "签字 图纸";
    fs::create_directories(folder);
    const fs::path drawing = folder / "已签 总图.dxf";
    fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/sign_authorise.dxf", drawing);
    const std::vector<std::string> original = Signatures(drawing);
    ASSERT_EQ(original.size(), 6u);
    std::vector<Groups> filed;  // as the module files them

    struct Case {
        const char* what;
        std::string script;  // "" for none
        std::vector<std::string> saved;
    };
    const Case cases[] = {
        {"unloaded at the end", "", {"签字 图纸/末尾 存.dxf"}},
        {"unloaded by ZRX",
         "command ZRX\nanswer \"Unload\"\nanswer \"Brelmor\"\nsave \"签字 图纸/卸载后 存.dxf\"\n",
         {"签字 图纸/卸载后 存.dxf", "签字 图纸/卸载后 末尾.dxf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = {"--root", "machine", "--module", MODULE_2025_PATH};
        if (!c.script.empty())
            arguments.insert(arguments.end(), {"--script", runner.Write_Script("unload.scr", c.script).string()});
        arguments.insert(arguments.end(), {"--save", c.saved.back(), drawing.string()});
        const Cadhost_Run run = runner.Run_In(root, arguments);
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_EQ(Closing_Line(run.out),
                  "0 plot files and " + std::to_string(c.saved.size()) + " drawing file" + (c.saved.size() == 1 ? "" : "s"))
            << run.out;
        for (const std::string& saved : c.saved) {
            EXPECT_EQ(Signatures(root / saved), original) << saved;
            if (filed.empty())
                filed = Signature_Records(root / saved);
            EXPECT_EQ(Signature_Records(root / saved), filed) << saved;
        }
    }
}

// The signer's name of one signature as a drawing file holds it (group 1 of the signature
// of person `person`).
std::string Filed_Name(const fs::path& path, const std::string& person)
{
    for (const Groups& record : Signature_Records(path)) {
        std::string name;
        bool own = false, found = false;
        for (const auto& [code, value] : record) {
            own = code == 100 ? value == "KV_Sign_Class" : own;
            if (own && code == 1)
                name = value;
            found = found || (own && code == 91 && value == person);
        }
        if (found)
            return name;
    }
    return "(none)";
}

// A signature whose name holds a line break and a caret (in caret notation, as drawing files
// write them): the module reads the line break and the caret, files the line break as it files
// any blank and the caret as "^ ", whether it saves the drawing itself or the host saves it
// after ZRX; a host with the module reads that back and files it alike.
TEST(Saved_Module_Entities_Session, A_Signature_Name_With_A_Line_Break_Outlives_The_Module)
{
    Cadhost_Runner runner;
    const fs::path root = runner.folder();
    const fs::path folder = root / "签字 图纸";
    fs::create_directories(folder);
    std::string drawing;
    {
        std::ifstream in(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/sign_authorise.dxf", std::ios::binary);
        drawing.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t at = drawing.find("\n  1\nNobody\n");
    ASSERT_NE(at, std::string::npos);
    drawing.replace(at, std::string("\n  1\nNobody\n").size(), "\n  1\n张^M^J三^ 审定\n");
    std::ofstream(folder / "换行 签名.dxf", std::ios::binary) << drawing;

    const std::string filed = "张*?**?*三^ 审定";
    const fs::path script = runner.Write_Script(
        "unload.scr", "save \"签字 图纸/卸载前 存.dxf\"\ncommand ZRX\nanswer \"Unload\"\nanswer \"Brelmor\"\n"
                      "save \"签字 图纸/卸载后 存.dxf\"\n");
    const Cadhost_Run run = runner.Run_In(root, {"--root", "machine", "--module", MODULE_2025_PATH, "--script",
                                                 script.string(), "--save", "签字 图纸/卸载后 末尾.dxf",
                                                 (folder / "换行 签名.dxf").string()});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    for (const char* saved : {"卸载前 存.dxf", "卸载后 存.dxf", "卸载后 末尾.dxf"})
        EXPECT_EQ(Filed_Name(folder / saved, "99"), filed) << saved;

    const Cadhost_Run back = runner.Run_In(root, {"--root", "machine", "--module", MODULE_2025_PATH, "--save",
                                                  "签字 图纸/模块 再存.dxf", "签字 图纸/卸载后 存.dxf"});
    ASSERT_EQ(back.status, 0) << back.err << back.out;
    EXPECT_EQ(Filed_Name(folder / "模块 再存.dxf", "99"), filed);
    EXPECT_EQ(Signatures(folder / "模块 再存.dxf"), Signatures(folder / "卸载后 存.dxf"));
}

}  // namespace
