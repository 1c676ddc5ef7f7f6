#include "scratch_machine.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "win/machine.h"

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE};

// The folder a stopping signal removes; empty while there is none.
char g_Folder[4096];

// Removes what the open directory holds, with calls that are safe in a signal handler only
// (no allocation, no stdio). Entries are read again from the start until none is left, as
// removing entries while reading may skip some.
void Remove_Contents(int directory, int depth)
{
    alignas(8) char buffer[2048];
    for (int pass = 0; pass < 1000; ++pass) {
        if (lseek(directory, 0, SEEK_SET) != 0)
            return;
        bool any = false;
        for (;;) {
            const long read = syscall(SYS_getdents64, directory, buffer, sizeof buffer);
            if (read <= 0)
                break;
            for (long at = 0; at < read;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
                    continue;
                any = true;
                if (unlinkat(directory, name, 0) == 0 || (errno != EISDIR && errno != EPERM))
                    continue;
                const int inner = depth < 64 ? openat(directory, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
                if (inner >= 0) {
                    Remove_Contents(inner, depth + 1);
                    close(inner);
                }
                unlinkat(directory, name, AT_REMOVEDIR);
            }
        }
        if (!any)
            return;
    }
}

// The run ends as the signal ends it, without its scratch machine.
void Remove_And_Stop(int signal_number)
{
    const int saved = errno;
    if (g_Folder[0] != 0) {
        const int folder = open(g_Folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder >= 0) {
            Remove_Contents(folder, 0);
            close(folder);
        }
        rmdir(g_Folder);
        g_Folder[0] = 0;
    }
    errno = saved;
    // The handler was reset to the default on entry: the signal, raised again, ends the run.
    raise(signal_number);
}

// Signals that would end the run are held while the folder is made and named, so that none
// ends it between the two.
class Held_Stop_Signals {
public:
    Held_Stop_Signals()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int s : kStopSignals)
            sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~Held_Stop_Signals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    Held_Stop_Signals(const Held_Stop_Signals&) = delete;
    Held_Stop_Signals& operator=(const Held_Stop_Signals&) = delete;

private:
    sigset_t before_;
};

void Remove_On_Stop_Signals()
{
    struct sigaction action {};
    action.sa_handler = Remove_And_Stop;
    action.sa_flags = SA_RESETHAND;
    sigfillset(&action.sa_mask);
    for (int s : kStopSignals) {
        struct sigaction current {};
        // A signal the run was started to ignore stays ignored (nohup, a shell's background job).
        if (sigaction(s, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        sigaction(s, &action, nullptr);
    }
}

}  // namespace

Scratch_Machine::Scratch_Machine(const Host_Options& options)
{
    if (!options.root.empty() || !options.script.empty() || !options.save.empty())
        return;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    std::string name = (temporary / "cadhost-machine-XXXXXX").string();
    if (name.size() >= sizeof g_Folder)
        throw std::runtime_error("the temporary folder's name is too long: " + temporary.string());
    {
        const Held_Stop_Signals held;
        if (mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary machine in " + temporary.string());
        memcpy(g_Folder, name.c_str(), name.size() + 1);
        Remove_On_Stop_Signals();
    }
    folder_ = name;
    platform::Machine::instance().set_root(folder_);
}

Scratch_Machine::~Scratch_Machine()
{
    if (folder_.empty())
        return;
    const Held_Stop_Signals held;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    g_Folder[0] = 0;
}
