// Runs killed while they write (the host closed, the machine stopped) leave temporaries
// beside their files; the next run that writes into the folder and the next save of the
// drawing remove them, while those of a session that still runs stay.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cadhost_runner.h"

namespace fs = std::filesystem;

namespace {

bool Is_Temporary(const std::string& name)
{
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0 && name.find(".~") != std::string::npos;
}

// A writer's claim of its fresh output, "<name>.~new.pdf.~PID-0.tmp", held while it uses it.
bool Is_Claim(const std::string& name) { return Is_Temporary(name) && name.ends_with("-0.tmp"); }

// The claim of the fresh output a temporary is written for.
std::string Claim_Of(const std::string& temporary) { return temporary.substr(0, temporary.rfind('-')) + "-0.tmp"; }

// The temporaries being written, or claims.
std::set<std::string> Temporaries_In(const fs::path& folder, bool claims = false)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (Is_Temporary(entry.path().filename().string()) && Is_Claim(entry.path().filename().string()) == claims)
            names.insert(entry.path().filename().string());
    return names;
}

std::string Read_Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Ends as a DXF file ends.
bool Whole_Drawing(const std::string& bytes)
{
    return bytes.size() > 1000000 && bytes.find("\nEOF", bytes.size() - 8) != std::string::npos;
}

// `count` short lines in the square of side 400 at x.
std::string Lines_At(double x, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        const double lx = x + 10 + i % 390, ly = 10 + (i * 7) % 270;
        text += "  0\nLINE\n  8\n0\n 10\n" + std::to_string(lx) + "\n 20\n" + std::to_string(ly) + "\n 11\n" +
                std::to_string(lx + 5) + "\n 21\n" + std::to_string(ly + 3) + "\n";
    }
    return text;
}

// A cadhost started by the test; it runs until the test ends it or it ends by itself.
class Session {
public:
    Session(const fs::path& folder, const std::vector<std::string>& arguments)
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
    ~Session()
    {
        if (pid_ > 0)
            Kill();
    }
    // What the session printed.
    std::string Output() const { return Read_Bytes(output_); }
    // Stops the session while it writes a temporary into the folder (claims aside): at the first temporary
    // from the `from`th one on that is there once the session stops (after its first write
    // when asked). The temporary's name; none when the session ended before.
    std::optional<std::string> Stop_While_Writing(const fs::path& folder, int watch, int from, bool after_first_write)
    {
        if (pid_ <= 0)
            return std::nullopt;
        int created = 0;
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
                if (!Is_Temporary(name) || Is_Claim(name))
                    continue;
                if ((event->mask & IN_CREATE) != 0)
                    ++created;
                const bool moment = after_first_write ? (event->mask & IN_MODIFY) != 0 : (event->mask & IN_CREATE) != 0;
                if (created < from || !moment)
                    continue;
                kill(pid_, SIGSTOP);
                siginfo_t info{};
                waitid(P_PID, static_cast<id_t>(pid_), &info, WSTOPPED | WEXITED | WNOWAIT);
                if (fs::exists(folder / name))
                    return name;
                kill(pid_, SIGCONT);
            }
        }
    }
    void Kill()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    // Lets a stopped session go on; its exit status.
    int Finish()
    {
        if (pid_ <= 0)
            return -1;
        kill(pid_, SIGCONT);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
    fs::path output_;
};

