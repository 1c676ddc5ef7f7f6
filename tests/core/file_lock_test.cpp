// The lock sessions take around reading, changing and writing back a shared file: one holder at
// a time across processes for as long as the holder lives (stopped or not), a long wait told on
// the command line, a lock a killed session held taken at once, and a folder that takes no lock
// does not stop the work.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/file_lock.h"
#include "services_fixture.h"
#include "win/machine.h"

namespace {

using File_Lock_Test = Services_Test;
using Clock = std::chrono::steady_clock;

// A process that takes the lock of the file and holds it until it is stopped and let go on
// (then it writes the file `released` and lets the lock go), or killed.
class Holder {
public:
    Holder(const CString& path, const CString& released)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        m_Pid = fork();
        if (m_Pid == 0) {
            {
                File_Lock lock(path);
                (void)!write(ready[1], lock.Held() ? "y" : "n", 1);
                raise(SIGSTOP);
                Services_Test::Write_File(released, "");
            }
            _exit(0);
        }
        char held = 0;
        m_Held = read(ready[0], &held, 1) == 1 && held == 'y';
        close(ready[0]);
        close(ready[1]);
        siginfo_t info{};
        waitid(P_PID, static_cast<id_t>(m_Pid), &info, WSTOPPED | WNOWAIT);
    }
    ~Holder()
    {
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
    }
    bool Held() const { return m_Held; }
    void Go_On() const { kill(m_Pid, SIGCONT); }

private:
    pid_t m_Pid = -1;
    bool m_Held = false;
};

TEST_F(File_Lock_Test, A_Stopped_Holder_Keeps_The_Lock_And_A_Long_Wait_Is_Told)
{
    const CString path = g_Config_Folder + L"\\库 文件\\签名.kvlib1";
    Write_File(path, "library");
    const CString released = g_Config_Folder + L"\\库 文件\\released";
    Holder holder(path, released);
    ASSERT_TRUE(holder.Held());
    EXPECT_TRUE(Exists(File_Lock::Lock_Path_Of(path)));
    // Well past the notice's time, so that the waiter has its turn to tell on a busy machine.
    const auto wait = std::chrono::milliseconds(File_Lock::Wait_Notice_After_Ms + 1500);
    std::thread go_on([&] {
        std::this_thread::sleep_for(wait);
        holder.Go_On();
    });
    const auto start = Clock::now();
    {
        File_Lock lock(path);
        EXPECT_TRUE(lock.Held());
        EXPECT_TRUE(Exists(released)) << "taken while the other process held it";
    }
    go_on.join();
    EXPECT_GE(Clock::now() - start, wait);
    EXPECT_EQ(Printed(), L"\n文件 < " + std::wstring(path.GetString()) + L" > 正由另一个会话使用，等待其完成……");
    EXPECT_FALSE(Exists(File_Lock::Lock_Path_Of(path)));
}

// A killed holder, or a lock file an older program left, costs no wait.
TEST_F(File_Lock_Test, A_Lock_Whose_Holder_Ended_Is_Taken_At_Once)
{
    const CString path = g_Config_Folder + L"\\印章.kvlib2";
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed holder" : "left lock file");
        if (killed) {
            Holder holder(path, g_Config_Folder + L"\\released");
            ASSERT_TRUE(holder.Held());
        } else {
            Write_File(File_Lock::Lock_Path_Of(path), "");
        }
        ASSERT_TRUE(Exists(File_Lock::Lock_Path_Of(path)));
        {
            File_Lock lock(path);
            EXPECT_TRUE(lock.Held());
        }
        // No wait told: the lock was taken at its first try, however busy the machine.
        EXPECT_FALSE(Exists(File_Lock::Lock_Path_Of(path)));
        EXPECT_EQ(Printed(), L"");
    }
}

TEST_F(File_Lock_Test, A_Folder_That_Takes_No_Lock_Does_Not_Stop_The_Work)
{
    const CString folder = g_Config_Folder + L"\\只读";
    Write_File(folder + L"\\签名.kvlib1", "library");
    platform::Machine::instance().deny_writes(folder.GetString());
    {
        File_Lock lock(folder + L"\\签名.kvlib1");
        EXPECT_FALSE(lock.Held());
    }
    platform::Machine::instance().allow_writes(folder.GetString());
    EXPECT_FALSE(Exists(File_Lock::Lock_Path_Of(folder + L"\\签名.kvlib1")));
}

}  // namespace
