// A title-block run with stamps on a machine whose per-user folder is full, so that no stamp
// picture can be written: every sheet with a stamp position has failed, is retried, and is
// named in the run's message with the reason; nothing is plotted without its stamp, and the
// files of the run before stay byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "cadhost_runner.h"
#include "session_output.h"
#include "tk_library_file.h"
#include "tk_stamp_session.h"

namespace fs = std::filesystem;

namespace {

// What the folder holds: name -> bytes.
std::map<std::string, std::string> Stamped_Folder_Files(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    if (!fs::is_directory(folder))
        return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

size_t Times_In(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

struct Output_Road {
    const char* name;
    bool merged;
    // What the message says of the earlier files.
    const char* kept;
};

void PrintTo(const Output_Road& road, std::ostream* out) { *out << road.name; }

const Output_Road Output_Roads[] = {
    {"merged", true, "原合并文件保持不变 !"},
    {"separate_files", false, "这些图纸原有的输出文件保持不变 !"},
};

class Unplaced_Stamps : public ::testing::TestWithParam<Output_Road> {};

TEST_P(Unplaced_Stamps, A_Sheet_Whose_Stamp_Cannot_Be_Placed_Fails_Is_Named_And_Keeps_The_Earlier_Files)
{
    const Output_Road& road = GetParam();
    Cadhost_Runner runner;
    const TK_Stamp_Session session(runner, "title_blocks.dxf", "图纸 一.dxf");
    const fs::path &machine = session.machine, &drawings = session.drawings;
    auto run = [&](const std::string& name, const std::string& steps) { return session.Run(name, steps); };
    const Cadhost_Run library = session.Add_Seal("印章", "40");
    ASSERT_EQ(library.status, 0) << library.err << library.out;

    // Stamps of the first kind, whose position every frame holds; PDF files in the drawing's
    // folder's "PDF", or merged.
    const fs::path merged = drawings / "合并 图纸.pdf", output = road.merged ? drawings : drawings / "PDF";
    auto print = [&](const std::string& answers) {
        return "command KV_DivezUrez_4\nenter\npick 2\n@806 choose 862 1\n@806 check 903 " +
               std::string(road.merged ? "1" : "0") + "\n@806 check 864 1\n@806 click 1\n@822 check 942 1\n"
               "@822 click IDOK\n" + (road.merged ? "file \"" + merged.string() + "\"\n" : "") + answers +
               "enter\npick 2\n@806 click 2\nquit\n";
    };
    const Cadhost_Run first = run("first.scr", print(""));
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    const std::map<std::string, std::string> earlier = Stamped_Folder_Files(output);
    ASSERT_FALSE(earlier.empty()) << first.out;
    const int sheets = road.merged ? 8 : static_cast<int>(earlier.size());
    ASSERT_EQ(sheets, 8) << first.out;

    // The per-user folder's stamp pictures find a full disk, in the run and in its retry.
    std::ofstream(machine / ".disk-full") << "0\tC:\\Users\\korvel\\AppData\\Roaming\\Korvel\\Korvel_Temp\n";
    const Cadhost_Run second = run("second.scr", print(road.merged ? "msgbox YES\nmsgbox OK\n" : "msgbox OK\n"));
    fs::remove(machine / ".disk-full");
    ASSERT_EQ(second.status, 0) << second.err << second.out;

    EXPECT_EQ(Stamped_Folder_Files(output), earlier) << second.out;
    EXPECT_NE(second.out.find("Plot_BaseFun2_Standby"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("cadhost: the run wrote 0 plot files"), std::string::npos) << second.out;
    const std::string message = Message_Box_Text(second.out, "Korvel打印");
    EXPECT_EQ(message.rfind("全部 8 张图纸均未能输出 !", 0), 0u) << second.out;
    EXPECT_EQ(Times_In(message, " ：未能放置印章 < 印章 >（磁盘空间不足）\n"), 8u) << message;
    EXPECT_NE(message.find(road.kept), std::string::npos) << message;
    // In a merged run the sheets' own files are the emptied temporary folder's, none kept.
    EXPECT_EQ(message.find("这些图纸原有的输出文件保持不变"), road.merged ? std::string::npos : message.find(road.kept))
        << message;
}

INSTANTIATE_TEST_SUITE_P(Roads, Unplaced_Stamps, ::testing::ValuesIn(Output_Roads),
                         [](const ::testing::TestParamInfo<Output_Road>& info) { return std::string(info.param.name); });

}  // namespace
