/*
 * Checks that a folder denied for writes refuses every way of creating, changing, moving or
 * deleting something at or below it, with ERROR_ACCESS_DENIED, while reads and writes beside it
 * still work. The denial outlives set_root and is lifted by allow_writes. A read-only attribute
 * likewise makes Can_Write false for one file. fail_writes_after sets a byte budget for one file:
 * the writer must see the short write as an error by the flush and close, and the file holds
 * exactly the budget.
 */
#include <cstring>
#include <functional>

#include "machine_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using DeniedWriteTest = MachineTest;

TEST_F(DeniedWriteTest, EveryWriterFailsBelowADeniedFolder) {
    // old.cfg sits two levels down so the denial is shown to cover nested paths, and free.cfg lies
    // outside as the source for copies and moves into the folder.
    Write_File(c_drive() / "Cfg" / "Sub" / "old.cfg", "old");
    Write_File(c_drive() / "free.cfg", "free");
    // The folder is denied as "c:\\CFG" but every case spells it "C:\\Cfg", so the denial has to
    // match whatever the case.
    Machine::instance().deny_writes(L"c:\\CFG");
    const struct {
        const char* what;
        std::function<bool()> write;
    } cases[] = {
        {"_wfopen w", [] { return _wfopen(L"C:\\Cfg\\new.cfg", L"w") != nullptr; }},
        {"_wfopen a below", [] { return _wfopen(L"C:\\Cfg\\Sub\\old.cfg", L"ab") != nullptr; }},
        {"_wfopen r+", [] { return _wfopen(L"C:\\Cfg\\Sub\\old.cfg", L"r+") != nullptr; }},
        {"CopyFileW into", [] { return CopyFileW(L"C:\\free.cfg", L"C:\\Cfg\\free.cfg", FALSE) != FALSE; }},
        {"MoveFileExW into", [] { return MoveFileExW(L"C:\\free.cfg", L"C:\\Cfg\\free.cfg", 0) != FALSE; }},
        {"MoveFileExW out", [] { return MoveFileExW(L"C:\\Cfg\\Sub\\old.cfg", L"C:\\old.cfg", 0) != FALSE; }},
        {"DeleteFileW", [] { return DeleteFileW(L"C:\\Cfg\\Sub\\old.cfg") != FALSE; }},
        {"CreateDirectoryW", [] { return CreateDirectoryW(L"C:\\Cfg\\New", nullptr) != FALSE; }},
        {"CreateFileW new", [] { return CreateFileW(L"C:\\Cfg\\new.lock", GENERIC_READ, 0, nullptr, OPEN_ALWAYS, 0, nullptr) != INVALID_HANDLE_VALUE; }},
        {"CreateFileW write", [] { return CreateFileW(L"C:\\Cfg\\Sub\\old.cfg", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr) != INVALID_HANDLE_VALUE; }},
        {"RemoveDirectoryW", [] { return RemoveDirectoryW(L"C:\\Cfg\\Sub") != FALSE; }},
        {"SetFileAttributesW", [] { return SetFileAttributesW(L"C:\\Cfg\\Sub\\old.cfg", FILE_ATTRIBUTE_HIDDEN) != FALSE; }},
        {"_waccess W_OK", [] { return _waccess(L"C:\\Cfg\\Sub\\old.cfg", W_OK) == 0; }},
    };
    for (const auto& c : cases) {
        // Clearing the last error first keeps an ERROR_ACCESS_DENIED left by an earlier case from
        // passing this one.
        SetLastError(0);
        EXPECT_FALSE(c.write()) << c.what;
        // _waccess is judged by its return value alone; every other case must also leave
        // ERROR_ACCESS_DENIED.
        if (std::strcmp(c.what, "_waccess W_OK") != 0) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << c.what;
        }
    }
    // The bytes are still "old", so the "w"-less "ab" and "r+" opens and CREATE... GENERIC_WRITE
    // changed nothing either.
    EXPECT_EQ(Read_File(c_drive() / "Cfg" / "Sub" / "old.cfg"), "old");
    EXPECT_FALSE(fs::exists(c_drive() / "Cfg" / "new.cfg"));
    EXPECT_FALSE(Can_Write(c_drive() / "Cfg" / "Sub" / "old.cfg"));
    // A name not yet there, in lower case, is denied too.
    EXPECT_FALSE(Can_Write(c_drive() / "cfg" / "not-yet.cfg"));

    // Reading stays allowed, and so does writing beside the folder.
    FILE* in = _wfopen(L"C:\\Cfg\\Sub\\old.cfg", L"r");
    ASSERT_NE(in, nullptr);
    std::fclose(in);
    // Cfg2 starts with the same letters but is not below Cfg, so the denial goes by whole folder
    // names, not by text prefix.
    EXPECT_TRUE(Can_Write(c_drive() / "Cfg2" / "x.cfg"));
    FILE* out = _wfopen(L"C:\\free2.cfg", L"w");
    ASSERT_NE(out, nullptr);
    std::fclose(out);

    // The denial is kept with the machine, and can be lifted.
    Machine::instance().set_root(root_);
    EXPECT_FALSE(Can_Write(c_drive() / "Cfg" / "new.cfg"));
    Machine::instance().allow_writes(L"C:\\Cfg");
    EXPECT_TRUE(Can_Write(c_drive() / "Cfg" / "new.cfg"));
    // The delete that failed in the loop now succeeds, so its failure came from the denial and not
    // from the file.
    EXPECT_TRUE(DeleteFileW(L"C:\\Cfg\\Sub\\old.cfg"));
}

