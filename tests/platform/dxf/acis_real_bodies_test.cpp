// Bodies of modeller data as other programs wrote them, through the host's reading and saving:
// SAB of CAD programs' R2013 and later drawings turned into the SAT their version writes comes
// back tag for tag from a save; bodies of ezdxf's binary DXF files (which write the caret of a
// scrambled 'A' as ASCII files do) reach the copies whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "db/acis_convert.h"
#include "db/acis_data.h"
#include "db/dbproxy.h"
#include "db/raw_record_extents.h"
#include "db/unkept_bodies.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"
#include "ink_compare.h"

namespace platform::dxf_test::acis_real_bodies {

namespace fs = std::filesystem;

// The modeller data of every body of the database, in blocks too: its SAB, and the groups
// that hold its SAT.
struct Body {
    std::string sab;
    std::vector<ZcDbRawGroup> groups;
};

std::vector<Body> Bodies_Of(ZcDbDatabase* db)
{
    std::vector<Body> bodies;
    ZcDbObjectPointer<ZcDbBlockTable> table(db->blockTableId());
    for (ZcDbObjectId block_id : table->recordIds()) {
        ZcDbObjectPointer<ZcDbBlockTableRecord> block(block_id);
        for (ZcDbObjectId id : block->entityIds()) {
            ZcDbObjectPointer<ZcDbProxyEntity> body(id);
            if (body.openStatus() == Zcad::eOk && body->isModelerGeometry())
                bodies.push_back({body->modelerData(), body->rawGroups()});
        }
    }
    return bodies;
}

// SAB as its tags say: the header and each record's values, a line each.
std::string Tags(const std::string& sab)
{
    Acis_Data data;
    std::string error;
    if (!Read_Sab(sab, data, error)) return "unread: " + error;
    char number[96];
    std::string text = std::to_string(data.version) + " " + std::to_string(data.record_count) + " " +
                       std::to_string(data.body_count) + " " + std::to_string(data.flags) + " " + data.product + "|" +
                       data.modeller + "|" + data.date + "|" + (data.asm_binary ? "ASM" : "ACIS") + "\n";
    for (const Acis_Record& r : data.records) {
        text += r.name;
        for (const Acis_Token& t : r.tokens) {
            text += " ";
            text += "PIRLDTFEXNWOC"[int(t.kind)];
            std::snprintf(number, sizeof number, "%.17g,%.17g,%.17g", t.value[0], t.value[1], t.value[2]);
            text += ":" + std::to_string(t.integer) + ":" + number + ":" + t.text;
        }
        text += "\n";
    }
    return text + data.end_marker;
}

// A drawing of SAT bodies as R2000 to R2010 files keep them: each line of the SAT a group 1,
// continued in groups 3.
std::string Drawing_Of_Sat(const std::string& sat)
{
    std::string groups;
    size_t start = 0;
    while (start < sat.size()) {
        const size_t end = std::min(sat.find('\n', start), sat.size());
        const std::string line = sat.substr(start, end - start);
        for (size_t at = 0; at == 0 || at < line.size(); at += 200)
            groups += std::string(at == 0 ? "  1\n" : "  3\n") + line.substr(at, 200) + "\n";
        start = end + 1;
    }
    return "  0\nSECTION\n  2\nENTITIES\n  0\n3DSOLID\n  5\n2A\n100\nAcDbEntity\n  8\n0\n100\nAcDbModelerGeometry\n"
           " 70\n1\n" + groups + "100\nAcDb3dSolid\n  0\nENDSEC\n  0\nEOF\n";
}

TEST(Acis_Real_Bodies, Sab_Turned_Into_Sat_And_Saved_Comes_Back_Tag_For_Tag)
{
    const char* drawings[] = {"acadsharp/samples/sample_AC1032_ascii.dxf", "acadsharp/samples/sample_AC1032_binary.dxf",
                              "dxf-parser/samples/data/api-cw750-details.dxf"};
    for (const char* name : drawings) KORVEL_REQUIRE_REAL_DRAWING(name);
    int checked = 0;
    for (const char* name : drawings) {
        SCOPED_TRACE(name);
        std::unique_ptr<ZcDbDatabase> db = Read(Real_Drawing(name));
        ASSERT_TRUE(db);
        for (const Body& body : Bodies_Of(db.get())) {
            const std::string& sab = body.sab;
            ASSERT_FALSE(sab.empty());
            std::string sat, error;
            ASSERT_TRUE(Sab_To_Sat(sab, sat, error)) << error;
            ZcDbDatabase older(false, true);
            ASSERT_EQ(Read_Dxf_Data(&older, Drawing_Of_Sat(sat), "older.dxf"), Zcad::eOk);
            Take_New_Unkept_Bodies();
            const std::string saved = Write_Dxf_Data(&older);
            EXPECT_TRUE(Take_New_Unkept_Bodies().empty());
            ZcDbDatabase copy(false, true);
            ASSERT_EQ(Read_Dxf_Data(&copy, saved, "copy.dxf"), Zcad::eOk);
            const std::vector<Body> copies = Bodies_Of(&copy);
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(Tags(copies[0].sab), Tags(sab));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 9);
}

// The records of every body of a drawing file, sorted: its SAB, else its SAT converted.
std::vector<std::string> Records_Of(const std::string& path)
{
    std::vector<std::string> records;
    std::unique_ptr<ZcDbDatabase> db = Read(path);
    if (!db) return {"unread"};
    for (const Body& body : Bodies_Of(db.get())) {
        std::string sab = body.sab, sat, error;
        if (sab.empty() && !Sat_To_Sab(Modeler_Sat_Text(body.groups), sab, error)) {
            records.push_back("unconverted: " + error);
            continue;
        }
        if (!Sab_To_Sat(sab, sat, error)) sat = "unread: " + error;
        // Without the header, whose date the writers set.
        size_t at = 0;
        for (int line = 0; line < 3; ++line) at = sat.find('\n', at) + 1;
        records.push_back(sat.substr(at));
    }
    std::sort(records.begin(), records.end());
    return records;
}

// ezdxf writes the caret of each scrambled 'A' as "^ " in binary files too, where CAD programs
// write the caret alone: the bodies read as those of its ASCII twin, and every save holds them.
TEST(Acis_Real_Bodies, Bodies_Of_Ezdxf_Binary_Files_Reach_The_Copies)
{
    const std::string newer = korvel_test::Newer_Ezdxf();
    if (newer.empty()) GTEST_SKIP() << "no newer ezdxf (tests/support/newer_ezdxf.sh needs the network once)";
    const fs::path folder = fs::temp_directory_path() / ("dxf_test_" + std::to_string(getpid()) + "_实体 二进制");
    fs::create_directories(folder);
    struct Removed {
        fs::path folder;
        ~Removed() { fs::remove_all(folder); }
    } removed{folder};
    for (const char* version : {"R2000", "R2010"}) {
        SCOPED_TRACE(version);
        const std::string binary = (folder / (std::string(version) + " 实体.dxf")).string();
        const std::string ascii = (folder / (std::string(version) + " 实体 ascii.dxf")).string();
        const std::string command = "PYTHONPATH=" + Quoted(newer) + " " +
                                    korvel_test::Python_Script("tests/platform/dxf/acis_ezdxf_binary_bodies.py") + " " +
                                    version + " " + Quoted(binary) + " " + Quoted(ascii);
        std::string output;
        ASSERT_EQ(korvel_test::Run_Command(command, output), 0) << output;
        const std::vector<std::string> bodies = Records_Of(ascii);
        ASSERT_EQ(bodies.size(), 2u);
        for (const std::string& body : bodies) ASSERT_EQ(body.find("unconverted"), std::string::npos) << body;
        EXPECT_EQ(Records_Of(binary), bodies);
        // Saved by the host, both bodies are SAB in the copy.
        std::unique_ptr<ZcDbDatabase> db = Read(binary);
        ASSERT_TRUE(db);
        const std::string copy = (folder / (std::string(version) + " 副本.dxf")).string();
        Take_New_Unkept_Bodies();
        ASSERT_EQ(Write_Dxf_File(db.get(), Wide(copy)), Zcad::eOk);
        EXPECT_TRUE(Take_New_Unkept_Bodies().empty());
        EXPECT_EQ(Records_Of(copy), bodies);
    }
}

}  // namespace platform::dxf_test::acis_real_bodies
