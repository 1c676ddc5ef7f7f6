// Two cadhost sessions on one machine adding to the signature and the stamp library at the same
// time, round after round: every signature and every stamp either of them added is in the
// library afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "cadhost_runner.h"

namespace fs = std::filesystem;

namespace {

// The third word of a signature library: its count of signatures.
int Signature_Count(const fs::path& path)
{
    std::istringstream words(Read_File(path));
    std::string stamp, header;
    int count = -1;
    words >> stamp >> header >> count;
    return count;
}

// The third little-endian field of a stamp library: its count of stamps.
int Stamp_Count(const fs::path& path)
{
    const std::string bytes = Read_File(path);
    int32_t count = -1;
    if (bytes.size() >= 12)
        std::memcpy(&count, bytes.data() + 8, 4);
    return count;
}

TEST(Two_Sessions_Library, Sessions_Adding_Signatures_And_Stamps_At_Once_Keep_Every_Record)
{
    Cadhost_Runner first, second;
    const fs::path machine = first.folder() / "machine";
    const fs::path config = machine / "c" / "Users" / "korvel" / "AppData" / "Roaming" / "Korvel";
    fs::create_directories(machine / "c");
    fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/stamps/seal.png", machine / "c" / "seal.png");
    for (const char* sheet : {"sheet1.dxf", "sheet2.dxf"})
        fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/sign_curves.dxf", machine / "c" / sheet);
    // A first session sets the host profile up before the two run side by side.
    const fs::path setup = first.Write_Script("setup.scr", "command Korvel\n");
    ASSERT_EQ(first.Run({"--root", machine.string(), "--module", MODULE_2025_PATH, "--script", setup.string(), ""}).status, 0);

    constexpr int Rounds = 6;
    auto session = [&](const Cadhost_Runner& runner, int number) {
        std::string steps = "command OPEN\nfile \"C:\\sheet" + std::to_string(number) + ".dxf\"\n";
        for (int round = 0; round < Rounds; ++round) {
            const std::string tag = std::to_string(number) + "-" + std::to_string(round);
            steps += "command KV_DivezUrez_6\n@IDD_DLG_SIGN_LIB click IDC_SIGN_LIB_ADD\nselect window 990,-10 1120,40\n"
                     "@IDD_DLG_SIGN text IDC_SIGN_NAME \"签名" + tag + "\"\n@IDD_DLG_SIGN text IDC_SIGN_CODE \"0\"\n"
                     "@IDD_DLG_SIGN click IDOK\n@IDD_DLG_SIGN_LIB click IDOK\n"
                     "command KV_DivezUrez_13\n@824 click 897\nfile \"C:\\seal.png\"\n"
                     "@819 text 914 \"印章" + tag + "\"\n@819 click IDOK\n@824 click IDOK\n";
        }
        const fs::path script = runner.Write_Script("add.scr", steps);
        return runner.Run({"--root", machine.string(), "--module", MODULE_2025_PATH, "--script", script.string(), ""});
    };
    auto one = std::async(std::launch::async, session, std::cref(first), 1);
    auto two = std::async(std::launch::async, session, std::cref(second), 2);
    const Cadhost_Run run_one = one.get(), run_two = two.get();
    ASSERT_EQ(run_one.status, 0) << run_one.err << run_one.out;
    ASSERT_EQ(run_two.status, 0) << run_two.err << run_two.out;

    EXPECT_EQ(Signature_Count(config / "Sign.kvlib1"), 2 * Rounds);
    EXPECT_EQ(Stamp_Count(config / "Stamp.kvlib2"), 2 * Rounds);
    EXPECT_FALSE(fs::exists(config / "Sign.kvlib1.lock"));
    EXPECT_FALSE(fs::exists(config / "Stamp.kvlib2.lock"));
}

}  // namespace