TEST_F(DeniedWriteTest, ReadOnlyFilesCannotBeWritten) {
    Write_File(c_drive() / "ro.cfg");
    ASSERT_TRUE(SetFileAttributesW(L"C:\\ro.cfg", FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(Can_Write(c_drive() / "ro.cfg"));
    // The drive root itself stays writable beside the read-only file.
    EXPECT_TRUE(Can_Write(c_drive()));
}

// Writes `text` through a stream and reports what the writer could see.
struct Write_Outcome {
    // Bytes fwrite accepted; these may sit in the stream's buffer and still fail later.
    size_t written;
    // ferror after the flush, so it also covers bytes that failed only when the buffer was pushed
    // out.
    bool error_after_flush;
    // fclose's return; EOF when its last flush or close fails.
    int close_result;
};

// Closes file in every case, so the caller must not use it afterwards; the flush comes before
// ferror because a buffered fwrite can accept all 5000 bytes and only the flush meets the budget.
Write_Outcome Write_Through(FILE* file, const std::string& text) {
    Write_Outcome outcome{};
    outcome.written = std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
    outcome.error_after_flush = std::ferror(file) != 0;
    outcome.close_result = std::fclose(file);
    return outcome;
}

TEST_F(DeniedWriteTest, AShortWriteIsNotASuccess) {
    // 5000 bytes are more than every budget below, even 4999, which is one short.
    const std::string text(5000, 'x');
    const struct {
        const wchar_t* mode;
        uint64_t budget;
    } cases[] = {{L"wb", 100}, {L"w", 100}, {L"wb", 0}, {L"w", 4999}};
    for (const auto& c : cases) {
        // Named before the file and its folder exist, and spelled otherwise.
        Machine::instance().fail_writes_after(L"C:\\Korvel\\BPlot_Cfg_ZCAD.cfg", c.budget);
        fs::create_directories(c_drive() / "korvel");
        FILE* file = _wfopen(L"C:\\korvel\\bplot_cfg_zcad.cfg", c.mode);
        ASSERT_NE(file, nullptr);
        const Write_Outcome outcome = Write_Through(file, text);
        // Either fwrite reported fewer bytes or the error showed after flushing; the next check
        // then demands the error flag even when fwrite took everything.
        EXPECT_TRUE(outcome.written < text.size() || outcome.error_after_flush) << c.budget;
        EXPECT_TRUE(outcome.error_after_flush) << c.budget;
        EXPECT_EQ(outcome.close_result, EOF) << c.budget;
        // The file holds exactly the budget, e.g. 100 bytes for budget 100; in "w" mode too, since
        // 'x' has no line breaks to widen.
        EXPECT_EQ(fs::file_size(c_drive() / "korvel" / "bplot_cfg_zcad.cfg"), c.budget);
    }
    // One use only: the next write goes through, in text mode with its line breaks.
    FILE* file = _wfopen(L"C:\\Korvel\\BPlot_Cfg_ZCAD.cfg", L"w");
    ASSERT_NE(file, nullptr);
    const Write_Outcome outcome = Write_Through(file, "a\nb\n");
    // 4 is the count of bytes handed in, not the 6 stored once each '\n' becomes CR LF.
    EXPECT_EQ(outcome.written, 4u);
    EXPECT_FALSE(outcome.error_after_flush);
    EXPECT_EQ(outcome.close_result, 0);
    EXPECT_EQ(Read_File(c_drive() / "korvel" / "bplot_cfg_zcad.cfg"), "a\r\nb\r\n");
}

}  // namespace
}  // namespace platform
