// Files opened as handles: what each creation choice does, sharing among handles of this
// process and of others, and the file a handle deletes as it closes, also when its process
// was killed while it held it.
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "machine_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using FileHandleTest = MachineTest;

HANDLE Open_Alone(const wchar_t* path, DWORD flags = 0) {
    return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, flags, nullptr);
}

// Runs `open` in a process of its own: whether it opened the file.
bool Opens_In_Another_Process(const std::function<HANDLE()>& open) {
    const pid_t child = fork();
    if (child == 0) _exit(open() != INVALID_HANDLE_VALUE ? 0 : 1);
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FileHandleTest, EachCreationChoiceMakesOpensOrTruncatesAsWindowsDoes) {
    const struct {
        const char* what;
        bool there;
        DWORD disposition;
        DWORD access;
        DWORD error;  // the last error after the call
        bool opened;
        const char* left;  // the file's bytes afterwards; null: no file
    } cases[] = {
        {"new, none there", false, CREATE_NEW, GENERIC_WRITE, ERROR_SUCCESS, true, ""},
        {"new, one there", true, CREATE_NEW, GENERIC_WRITE, ERROR_FILE_EXISTS, false, "old"},
        {"always, none there", false, CREATE_ALWAYS, GENERIC_WRITE, ERROR_SUCCESS, true, ""},
        {"always, one there", true, CREATE_ALWAYS, GENERIC_WRITE, ERROR_ALREADY_EXISTS, true, ""},
        {"existing, none there", false, OPEN_EXISTING, GENERIC_READ, ERROR_FILE_NOT_FOUND, false, nullptr},
        {"existing, one there", true, OPEN_EXISTING, GENERIC_READ, ERROR_SUCCESS, true, "old"},
        {"open always, none there", false, OPEN_ALWAYS, GENERIC_READ, ERROR_SUCCESS, true, ""},
        {"open always, one there", true, OPEN_ALWAYS, GENERIC_READ, ERROR_ALREADY_EXISTS, true, "old"},
        {"truncate, one there", true, TRUNCATE_EXISTING, GENERIC_WRITE, ERROR_SUCCESS, true, ""},
        {"truncate, none there", false, TRUNCATE_EXISTING, GENERIC_WRITE, ERROR_FILE_NOT_FOUND, false, nullptr},
        {"truncate without writing", true, TRUNCATE_EXISTING, GENERIC_READ, ERROR_INVALID_PARAMETER, false, "old"},
        {"no such choice", true, 9, GENERIC_READ, ERROR_INVALID_PARAMETER, false, "old"},
    };
    const fs::path host = c_drive() / "库" / "签名.lock";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(host.parent_path());
        fs::remove(host);
        if (c.there) Write_File(host, "old");
        SetLastError(12345);
        const HANDLE handle = CreateFileW(L"C:\\库\\签名.lock", c.access, 0, nullptr, c.disposition, 0, nullptr);
        EXPECT_EQ(handle != INVALID_HANDLE_VALUE, c.opened);
        EXPECT_EQ(GetLastError(), c.error);
        if (handle != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(handle));
        }
        EXPECT_EQ(fs::exists(host), c.left != nullptr);
        if (c.left) {
            EXPECT_EQ(Read_File(host), c.left);
        }
    }
    // A folder is no file, nor a drive that is not there.
    EXPECT_EQ(CreateFileW(L"C:\\库", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(CreateFileW(L"C:\\无\\a.lock", GENERIC_READ, 0, nullptr, OPEN_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST_F(FileHandleTest, AHandleThatSharesNothingKeepsEveryOtherOpenOutTillItCloses) {
    Write_File(c_drive() / "设置" / "x");
    const wchar_t* path = L"C:\\设置\\打印.lock";
    const HANDLE alone = Open_Alone(path);
    ASSERT_NE(alone, INVALID_HANDLE_VALUE);
    for (const DWORD share : {DWORD(0), DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE)}) {
        SCOPED_TRACE(share);
        EXPECT_EQ(CreateFileW(path, GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    EXPECT_FALSE(Opens_In_Another_Process([path] { return Open_Alone(path); }));
    ASSERT_TRUE(CloseHandle(alone));
    EXPECT_FALSE(CloseHandle(alone)) << "closed twice";
    EXPECT_TRUE(Opens_In_Another_Process([path] { return Open_Alone(path); }));

    // Handles that share open together, and keep out one that would have the file alone.
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    const HANDLE first = CreateFileW(path, GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
    const HANDLE second = CreateFileW(path, GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(first, INVALID_HANDLE_VALUE);
    EXPECT_NE(second, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Open_Alone(path), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(first);
    CloseHandle(second);
}

TEST_F(FileHandleTest, AFileOpenedToBeDeletedGoesWithItsHandleAndAKilledHolderLeavesItFree) {
    Write_File(c_drive() / "库" / "x");
    const wchar_t* path = L"C:\\库\\Sign.kvlib1.lock";
    const fs::path host = c_drive() / "库" / "Sign.kvlib1.lock";
    HANDLE handle = Open_Alone(path, FILE_FLAG_DELETE_ON_CLOSE);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(fs::exists(host));
    CloseHandle(handle);
    EXPECT_FALSE(fs::exists(host));

    // A holder killed while it holds the file leaves it there, free at once.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const bool held = Open_Alone(path, FILE_FLAG_DELETE_ON_CLOSE) != INVALID_HANDLE_VALUE;
        (void)!write(ready[1], held ? "y" : "n", 1);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(Open_Alone(path, FILE_FLAG_DELETE_ON_CLOSE), INVALID_HANDLE_VALUE) << "taken from a live holder";
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(fs::exists(host));
    handle = Open_Alone(path, FILE_FLAG_DELETE_ON_CLOSE);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    CloseHandle(handle);
    EXPECT_FALSE(fs::exists(host));
}

// Takers that make the file, hold it alone and delete it as they let go, over and over: one
// that opened the file just before its holder deleted it never holds it beside a new one.
TEST_F(FileHandleTest, TakersOfAFileDeletedOnCloseNeverHoldItTogether) {
    Write_File(c_drive() / "库" / "x");
    std::atomic<int> holders{0}, most{0}, taken{0};
    std::vector<std::thread> takers;
    for (int t = 0; t < 4; ++t)
        takers.emplace_back([&] {
            for (int round = 0; round < 300; ++round) {
                HANDLE handle = INVALID_HANDLE_VALUE;
                while ((handle = Open_Alone(L"C:\\库\\Stamp.kvlib2.lock", FILE_FLAG_DELETE_ON_CLOSE)) ==
                       INVALID_HANDLE_VALUE)
                    std::this_thread::yield();
                const int now = ++holders;
                for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
                }
                ++taken;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                --holders;
                CloseHandle(handle);
            }
        });
    for (auto& taker : takers) taker.join();
    EXPECT_EQ(taken.load(), 1200);
    EXPECT_EQ(most.load(), 1);
    EXPECT_FALSE(fs::exists(c_drive() / "库" / "Stamp.kvlib2.lock"));
}

}  // namespace
}  // namespace platform
