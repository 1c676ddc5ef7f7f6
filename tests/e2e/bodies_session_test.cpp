// Bodies of modeller data go whole through every road that copies a drawing, whatever form the
// drawing kept them in: SAB in the ACDSDATA section (an R2018 drawing's box and region) or SAT
// in the entity (an R2000 drawing's sphere and torus, faces without one vertex; and the bodies
// CAD programs write into R2000 and R2010 drawings: view attributes on every part, a generic
// attribute, a transform without scale and flags or with them, in an ASCII and in a binary file). One session a drawing (bodies_drawing.py) writes the sample's second
// sheet by the batches' drawing files (KV_DivezUrez_2 and KV_DivezUrez_4, "存为图块" on and off),
// places a library frame holding the same bodies (KV_DivezUrez_22) and saves the drawing by the
// script's save, writes a window around all of model space by the single plot (format 6) and
// saves the drawing (--save). Every copy holds the bodies, each the body of the original record
// for record, written as SAB that ezdxf's modeller reader loads where it can read such a body.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cadhost_runner.h"
#include "copy_roads.h"
#include "ink_compare.h"
#include "session_output.h"

namespace fs = std::filesystem;

namespace {

const std::string Scripts = "tests/e2e/";

struct Bodies_Drawing {
    std::vector<std::string> words;  // the generator's
    const char* counts;              // of every copy: bodies, kept, loaded
};

void PrintTo(const Bodies_Drawing& drawing, std::ostream* out)
{
    for (const std::string& word : drawing.words) *out << word << ' ';
}

class Bodies_Session : public testing::TestWithParam<Bodies_Drawing> {};

TEST_P(Bodies_Session, Every_Road_Carries_The_Bodies_As_Sab)
{
    Cadhost_Runner runner;
    const fs::path root = runner.folder();
    Copy_Roads roads("bodies_drawing.py", "A3_实体.dxf");
    roads.drawing = "实体 图.dxf";
    roads.generator_words = GetParam().words;
    if (std::find(roads.generator_words.begin(), roads.generator_words.end(), "ezdxf") != roads.generator_words.end()) {
        const std::string newer = korvel_test::Newer_Ezdxf();
        if (newer.empty()) GTEST_SKIP() << "no newer ezdxf (tests/support/newer_ezdxf.sh needs the network once)";
        roads.generator_words.push_back("--ezdxf=" + newer);
    }
    roads.turned = false;
    // A window around all of model space but the placed frame.
    roads.corner = "-200,-200", roads.opposite = "1200,600", roads.single = "出图/全图.dxf";
    roads.save = "出图/另存.dxf";
    const Cadhost_Run run = Run_Copy_Roads(runner, roads);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(run.out.find("无法"), std::string::npos) << run.out;

    // The original as ezdxf reads it: a binary drawing's ASCII twin.
    const bool binary = GetParam().words.back() == "binary";
    const std::string drawing = Quoted(binary ? "图纸/实体 图.dxf.ascii" : "图纸/实体 图.dxf");
    const std::string check = "cd " + Quoted(root) + " && " + korvel_test::Python_Script(Scripts + "bodies_check.py") +
                              " --original " + drawing;
    std::string copies = " 出图/全图.dxf";
    for (const char* folder : {"块", "散", "签块", "签散"})
        for (const fs::path& file : Files_In(root / "出图" / folder, ".dxf")) {
            // The second sheet's, by its name from the runner's folder (whose own name may hold "02").
            const std::string name = fs::relative(file, root).string();
            if (name.find("02.dxf") != std::string::npos || name.find("KV-002") != std::string::npos)
                copies += " " + Quoted(name);
        }
    const std::string counts = std::string(" ") + GetParam().counts + "\n";
    EXPECT_EQ(Shell(check + copies + " 2>&1 | grep -v findfont"),
              "出图/全图.dxf" + counts + "出图/块/实体 图02.dxf" + counts + "出图/散/实体 图02.dxf" + counts +
                  "出图/签块/KV-002_立面图.dxf" + counts + "出图/签散/KV-002_立面图.dxf" + counts);
    // The saved drawing (the frame's block is not counted), and the placed frame.
    EXPECT_EQ(Shell(check + " 出图/另存.dxf 2>&1 | grep -v findfont"), "出图/另存.dxf" + counts);
    const std::string placed = check + " --original \"图框 库/A3_实体.dxf\" ";
    EXPECT_EQ(Shell(placed + "--minus " + drawing + " 出图/放置.dxf 2>&1 | grep -v findfont"), "出图/放置.dxf" + counts);
    EXPECT_EQ(Shell(placed + "--block K_TK_BK_A3实体 出图/放置.dxf 2>&1 | grep -v findfont"), "出图/放置.dxf" + counts);
}

// ezdxf 0.18 loads of the programs' bodies only the sphere: it takes a transform only as the one
// string its own writer gives, and the box and the square are placed by ezdxf's transform (so
// it loads neither from SAT that the copies hold as SAB).
INSTANTIATE_TEST_SUITE_P(Versions, Bodies_Session,
                         testing::Values(Bodies_Drawing{{"R2018"}, "bodies=2 kept=2 loaded=2"},
                                         Bodies_Drawing{{"R2000"}, "bodies=2 kept=2 loaded=2"},
                                         Bodies_Drawing{{"R2000", "programs"}, "bodies=4 kept=4 loaded=1"},
                                         Bodies_Drawing{{"R2010", "programs"}, "bodies=4 kept=4 loaded=1"},
                                         Bodies_Drawing{{"R2010", "programs", "binary"}, "bodies=4 kept=4 loaded=1"},
                                         Bodies_Drawing{{"R2000", "ezdxf", "binary"}, "bodies=2 kept=2 loaded=2"},
                                         Bodies_Drawing{{"R2010", "ezdxf", "binary"}, "bodies=2 kept=2 loaded=0"}),
                         [](const testing::TestParamInfo<Bodies_Drawing>& info) {
                             std::string name;
                             for (const std::string& word : info.param.words) name += (name.empty() ? "" : "_") + word;
                             return name;
                         });

}  // namespace

namespace {

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// A body no converter can write as SAB stays SAT in every copy and is named once however many
// copies hold it: on the command line by the plug-in's first copy, among the session's
// warnings at its end.
TEST(Bodies_Session_Untyped, A_Body_Kept_As_Sat_Is_Named_Once)
{
    Cadhost_Runner runner;
    Copy_Roads roads("bodies_drawing.py", "A3_实体.dxf");
    roads.drawing = "实体 图.dxf";
    roads.generator_words = {"R2010", "untyped"};
    roads.turned = false;
    roads.corner = "-200,-200", roads.opposite = "1200,600", roads.single = "出图/全图.dxf";
    roads.save = "出图/另存.dxf";
    const Cadhost_Run run = Run_Copy_Roads(runner, roads);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::string told = "3DSOLID: its modeller data cannot be converted to SAB (record 'odd_mark-attrib' is not "
                             "converted (its layout is not known)); written as SAT in the entity, where R2013 readers "
                             "do not look for it";
    EXPECT_EQ(Occurrences(run.out, "中的实体以 SAT 保留，R2013 格式的读者读不到它 : " + told), 1u) << run.out;
    // The first copy holding it: the batch's sheet drawn as a block.
    EXPECT_NE(run.out.find("\\出图\\块\\实体 图02.dxf 中的实体以 SAT 保留"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("cadhost: 1 body of modeller data kept only as SAT:\n  " + told + "\n"), std::string::npos)
        << run.err;
}

}  // namespace
