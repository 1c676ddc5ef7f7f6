// A run that only reads the drawing writes nothing, also when its reader stops reading
// (`cadhost --describe … | head`: SIGPIPE) or it is stopped (SIGTERM, SIGINT): its scratch
// machine in the temporary folder goes with it, and the run ends as the signal ends it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cadhost_runner.h"

namespace fs = std::filesystem;

namespace {

// Everything below the folder, one path a line.
std::string Listed_Under(const fs::path& folder)
{
    std::string listed;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        listed += fs::relative(entry.path(), folder).string() + "\n";
    return listed;
}

bool Holds_A_Folder(const fs::path& folder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_directory())
            return true;
    return false;
}

// A pipe its writer cannot write to without waiting: its buffer full.
void Fill(int write_end)
{
    const int flags = fcntl(write_end, F_GETFL);
    fcntl(write_end, F_SETFL, flags | O_NONBLOCK);
    const std::string block(4096, 'x');
    while (write(write_end, block.data(), block.size()) > 0) {
    }
    fcntl(write_end, F_SETFL, flags);
}

// cadhost --describe DRAWING with its standard output on the pipe's write end, in the user's
// folders; signals at their defaults. The child calls only what is safe after a fork.
pid_t Start_Describe(int output, const fs::path& home, const fs::path& temporary, const fs::path& drawing)
{
    std::vector<std::string> variables = {"HOME=" + home.string(), "TMPDIR=" + temporary.string()};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string name(*variable, std::strcspn(*variable, "="));
        if (name != "HOME" && name != "TMPDIR" && name != "KORVEL_MACHINE_ROOT")
            variables.push_back(*variable);
    }
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string program = CADHOST_PATH, describe = "--describe", path = drawing.string();
    char* arguments[] = {program.data(), describe.data(), path.data(), nullptr};
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int nothing = open("/dev/null", O_RDWR);
    dup2(output, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    dup2(nothing, STDIN_FILENO);
    for (int s : {SIGPIPE, SIGTERM, SIGINT})
        signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(program.c_str(), arguments, environment.data());
    _exit(127);
}

TEST(Stopped_Describe, A_Run_Stopped_Or_Left_Unread_Leaves_Nothing_Behind)
{
    Cadhost_Runner runner;
    const fs::path home = runner.folder() / "用户 目录";
    const fs::path drawing = runner.folder() / "我的 图纸" / "总图.dxf";
    fs::create_directories(home);
    fs::create_directories(drawing.parent_path());
    fs::copy_file(KORVEL_SOURCE_DIR "/samples/sample.dxf", drawing);

    struct Case {
        const char* what;
        int signal;
        bool reader_gone;  // else the run waits on a full pipe until the signal comes
    };
    const Case cases[] = {
        {"its reader has stopped reading", SIGPIPE, true},
        {"SIGTERM", SIGTERM, false},
        {"SIGINT", SIGINT, false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path temporary = runner.folder() / ("临时 文件 " + std::to_string(++number));
        fs::create_directories(temporary);
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        if (c.reader_gone)
            close(ends[0]);
        else
            Fill(ends[1]);
        const pid_t pid = Start_Describe(ends[1], home, temporary, drawing);
        ASSERT_GT(pid, 0);
        close(ends[1]);
        int status = 0;
        if (!c.reader_gone) {
            // Stopped once it has made its machine (it then waits to write its description).
            pid_t ended = 0;
            while (!Holds_A_Folder(temporary) && (ended = waitpid(pid, &status, WNOHANG)) == 0)
                usleep(10000);
            ASSERT_EQ(ended, 0) << "the run ended before it was stopped";
            kill(pid, c.signal);
        }
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (!c.reader_gone)
            close(ends[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_EQ(Listed_Under(temporary), "");
        EXPECT_EQ(Listed_Under(home), "");
    }
}

}  // namespace
