// Sessions adding signatures while another holds the library's lock: a session killed while it
// saves costs the next save no wait, and a session stopped while it saves keeps its lock for
// as long as it lives, however long that is: the session waiting for it says so, and both
// signatures are kept.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "cadhost_process.h"
#include "cadhost_runner.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// A stopped holder's lock was taken by its age after this long.
constexpr auto Old_Takeover = 10s;
constexpr const char* Wait_Notice = "正由另一个会话使用，等待其完成";

class Two_Sessions_Lock : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(machine / "c");
        fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/sign_curves.dxf", machine / "c" / "sheet.dxf");
        const fs::path setup = runner.Write_Script("setup.scr", "command Korvel\n");
        const Cadhost_Run run =
            runner.Run({"--root", machine.string(), "--module", MODULE_2025_PATH, "--script", setup.string(), ""});
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        // A slow profile disk, so that a session writing the library is stopped before it is done.
        std::ofstream(machine / ".slow-writes") << "150\tC:\\Users\\korvel\\AppData\\Roaming\\Korvel\n";
        watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(watch, config.c_str(), IN_CREATE | IN_MODIFY);
    }
    void TearDown() override { close(watch); }

    // A session that adds the signature (the name in ASCII after "签名").
    std::unique_ptr<Cadhost_Process> Adding(const std::string& tag)
    {
        const fs::path script = runner.Write_Script(
            "add-" + tag + ".scr",
            "command OPEN\nfile \"C:\\sheet.dxf\"\ncommand KV_DivezUrez_6\n@IDD_DLG_SIGN_LIB click IDC_SIGN_LIB_ADD\n"
            "select window 990,-10 1120,40\n@IDD_DLG_SIGN text IDC_SIGN_NAME \"签名" + tag + "\"\n"
            "@IDD_DLG_SIGN text IDC_SIGN_CODE \"0\"\n@IDD_DLG_SIGN click IDOK\n@IDD_DLG_SIGN_LIB click IDOK\n");
        return std::make_unique<Cadhost_Process>(
            runner.folder(), std::vector<std::string>{"--root", machine.string(), "--module", MODULE_2025_PATH,
                                                      "--script", script.string(), ""});
    }
    // Stops the session while it writes the signature library, under the library's lock.
    bool Stop_While_Saving(Cadhost_Process& session)
    {
        alignas(inotify_event) char buffer[16384];
        while (read(watch, buffer, sizeof buffer) > 0) {
        }
        return session.Stop_While_Writing(config, watch, 1, false, "Sign.kvlib1.~").has_value();
    }
    // The signature library's count and whether it holds the signature (its name in CP936).
    int Signature_Count() const
    {
        std::istringstream words(Read_File(config / "Sign.kvlib1"));
        std::string stamp, header;
        int count = -1;
        words >> stamp >> header >> count;
        return count;
    }
    bool Holds(const std::string& tag) const
    {
        return Read_File(config / "Sign.kvlib1").find("\xC7\xA9\xC3\xFB" + tag + "\r\n") != std::string::npos;
    }

    Cadhost_Runner runner;
    const fs::path machine = runner.folder() / "machine";
    const fs::path config = machine / "c" / "Users" / "korvel" / "AppData" / "Roaming" / "Korvel";
    int watch = -1;
};

TEST_F(Two_Sessions_Lock, A_Stopped_Holder_Keeps_The_Lock_While_It_Lives_And_A_Killed_One_Costs_No_Wait)
{
    {
        const std::unique_ptr<Cadhost_Process> killed = Adding("C");
        ASSERT_TRUE(Stop_While_Saving(*killed)) << killed->Output();
        killed->Kill();
    }
    ASSERT_TRUE(fs::exists(config / "Sign.kvlib1.lock"));

    // The next save takes the lock at once: it never tells of a wait (checked at the end).
    const std::unique_ptr<Cadhost_Process> first = Adding("A");
    ASSERT_TRUE(Stop_While_Saving(*first)) << first->Output();

    // Another session waits while the first stays stopped, past the old takeover by age. How
    // soon it gets there depends on the machine's load: it is given as long as a session.
    const std::unique_ptr<Cadhost_Process> second = Adding("B");
    const auto give_up = Clock::now() + std::chrono::seconds(Cadhost_Time_Limit());
    std::optional<Clock::time_point> told;
    while (!told && Clock::now() < give_up) {
        std::this_thread::sleep_for(50ms);
        if (second->Output().find(Wait_Notice) != std::string::npos)
            told = Clock::now();
    }
    EXPECT_TRUE(told) << "no wait told:\n" << second->Output();
    // Told after two seconds of waiting: a little more than the old takeover in all.
    if (told)
        std::this_thread::sleep_until(*told + Old_Takeover - 1500ms);
    EXPECT_FALSE(Holds("B")) << "the second saved while the first held the lock";

    EXPECT_EQ(first->Finish(), 0) << first->Output();
    EXPECT_EQ(second->Finish(), 0) << second->Output();
    EXPECT_EQ(Signature_Count(), 2);
    EXPECT_TRUE(Holds("A"));
    EXPECT_TRUE(Holds("B"));
    EXPECT_FALSE(fs::exists(config / "Sign.kvlib1.lock"));
    EXPECT_EQ(first->Output().find(Wait_Notice), std::string::npos);
}

}  // namespace
