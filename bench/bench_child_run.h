// Runs a program as a child process of a bench and measures it: wall time, exit status and
// peak memory (the child's maximum resident set).
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

struct Child_Measure {
    int status = -1;  // the exit code, 128 + the signal when killed, -1 when it did not run
    double seconds = 0.0;
    double peak_mb = 0.0;
};

// Runs the program with the arguments, its output to the file. address_limit (bytes, when not
// 0) caps the child's address space: a run that would take more fails instead of crowding the
// machine.
inline Child_Measure Run_Child(const std::vector<std::string>& arguments, const std::filesystem::path& output,
                               rlim_t address_limit = 0)
{
    Child_Measure m;
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (std::freopen(output.c_str(), "w", stdout) == nullptr) _exit(126);
        if (address_limit != 0) {
            const rlimit limit{address_limit, address_limit};
            setrlimit(RLIMIT_AS, &limit);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    m.peak_mb = double(usage.ru_maxrss) / 1024.0;
    return m;
}