class Killed_Runs : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(Drawings());
        // Three model sheets heavy enough to take a while to write.
        std::string text = Read_Bytes(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/frames.dxf");
        text.replace(text.find("ENTITIES\n"), 9, "ENTITIES\n" + Lines_At(0, 20000) + Lines_At(1000, 20000) + Lines_At(1100, 20000));
        std::ofstream(Drawings() / "图纸.dxf", std::ios::binary) << text;
        watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    }
    void TearDown() override { close(watch_); }

    fs::path Drawings() const { return runner.folder() / "出图"; }
    void Watch(const fs::path& folder)
    {
        fs::create_directories(folder);
        inotify_add_watch(watch_, folder.c_str(), IN_CREATE | IN_MODIFY);
    }
    // A session stopped while it writes into the folder (see Session::Stop_While_Writing) and
    // the temporary it writes; a session that wrote too fast to be stopped is started again,
    // after `ended` is told that one ran to its end.
    std::unique_ptr<Session> Stopped_Session(const std::function<std::vector<std::string>()>& arguments, const fs::path& folder,
                                             int from, bool after_first_write, std::string& temporary,
                                             const std::function<void()>& ended = {})
    {
        std::string outputs;
        for (int attempt = 0; attempt < 5; ++attempt) {
            Drain();
            auto session = std::make_unique<Session>(runner.folder(), arguments());
            if (const std::optional<std::string> name = session->Stop_While_Writing(folder, watch_, from, after_first_write)) {
                temporary = *name;
                return session;
            }
            outputs += session->Output();
            if (ended)
                ended();
        }
        ADD_FAILURE() << "every session ended before it could be stopped while writing:\n" << outputs;
        return nullptr;
    }
    // Passes over what the sessions before did.
    void Drain() const
    {
        alignas(inotify_event) char buffer[16384];
        while (read(watch_, buffer, sizeof buffer) > 0) {
        }
    }
    // Each run on a machine of its own, which asks the same questions.
    std::vector<std::string> Plot_Arguments()
    {
        const fs::path script = runner.Write_Script("plot.scr", "command KV_DivezUrez_2\nenter\npick 2\n@712 click 1\nquit\n");
        const std::string machine = "machine-" + std::to_string(++machines_);
        return {"--root", (runner.folder() / machine).string(), "--module", MODULE_2025_PATH, "--script",
                script.string(), (Drawings() / "图纸.dxf").string()};
    }
    // A paper run to a printer whose spool folder is outside the machines: all runs share it.
    std::vector<std::string> Paper_Arguments()
    {
        const fs::path script = runner.Write_Script("paper.scr", "command KV_DivezUrez_5\nenter\npick 2\n@830 click 1\nquit\n");
        const fs::path machine = runner.folder() / ("machine-" + std::to_string(++machines_));
        fs::create_directories(machine);
        std::string spool = "Z:" + Spool().string();
        std::replace(spool.begin(), spool.end(), '/', '\\');
        std::ofstream(machine / ".printers") << "printer\tHP LaserJet M1536\t" << spool << "\t100\n"
                                             << "media\tISO_A4\tA4\t210\t297\t5\t5\t5\t5\n";
        return {"--root", machine.string(), "--module", MODULE_2025_PATH, "--script", script.string(),
                (Drawings() / "图纸.dxf").string()};
    }
    fs::path Spool() const { return runner.folder() / "打印队列"; }
    std::vector<std::string> Save_Arguments(const fs::path& drawing) const
    {
        return {"--root", (runner.folder() / "machine").string(), "--save", drawing.string(), drawing.string()};
    }

    Cadhost_Runner runner;
    int watch_ = -1;
    int machines_ = 0;
};

TEST_F(Killed_Runs, TheNextBatchRunRemovesTheTemporariesOfKilledRunsAndKeepsThoseOfARunningSession)
{
    const fs::path output = Drawings() / "PDF";
    Watch(output);
    const auto plot = [this] { return Plot_Arguments(); };
    std::set<std::string> left;
    for (int from : {1, 3, 6}) {
        SCOPED_TRACE("killed at temporary " + std::to_string(from));
        std::string temporary;
        const std::unique_ptr<Session> run = Stopped_Session(plot, output, from, false, temporary);
        ASSERT_TRUE(run);
        // The killed run removed what the run before it left, before it wrote.
        EXPECT_EQ(Temporaries_In(output), std::set<std::string>{temporary});
        EXPECT_EQ(Temporaries_In(output, true), std::set<std::string>{Claim_Of(temporary)});
        run->Kill();
        left.insert(temporary);
    }
    EXPECT_EQ(left.size(), 3u);

    // Another session stopped while it writes a sheet runs on; its temporary stays.
    std::string running;
    const std::unique_ptr<Session> other = Stopped_Session(plot, output, 1, true, running);
    ASSERT_TRUE(other);
    const Cadhost_Run next = runner.Run(Plot_Arguments());
    ASSERT_EQ(next.status, 0) << next.err << next.out;
    EXPECT_EQ(Temporaries_In(output), std::set<std::string>{running});
    EXPECT_EQ(Temporaries_In(output, true), std::set<std::string>{Claim_Of(running)});
    EXPECT_TRUE(fs::exists(output / "图纸09.pdf"));

    EXPECT_EQ(other->Finish(), 0);
    EXPECT_TRUE(Temporaries_In(output).empty());
    EXPECT_TRUE(Temporaries_In(output, true).empty());
    for (const auto& entry : fs::directory_iterator(output))
        EXPECT_EQ(entry.path().extension(), ".pdf") << entry.path();
}

