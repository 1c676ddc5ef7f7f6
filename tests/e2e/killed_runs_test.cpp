// Runs killed while they write (the host closed, the machine stopped) leave temporaries
// beside their files; the next run that writes into the folder and the next save of the
// drawing remove them, while those of a session that still runs stay.
#include <gtest/gtest.h>

#include <sys/inotify.h>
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

#include "cadhost_process.h"
#include "cadhost_runner.h"

namespace fs = std::filesystem;

namespace {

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

    fs::path Drawings() const { return runner.folder() / "出图 文件"; }
    void Watch(const fs::path& folder)
    {
        fs::create_directories(folder);
        inotify_add_watch(watch_, folder.c_str(), IN_CREATE | IN_MODIFY);
    }
    // A session stopped while it writes into the folder (see Cadhost_Process::Stop_While_Writing) and
    // the temporary it writes; a session that wrote too fast to be stopped is started again,
    // after `ended` is told that one ran to its end.
    std::unique_ptr<Cadhost_Process> Stopped_Session(const std::function<std::vector<std::string>()>& arguments, const fs::path& folder,
                                             int from, bool after_first_write, std::string& temporary,
                                             const std::function<void()>& ended = {}, const std::string& prefix = {})
    {
        std::string outputs;
        for (int attempt = 0; attempt < 5; ++attempt) {
            Drain();
            auto session = std::make_unique<Cadhost_Process>(runner.folder(), arguments());
            if (const std::optional<std::string> name =
                    session->Stop_While_Writing(folder, watch_, from, after_first_write, prefix)) {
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
    fs::path Spool() const { return runner.folder() / "打印 队列"; }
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
        const std::unique_ptr<Cadhost_Process> run = Stopped_Session(plot, output, from, false, temporary);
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
    const std::unique_ptr<Cadhost_Process> other = Stopped_Session(plot, output, 1, true, running);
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
        const std::unique_ptr<Cadhost_Process> run = Stopped_Session(paper, Spool(), from, false, temporary);
        ASSERT_TRUE(run);
        EXPECT_EQ(Temporaries_In(Spool()), std::set<std::string>{temporary});
        run->Kill();
        left.insert(temporary);
    }
    EXPECT_EQ(left.size(), 2u);

    std::string running;
    const std::unique_ptr<Cadhost_Process> other = Stopped_Session(paper, Spool(), 1, true, running);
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

// A paper run killed once its first job's document is whole, while it writes the job's
// settings: the job never reached the queue. The next run drops it and queues its own jobs
// from that number on; nothing is printed that nobody was told of.
TEST_F(Killed_Runs, TheNextPaperRunDropsAJobAKilledRunFinishedButNeverQueued)
{
    Watch(Spool());
    // Each file written into the spool waits a little at its first write, so that the run is
    // stopped before the job's settings are in place.
    const auto paper = [this] {
        std::vector<std::string> arguments = Paper_Arguments();
        std::ofstream(fs::path(arguments[1]) / ".slow-writes") << "300\t" << Spool().string() << "\n";
        return arguments;
    };
    std::string temporary;
    const std::unique_ptr<Cadhost_Process> killed = Stopped_Session(paper, Spool(), 1, false, temporary, {}, "job-0001.shd");
    ASSERT_TRUE(killed);
    killed->Kill();
    ASSERT_TRUE(fs::exists(Spool() / "job-0001.pdf"));
    ASSERT_GT(fs::file_size(Spool() / "job-0001.pdf"), 0u);
    ASSERT_FALSE(fs::exists(Spool() / "job-0001.shd"));

    const Cadhost_Run next = runner.Run(Paper_Arguments());
    ASSERT_EQ(next.status, 0) << next.err << next.out;
    // The next run's jobs from number 1 on, each queued with its settings.
    EXPECT_TRUE(fs::exists(Spool() / "job-0001.shd"));
    for (const auto& entry : fs::directory_iterator(Spool())) {
        EXPECT_TRUE(entry.path().extension() == ".pdf" || entry.path().extension() == ".shd") << entry.path();
        if (entry.path().extension() == ".pdf") {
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
        const std::unique_ptr<Cadhost_Process> run = Stopped_Session(save, Drawings(), 1, after_first_write, temporary, saved);
        ASSERT_TRUE(run);
        EXPECT_EQ(Temporaries_In(Drawings()), std::set<std::string>{temporary});
        run->Kill();
        left.insert(temporary);
        // Not EXPECT_EQ: a failure would diff two drawings of a million lines.
        EXPECT_TRUE(Read_Bytes(drawing) == whole) << "a killed save changed the drawing";
    }
    EXPECT_EQ(left.size(), 2u);

    std::string running;
    const std::unique_ptr<Cadhost_Process> other = Stopped_Session(save, Drawings(), 1, true, running);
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
