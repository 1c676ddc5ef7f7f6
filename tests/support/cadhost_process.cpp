#include "cadhost_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cadhost_runner.h"

namespace fs = std::filesystem;

bool Is_Temporary(const std::string& name)
{
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0 && name.find(".~") != std::string::npos;
}

bool Is_Claim(const std::string& name) { return Is_Temporary(name) && name.ends_with("-0.tmp"); }

Cadhost_Process::Cadhost_Process(const fs::path& folder, const std::vector<std::string>& arguments)
{
    pid_ = fork();
    if (pid_ < 0) {
        pid_ = 0;
        ADD_FAILURE() << "cannot start cadhost";
        return;
    }
    output_ = folder / ("session-" + std::to_string(pid_) + ".txt");
    if (pid_ == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        const int out = open((folder / ("session-" + std::to_string(getpid()) + ".txt")).c_str(),
                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        std::vector<char*> argv{const_cast<char*>(CADHOST_PATH)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(CADHOST_PATH, argv.data());
        _exit(127);
    }
}

Cadhost_Process::~Cadhost_Process()
{
    if (pid_ > 0)
        Kill();
}

std::string Cadhost_Process::Output() const { return Read_File(output_); }

std::optional<std::string> Cadhost_Process::Stop_While_Writing(const fs::path& folder, int watch, int from,
                                                                bool after_first_write, const std::string& prefix)
{
    if (pid_ <= 0)
        return std::nullopt;
    int created = 0;
    // The `from`th temporary: the session is stopped at it or not at all, as a later one may be
    // of another kind (a job's settings after its document).
    std::string chosen;
    for (;;) {
        pollfd ready{watch, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return std::nullopt;
            }
            continue;
        }
        alignas(inotify_event) char buffer[16384];
        const ssize_t length = read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const std::string name = event->len > 0 ? event->name : "";
            // Claims of fresh outputs are no writes.
            if (!Is_Temporary(name) || Is_Claim(name) || !name.starts_with(prefix))
                continue;
            if ((event->mask & IN_CREATE) != 0 && ++created == from)
                chosen = name;
            const bool moment = after_first_write ? (event->mask & IN_MODIFY) != 0 : (event->mask & IN_CREATE) != 0;
            if (name != chosen || !moment)
                continue;
            kill(pid_, SIGSTOP);
            siginfo_t info{};
            waitid(P_PID, static_cast<id_t>(pid_), &info, WSTOPPED | WEXITED | WNOWAIT);
            if (fs::exists(folder / name))
                return name;
            // Written and put in place before the stop: the session runs to its end.
            Finish();
            return std::nullopt;
        }
    }
}

void Cadhost_Process::Kill()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

int Cadhost_Process::Finish()
{
    if (pid_ <= 0)
        return -1;
    kill(pid_, SIGCONT);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