TEST_F(Killed_Runs, TheNextPaperRunRemovesTheSpoolTemporariesOfKilledRunsAndKeepsThoseOfARunningSession)
{
    Watch(Spool());
    const auto paper = [this] { return Paper_Arguments(); };
    std::set<std::string> left;
    // A job writes its document, then its settings: temporaries 1 and 5 are documents.
    for (int from : {1, 5}) {
        SCOPED_TRACE("killed at spool temporary " + std::to_string(from));
        std::string temporary;
        const std::unique_ptr<Session> run = Stopped_Session(paper, Spool(), from, false, temporary);
        ASSERT_TRUE(run);
        EXPECT_EQ(Temporaries_In(Spool()), std::set<std::string>{temporary});
        run->Kill();
        left.insert(temporary);
    }
    EXPECT_EQ(left.size(), 2u);

    std::string running;
    const std::unique_ptr<Session> other = Stopped_Session(paper, Spool(), 1, true, running);
    ASSERT_TRUE(other);
    const Cadhost_Run next = runner.Run(Paper_Arguments());
    ASSERT_EQ(next.status, 0) << next.err << next.out;
    EXPECT_EQ(Temporaries_In(Spool()), std::set<std::string>{running});
    // The job numbers the killed runs reserved are free again; the running session's stays its.
    EXPECT_EQ(Temporaries_In(Spool(), true), std::set<std::string>{Claim_Of(running)});
    EXPECT_TRUE(fs::exists(Spool() / running.substr(0, running.rfind(".~"))));

    EXPECT_EQ(other->Finish(), 0);
    EXPECT_TRUE(Temporaries_In(Spool()).empty());
    EXPECT_TRUE(Temporaries_In(Spool(), true).empty());
    for (const auto& entry : fs::directory_iterator(Spool())) {
        EXPECT_TRUE(entry.path().extension() == ".pdf" || entry.path().extension() == ".shd") << entry.path();
        // Every job is whole and queued with its settings.
        if (entry.path().extension() == ".pdf") {
            EXPECT_GT(fs::file_size(entry.path()), 0u) << entry.path();
            EXPECT_TRUE(fs::exists(fs::path(entry.path()).replace_extension(".shd"))) << entry.path();
        }
    }
}

TEST_F(Killed_Runs, TheNextSaveRemovesTheTemporariesOfKilledSavesAndKeepsTheDrawingWhole)
{
    const fs::path drawing = Drawings() / "大图.dxf";
    {
        std::string text = Read_Bytes(KORVEL_SOURCE_DIR "/tests/fixtures/dxf/frames.dxf");
        text.replace(text.find("ENTITIES\n"), 9, "ENTITIES\n" + Lines_At(0, 120000));
        std::ofstream(drawing, std::ios::binary) << text;
    }
    Watch(Drawings());
    const auto save = [&] { return Save_Arguments(drawing); };
    // A first save makes the drawing one this host wrote; killed saves must leave it as the
    // last save that ran to its end wrote it.
    ASSERT_EQ(runner.Run(Save_Arguments(drawing)).status, 0);
    std::string whole = Read_Bytes(drawing);
    const auto saved = [&] { whole = Read_Bytes(drawing); };

    std::set<std::string> left;
    for (bool after_first_write : {false, true}) {
        SCOPED_TRACE(after_first_write ? "killed after its first write" : "killed as the temporary appeared");
        std::string temporary;
        const std::unique_ptr<Session> run = Stopped_Session(save, Drawings(), 1, after_first_write, temporary, saved);
        ASSERT_TRUE(run);
        EXPECT_EQ(Temporaries_In(Drawings()), std::set<std::string>{temporary});
        run->Kill();
        left.insert(temporary);
        // Not EXPECT_EQ: a failure would diff two drawings of a million lines.
        EXPECT_TRUE(Read_Bytes(drawing) == whole) << "a killed save changed the drawing";
    }
    EXPECT_EQ(left.size(), 2u);

    std::string running;
    const std::unique_ptr<Session> other = Stopped_Session(save, Drawings(), 1, true, running);
    ASSERT_TRUE(other);
    const Cadhost_Run next = runner.Run(Save_Arguments(drawing));
    ASSERT_EQ(next.status, 0) << next.err << next.out;
    EXPECT_EQ(Temporaries_In(Drawings()), std::set<std::string>{running});
    EXPECT_TRUE(Whole_Drawing(Read_Bytes(drawing)));

    EXPECT_EQ(other->Finish(), 0);
    EXPECT_TRUE(Temporaries_In(Drawings()).empty());
    EXPECT_TRUE(Whole_Drawing(Read_Bytes(drawing)));
}

}  // namespace
