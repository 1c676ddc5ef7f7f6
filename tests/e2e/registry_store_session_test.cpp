// A setting a session changes is kept in the emulated machine's registry store: written beside
// and renamed, so that a full disk, a denied folder or a session killed while it writes leaves
// the store's last whole text, and the command line names a change that was not kept.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "cadhost_process.h"
#include "cadhost_runner.h"

namespace fs = std::filesystem;

namespace {

class Registry_Store_Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(drawing.parent_path());
        fs::copy_file(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/frames.dxf", drawing);
    }
    // The session's arguments: PICKFIRST set to the value on the drawing.
    std::vector<std::string> Arguments(int pickfirst) const
    {
        const fs::path script = runner.Write_Script(
            "设置.scr", "command SETVAR\nanswer \"PICKFIRST\"\nanswer \"" + std::to_string(pickfirst) + "\"\n");
        return {"--root", machine.string(), "--module", MODULE_2025_PATH, "--script", script.string(), drawing.string()};
    }
    Cadhost_Run Run(int pickfirst) const { return runner.Run(Arguments(pickfirst)); }
    // A first session keeps PICKFIRST 0 in the store; its text.
    std::string Set_Up_Store() const
    {
        fs::remove_all(machine);
        const Cadhost_Run run = Run(0);
        EXPECT_EQ(run.status, 0) << run.err << run.out;
        const std::string store = Read_File(machine / "registry.txt");
        EXPECT_NE(store.find("|PICKFIRST|REG_DWORD|0\n"), std::string::npos) << store;
        return store;
    }
    bool Temporary_Left() const
    {
        for (const auto& entry : fs::directory_iterator(machine))
            if (entry.path().filename().string().rfind("registry.txt.", 0) == 0)
                return true;
        return false;
    }

    Cadhost_Runner runner;
    const fs::path machine = runner.folder() / "电脑 根";
    const fs::path drawing = runner.folder() / "图纸 目录" / "平面 图.dxf";
};

TEST_F(Registry_Store_Session, A_Setting_The_Store_Cannot_Take_Is_Named_And_The_Store_Stays_Whole)
{
    const struct {
        const char* what;
        const char* list;    // in the machine's root
        const char* prefix;  // before the folder on its line
        const char* reason;
    } cases[] = {
        {"full disk", ".disk-full", "0\t", "the disk is full"},
        {"denied folder", ".denied-writes", "", "access denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string store = Set_Up_Store();
        std::ofstream(machine / c.list) << c.prefix << machine.string() << "\n";
        const Cadhost_Run run = Run(1);
        EXPECT_EQ(run.status, 0) << run.err << run.out;
        const std::string file = fs::weakly_canonical(machine / "registry.txt").string();
        EXPECT_NE(run.out.find("PICKFIRST is set for this session only, not kept in the profile: cannot write " + file +
                               ": " + c.reason + "."),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(Read_File(machine / "registry.txt"), store);
        EXPECT_FALSE(Temporary_Left());
    }
}

TEST_F(Registry_Store_Session, A_Session_Killed_While_It_Writes_The_Store_Leaves_Its_Last_Whole_Text)
{
    const std::string store = Set_Up_Store();
    // A slow disk, so that the session is stopped while it writes the store.
    std::ofstream(machine / ".slow-writes") << "150\t" << machine.string() << "\n";
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(watch, machine.c_str(), IN_CREATE | IN_MODIFY);
    {
        Cadhost_Process session(runner.folder(), Arguments(1));
        const std::optional<std::string> temporary = session.Stop_While_Writing(machine, watch, 1, false, "registry.txt.~");
        close(watch);
        ASSERT_TRUE(temporary) << "the store was not written beside itself:\n" << session.Output();
        session.Kill();
    }
    EXPECT_EQ(Read_File(machine / "registry.txt"), store);

    // The next change is written whole, and the killed session's temporary goes.
    fs::remove(machine / ".slow-writes");
    const Cadhost_Run run = Run(1);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::string written = Read_File(machine / "registry.txt");
    EXPECT_NE(written.find("|PICKFIRST|REG_DWORD|1\n"), std::string::npos) << written;
    EXPECT_EQ(written.size(), store.size());
    EXPECT_FALSE(Temporary_Left());
}

}  // namespace
