// Bodies of modeller data go with their entities through every copy between drawings
// (wblockCloneObjects, wblock, insert, deepCloneObjects) and come back from the written file:
// each copy's body, read from the file's ACDSDATA section, holds the records of its original,
// whether the original was SAB (R2013 and later) or SAT (older files). A body the conversion
// cannot type stays SAT in its record and the save names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/acis_convert.h"
#include "db/dbproxy.h"
#include "db/idmap.h"
#include "db/unkept_bodies.h"
#include "db/raw_record_extents.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"

namespace platform::dxf_test::body_copies {

// Only ids not erased are collected, in model-space order, for the copy calls below.
ZcDbObjectIdArray Model_Space_Ids(ZcDbDatabase* db)
{
    ZcDbObjectIdArray ids;
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId());
    for (ZcDbObjectId id : space->entityIds())
        if (!id.isErased()) ids.append(id);
    return ids;
}

// The records of a body (its SAB, else its SAT converted), without the file header; "SAT"
// marks a body written back as SAT.
std::string Body_Records(const ZcDbProxyEntity* body, bool* sat = nullptr)
{
    // An empty SAB means the body is kept as SAT in its groups; the SAT is converted, so every
    // body is compared in the same form.
    std::string sab = body->modelerData(), text, error;
    if (sab.empty()) {
        if (sat) *sat = true;
        // A failed conversion becomes text naming it, so the comparisons show the error instead of
        // an empty body.
        if (!Sat_To_Sab(Modeler_Sat_Text(body->rawGroups()), sab, error)) return "unconverted: " + error;
    }
    if (!Sab_To_Sat(sab, text, error)) return "unread: " + error;
    // The first three lines are skipped, so that copies written at different times compare equal
    // whatever their headers hold.
    size_t at = 0;
    for (int line = 0; line < 3; ++line) at = text.find('\n', at) + 1;
    return text.substr(at);
}

// The bodies of every modeller record of the database, in blocks too, sorted; sat counts those
// kept as SAT in their records.
std::vector<std::string> Bodies(ZcDbDatabase* db, int* sat = nullptr)
{
    std::vector<std::string> bodies;
    ZcDbObjectPointer<ZcDbBlockTable> table(db->blockTableId());
    // Every block record is walked, not only model space, because the insert and deep-clone roads
    // leave the bodies in a block.
    for (ZcDbObjectId block_id : table->recordIds()) {
        ZcDbObjectPointer<ZcDbBlockTableRecord> block(block_id);
        for (ZcDbObjectId id : block->entityIds()) {
            ZcDbObjectPointer<ZcDbProxyEntity> body(id);
            // Entities that are not proxies holding modeller geometry are skipped.
            if (body.openStatus() != Zcad::eOk || !body->isModelerGeometry()) continue;
            bool as_sat = false;
            bodies.push_back(Body_Records(body.object(), &as_sat));
            // The SAT count is kept only when the caller asks for it.
            if (sat && as_sat) ++*sat;
        }
    }
    // Sorting makes the comparison ignore the order in which a copy lays out its records.
    std::sort(bodies.begin(), bodies.end());
    return bodies;
}

std::string Saved(ZcDbDatabase* db, const std::string& name)
{
    const std::string path = Temp_Path(name);
    // A failed write is only an EXPECT, so the path is still returned and the caller's Read of it
    // then fails.
    EXPECT_EQ(Write_Dxf_File(db, Wide(path)), Zcad::eOk);
    return path;
}

// One copy route: its name for the trace, and a function that copies the source and returns the
// saved file's path.
struct Road {
    const char* name;
    std::function<std::string(ZcDbDatabase& source)> copy;  // the saved copy's path
};

