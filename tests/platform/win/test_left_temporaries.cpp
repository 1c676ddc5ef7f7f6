// Temporaries left beside files by writers whose process ended: the next write into the
// folder removes them, never those of a process that runs.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "machine_fixture.h"
#include "win/left_temporaries.h"
#include "win/safe_file_write.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A child process that ends at once; reaped unless asked not to (it then stays a zombie).
pid_t Ended_Process(bool reap)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    if (reap) {
        waitpid(child, nullptr, 0);
    } else {
        siginfo_t info{};
        waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);
    }
    return child;
}

std::string Temp_Of(const std::string& name, pid_t process, int number)
{
    return name + ".~" + std::to_string(process) + "-" + std::to_string(number) + ".tmp";
}

TEST(Left_Temporaries, NamesOfTemporariesGiveTheirProcess)
{
    const struct {
        const char* name;
        unsigned long process;  // 0: not a temporary's name
    } cases[] = {
        {"KV-0002.~new.pdf.~837-2.tmp", 837},
        {"big.dxf.~4384-1.tmp", 4384},
        {"图纸 一.dxf.~12-30.tmp", 12},
        {"job-0001.pdf.~99-7.tmp", 99},
        {".~12-3.tmp", 0},           // no file's name before the mark
        {"a.dxf.~12-.tmp", 0},
        {"a.dxf.~-3.tmp", 0},
        {"a.dxf.~1x2-3.tmp", 0},
        {"a.dxf.~0-3.tmp", 0},
        {"a.dxf.~12-3.tmp~", 0},
        {"a.dxf.12-3.tmp", 0},
        {"KV-0002.~new.pdf", 0},
        {"a.dxf.~99999999999-3.tmp", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<unsigned long> process = Temp_Name_Process(c.name);
        EXPECT_EQ(process.value_or(0), c.process);
    }
    EXPECT_EQ(Temp_Name_Beside(L"C:\\出图\\图1.pdf", 837, 2), L"C:\\出图\\图1.pdf.~837-2.tmp");
}

TEST(Left_Temporaries, WorkFilesAreNamedByTheirMark)
{
    const struct {
        const char* name;
        bool work_file;
    } cases[] = {
        {"KV-0002.~new.pdf", true}, {"图纸 一.~new.dwf", true}, {"目录.~new", true},
        {".~new.pdf", false},       {"a.~new.pdf.bak", false},  {"a.~newer.pdf", false},
        {"a.new.pdf", false},       {"a.~new.", false},         {"KV-0002.~new.pdf.~837-0.tmp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Is_Work_File_Name(c.name), c.work_file);
    }
}

TEST_F(MachineTest, AWriteIntoAFolderRemovesTheTemporariesOfEndedProcessesOnly)
{
    const fs::path folder = c_drive() / "出图";
    fs::create_directories(folder);
    const pid_t reaped = Ended_Process(true);
    const pid_t zombie = Ended_Process(false);
    const pid_t other_session = fork();
    if (other_session == 0) {
        pause();
        _exit(0);
    }
    ASSERT_TRUE(Process_Runs(static_cast<unsigned long>(other_session)));
    EXPECT_FALSE(Process_Runs(static_cast<unsigned long>(reaped)));
    EXPECT_FALSE(Process_Runs(static_cast<unsigned long>(zombie)));

    // A work file ("~new") stays while a running process claims it (a temporary of it); one
    // whose writer ended, claimed or not, goes.
    const std::vector<std::string> left = {Temp_Of("图-0002.~new.pdf", reaped, 2), Temp_Of("大图.dxf", zombie, 1),
                                           Temp_Of("job-0003.pdf", reaped, 9),  "图-0004.~new.pdf",
                                           "图-0008.~new.pdf",                  Temp_Of("图-0008.~new.pdf", reaped, 0),
                                           "说明.~new"};
    const std::vector<std::string> kept = {Temp_Of("图-0001.pdf", getpid(), 5), Temp_Of("图-0003.pdf", other_session, 1),
                                           "说明.tmp", "图-0005.pdf.12-3.tmp~", "图-0007.~new.pdf",
                                           Temp_Of("图-0007.~new.pdf", other_session, 0), "图-0009.~new.pdf",
                                           Temp_Of("图-0009.~new.pdf", getpid(), 0), "图-0010.~new.pdf.bak"};
    for (const std::string& name : left)
        Write_File(folder / name, "left");
    for (const std::string& name : kept)
        Write_File(folder / name, "kept");
    // A name reserved by making it empty (a spool job) is its claimer's while the claimer
    // runs; an ended one's empty file goes, a filled one is a whole output and stays.
    const std::vector<std::string> left_empty = {"job-0011.pdf", Temp_Of("job-0011.pdf", reaped, 0),
                                                 Temp_Of("job-0015.pdf", zombie, 0)};
    const std::vector<std::string> kept_empty = {"job-0012.pdf", Temp_Of("job-0012.pdf", other_session, 0), "job-0014.pdf",
                                                 "job-0015.pdf", Temp_Of("job-0015.pdf", getpid(), 0)};
    for (const std::string& name : left_empty)
        Write_File(folder / name, "");
    for (const std::string& name : kept_empty)
        Write_File(folder / name, "");
    Write_File(folder / "job-0013.pdf", "%PDF");
    Write_File(folder / Temp_Of("job-0013.pdf", reaped, 0), "");
    // A folder named like a temporary is no writer's.
    fs::create_directory(folder / Temp_Of("子目录", reaped, 1));

    std::wstring error;
    ASSERT_TRUE(Safe_Write_File(L"C:\\出图\\图-0006.pdf", "new", error)) << To_Utf8(error);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), kept_empty.begin(), kept_empty.end());
    expected.push_back("job-0013.pdf");
    expected.push_back(Temp_Of("子目录", reaped, 1));
    expected.push_back("图-0006.pdf");
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);

    kill(other_session, SIGKILL);
    waitpid(other_session, nullptr, 0);
    waitpid(zombie, nullptr, 0);
}

}  // namespace
}  // namespace platform
