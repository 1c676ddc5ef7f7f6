// A cadhost the test starts as a process of its own and may stop while it writes (SIGSTOP),
// let go on, or kill; it runs until the test ends it or it ends by itself.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The temporary a writer writes beside its file: "<name>.~<process>-<number>.tmp".
bool Is_Temporary(const std::string& name);
// A writer's claim of its fresh output, "<name>.~new.pdf.~PID-0.tmp", held while it uses it.
bool Is_Claim(const std::string& name);

class Cadhost_Process {
public:
    // Started in the folder with the arguments; what it prints goes to a file there.
    Cadhost_Process(const std::filesystem::path& folder, const std::vector<std::string>& arguments);
    ~Cadhost_Process();
    Cadhost_Process(const Cadhost_Process&) = delete;
    Cadhost_Process& operator=(const Cadhost_Process&) = delete;

    // What the session printed.
    std::string Output() const;
    // Stops the session while it writes a temporary into the folder (claims aside; with a
    // prefix, only those whose names begin with it), watched by the inotify descriptor for
    // IN_CREATE and IN_MODIFY: at the `from`th temporary (after its first write when asked).
    // The temporary's name; none when the session ended before, or when that temporary was
    // gone once the session stopped: the session then runs to its end.
    std::optional<std::string> Stop_While_Writing(const std::filesystem::path& folder, int watch, int from,
                                                  bool after_first_write, const std::string& prefix = {});
    void Kill();
    // Lets a stopped session go on; its exit status.
    int Finish();

private:
    pid_t pid_ = 0;
    std::filesystem::path output_;
};