TEST(Body_Copies, Every_Copy_Between_Drawings_Keeps_The_Bodies)
{
    const std::string drawings[] = {Fixture("bodies_r2018.dxf"), Fixture("bodies_r2000.dxf"),
                                    Real_Drawing("acadsharp/samples/sample_AC1032_ascii.dxf"),
                                    Real_Drawing("libredwg/test/test-data/example_2000.dxf")};
    const Road roads[] = {
        {"save", [](ZcDbDatabase& source) { return Saved(&source, "bodies_save.dxf"); }},
        {"wblockCloneObjects",
         [](ZcDbDatabase& source) {
             // The target is local to the lambda, so it is saved to a file before it goes out of
             // scope.
             ZcDbDatabase target(true, true);
             ZcDbIdMapping map;
             EXPECT_EQ(source.wblockCloneObjects(Model_Space_Ids(&source), target.modelSpaceId(), map, ZcDb::kDrcIgnore),
                       Zcad::eOk);
             return Saved(&target, "bodies_wblock_clone.dxf");
         }},
        {"wblock",
         [](ZcDbDatabase& source) {
             // wblock hands the new database to the caller; when it hands back none, the empty
             // path makes the caller's Read fail.
             ZcDbDatabase* out = nullptr;
             EXPECT_EQ(source.wblock(out), Zcad::eOk);
             std::unique_ptr<ZcDbDatabase> written(out);
             return written ? Saved(written.get(), "bodies_wblock.dxf") : std::string();
         }},
        {"insert as a block",
         [](ZcDbDatabase& source) {
             ZcDbDatabase* out = nullptr;
             EXPECT_EQ(source.wblock(out), Zcad::eOk);
             std::unique_ptr<ZcDbDatabase> written(out);
             ZcDbDatabase target(true, true);
             ZcDbObjectId id;
             // The written database goes into the target as a named block, so its bodies are found
             // through the block table.
             EXPECT_EQ(target.insert(id, L"实体 副本", written.get()), Zcad::eOk);
             return Saved(&target, "bodies_insert.dxf");
         }},
        {"deepCloneObjects into a block",
         [](ZcDbDatabase& source) {
             ZcDbObjectId block;
             {
                 // The block is added to the source itself, because deepCloneObjects copies within
                 // one database.
                 ZcDbObjectPointer<ZcDbBlockTable> table(source.blockTableId(), ZcDb::kForWrite);
                 auto* record = new ZcDbBlockTableRecord();
                 record->setName(L"实体 副本");
                 EXPECT_EQ(table->add(block, record), Zcad::eOk);
                 record->close();
             }
             ZcDbIdMapping map;
             EXPECT_EQ(source.deepCloneObjects(Model_Space_Ids(&source), block, map), Zcad::eOk);
             ZcDbDatabase* out = nullptr;
             // Writing out the block turns the deep copies into a drawing of their own for the
             // save.
             EXPECT_EQ(source.wblock(out, block), Zcad::eOk);
             std::unique_ptr<ZcDbDatabase> written(out);
             return written ? Saved(written.get(), "bodies_deep_clone.dxf") : std::string();
         }},
    };
    for (const std::string& drawing : drawings) {
        // Paths containing "realdxf" that are not present are skipped; the fixtures always run.
        if (drawing.find("realdxf") != std::string::npos && !std::filesystem::exists(drawing)) continue;
        SCOPED_TRACE(drawing);
        std::unique_ptr<ZcDbDatabase> original = Read(drawing);
        ASSERT_TRUE(original);
        const std::vector<std::string> bodies = Bodies(original.get());
        // At least two bodies are required, so an empty or single-body read cannot pass.
        ASSERT_GE(bodies.size(), 2u);
        // Every original body must convert; otherwise copies that carry the same error text would
        // compare equal.
        for (const std::string& body : bodies) EXPECT_EQ(body.find("unconverted"), std::string::npos) << body;
        for (const Road& road : roads) {
            SCOPED_TRACE(road.name);
            // Every road reads a fresh source, because the deep-clone road adds a block to the one
            // it gets.
            std::unique_ptr<ZcDbDatabase> source = Read(drawing);
            ASSERT_TRUE(source);
            std::unique_ptr<ZcDbDatabase> copy = Read(road.copy(*source));
            ASSERT_TRUE(copy);
            int sat = 0;
            EXPECT_EQ(Bodies(copy.get(), &sat), bodies);
            // Every body of every copy is written as SAB; none fall back to SAT.
            EXPECT_EQ(sat, 0) << "bodies written as SAT";
        }
    }
}

TEST(Body_Copies, A_Body_That_Cannot_Be_Converted_Stays_Sat_And_Is_Named)
{
    // Each SAT line is its own group 1. The spline-surface record holds 'full' where its layout
    // expects 'nullbs', 'nubs' or 'nurbs', so it cannot be converted to SAB.
    const std::string sat = "  1\n400 0 1 0\n  1\n4 Test 4 ACIS 0\n  1\n1 1e-06 1e-10\n  1\nbody $-1 $1 $-1 $-1 #\n"
                            "  1\nlump $-1 $-1 $2 $0 #\n  1\nshell $-1 $-1 $-1 $3 $-1 $1 #\n"
                            "  1\nface $-1 $-1 $-1 $2 $-1 $4 forward single #\n"
                            "  1\nspline-surface $-1 forward { exactsur full nurbs 3 0 1 open none 0 } I I I I odd_word #\n"
                            "  1\nEnd-of-ACIS-data\n";
    // The SAT is wrapped in a minimal drawing with one 3DSOLID, handle 2A.
    const std::string dxf = "  0\nSECTION\n  2\nENTITIES\n  0\n3DSOLID\n  5\n2A\n100\nAcDbEntity\n  8\n0\n"
                            "100\nAcDbModelerGeometry\n 70\n1\n" + sat + "100\nAcDb3dSolid\n  0\nENDSEC\n  0\nEOF\n";
    ZcDbDatabase db(false, true);
    ASSERT_EQ(Read_Dxf_Data(&db, dxf, "spline.dxf"), Zcad::eOk);
    // Taking the pending bodies first leaves the list holding only what the writes below add.
    Take_New_Unkept_Bodies();
    DxfWarnings warnings;
    const std::string text = Write_Dxf_Data(&db, &warnings);
    // Named once a session, however many copies hold it.
    DxfWarnings again;
    // A second save of the same database must list the same warnings as the first.
    Write_Dxf_Data(&db, &again);
    EXPECT_EQ(Listed(again), Listed(warnings));
    const std::vector<std::string> unkept = Take_New_Unkept_Bodies();
    // After two saves the body is in the list once.
    ASSERT_EQ(unkept.size(), 1u);
    // rfind at position 0 tests whether the text starts with the prefix.
    EXPECT_EQ(unkept[0].rfind("3DSOLID: its modeller data cannot be converted to SAB (record 'spline-surface'", 0), 0u);
    // Taking the list empties it.
    EXPECT_TRUE(Take_New_Unkept_Bodies().empty());
    // The warning names the entity by its handle, gives the reason, and says where the data went.
    EXPECT_NE(Listed(warnings).find("3DSOLID 2A: its modeller data cannot be converted to SAB (record 'spline-surface' "
                                    "does not hold the values its layout gives ('nullbs', 'nubs' or 'nurbs' where 'full' "
                                    "stands)); written as SAT in the entity"),
              std::string::npos)
        << Listed(warnings);
    // The SAT is written back in the entity's own groups, and with no SAB body the file has no
    // ACDSDATA section.
    EXPECT_NE(text.find("spline-surface $-1 forward"), std::string::npos);
    EXPECT_EQ(text.find("ACDSDATA"), std::string::npos);
}

}  // namespace platform::dxf_test::body_copies
