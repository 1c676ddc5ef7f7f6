// The lock sessions take around reading, changing and writing back a shared file: one holder at
// a time across processes, a lock a dead session left is taken over, and a folder that takes
// no lock does not stop the work.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "core/file_lock.h"
#include "services_fixture.h"
#include "win/machine.h"

namespace {

using File_Lock_Test = Services_Test;

TEST_F(File_Lock_Test, A_Second_Taker_Waits_Until_The_Holder_Releases)
{
    const CString path = g_Config_Folder + L"\\库 文件\\签名.kvlib1";
    Write_File(path, "library");
    const CString released = g_Config_Folder + L"\\库 文件\\released";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        int status = 1;
        {
            File_Lock lock(path);
            if (lock.Held()) {
                status = 0;
                (void)!write(ready[1], "x", 1);
                usleep(300 * 1000);
                Write_File(released, "");
            }
        }
        _exit(status);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_TRUE(Exists(File_Lock::Lock_Path_Of(path)));
    {
        File_Lock lock(path);
        EXPECT_TRUE(lock.Held());
        EXPECT_TRUE(Exists(released)) << "taken while the other process held it";
    }
    EXPECT_FALSE(Exists(File_Lock::Lock_Path_Of(path)));
    int status = -1;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(ready[0]);
    close(ready[1]);
}

TEST_F(File_Lock_Test, A_Lock_Left_By_A_Session_That_Ended_Is_Taken_Over)
{
    const CString path = g_Config_Folder + L"\\印章.kvlib2";
    Write_File(File_Lock::Lock_Path_Of(path), "");
    const auto start = std::chrono::steady_clock::now();
    {
        File_Lock lock(path, 200);
        EXPECT_TRUE(lock.Held());
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_FALSE(Exists(File_Lock::Lock_Path_Of(path)));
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
