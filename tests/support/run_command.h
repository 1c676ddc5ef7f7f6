// Runs a shell command for a test: its exit status and what it printed; quotes a word for it.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace korvel_test {

// The text as one word of a shell command, whatever it holds (blanks, quotes, Chinese).
inline std::string Shell_Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

#ifdef KORVEL_SOURCE_DIR
// The command that runs a Python script of the repository, given by its path from the root.
inline std::string Python_Script(const std::string& script)
{
    return "/usr/bin/python3 " + Shell_Quote(std::string(KORVEL_SOURCE_DIR) + "/" + script);
}
#endif

// The command's exit status (-1 when it could not run or was killed); output gets what it
// printed on standard output and standard error.
inline int Run_Command(const std::string& command, std::string& output)
{
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace korvel_test
