// Copies between and within drawings keep every entity and all it points at. A drawing of the
// kinds that lose something most easily (an image with its definition and reactor, dimensions
// in a style of their own with an arrow override, sharing one graphics block or without one, a
// multiline in its own style, a 3D solid and a region, a framed multiline text, a multileader
// in its own style, a group) goes through each copy: wblock clone, wblock, insert as a block,
// deep clone and insert under a transform. Each copy is saved and read by ezdxf: every entity
// is there with what it points at, and the audit finds nothing the original lacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "db/dbblkref.h"
#include "db/dbdim.h"
#include "db/dbsymtb.h"
#include "db/idmap.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"

namespace platform::dxf_test {
namespace {

constexpr const char* kKinds = "copies_kinds.dxf";

ZcDbObjectIdArray Model_Space_Entities(ZcDbDatabase* db)
{
    ZcDbObjectIdArray ids;
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId());
    for (ZcDbObjectId id : space->entityIds())
        if (!id.isErased()) ids.append(id);
    return ids;
}

// What ezdxf finds each entity of the file's model space (or block) to be and to point at.
std::string References(const std::string& path, const std::string& block = "")
{
    std::string output;
    const int status =
        Run_Command(Oracle("copy_references.py") + " " + Quoted(path) + (block.empty() ? "" : " " + Quoted(block)), output);
    return status == 0 ? output : "exit status " + std::to_string(status) + ": " + output;
}

// The lines that do not start with prefix.
std::string Without(const std::string& lines, const std::string& prefix)
{
    std::string kept;
    size_t at = 0;
    while (at < lines.size()) {
        const size_t end = std::min(lines.find('\n', at), lines.size());
        if (lines.compare(at, prefix.size(), prefix) != 0) kept += lines.substr(at, end - at + 1);
        at = end + 1;
    }
    return kept;
}

// What ezdxf's audit finds in the copy and not in the original (empty when nothing).
std::string New_Audit_Findings(const std::string& original, const std::string& copy)
{
    std::string output;
    const int status = Run_Command(Oracle("dxf_audit.py") + " " + Quoted(original) + " " + Quoted(copy), output);
    return status == 0 ? output : "exit status " + std::to_string(status) + ": " + output;
}

std::string Saved(ZcDbDatabase* db, const std::string& name)
{
    const std::string path = Temp_Path(name);
    EXPECT_EQ(Write_Dxf_File(db, Wide(path)), Zcad::eOk);
    return path;
}

// A block "副本" of the database (made when missing).
ZcDbObjectId Copies_Block(ZcDbDatabase* db)
{
    ZcDbObjectPointer<ZcDbBlockTable> table(db->blockTableId(), ZcDb::kForWrite);
    ZcDbObjectId id;
    if (table->getAt(L"副本", id) == Zcad::eOk) return id;
    auto* block = new ZcDbBlockTableRecord();
    block->setName(L"副本");
    EXPECT_EQ(table->add(id, block), Zcad::eOk);
    block->close();
    return id;
}

// One way of copying: it saves the copy of the source's model space and says where it lies (the
// block's name; empty for model space). Groups gather entities of a space: a copy made in a
// block definition has none.
struct Road {
    const char* name;
    bool groups;
    std::function<std::string(ZcDbDatabase& source, std::string& block)> copy;
};

TEST(Copies, EveryKindArrivesWithAllItPointsAt)
{
    const std::string original = Fixture(kKinds);
    const std::string expected = References(original);
    ASSERT_NE(expected.find("GROUP 编组一 [LINE:编组 TEXT:编组]"), std::string::npos) << expected;
    const ZcGeMatrix3d turned = ZcGeMatrix3d::translation(ZcGeVector3d(500, 200, 0)) *
                                ZcGeMatrix3d::rotation(0.5, ZcGeVector3d::kZAxis, ZcGePoint3d::kOrigin);
    const Road roads[] = {
        {"wblockCloneObjects", true,
         [](ZcDbDatabase& source, std::string&) {
             ZcDbDatabase target(true, true);
             ZcDbIdMapping map;
             EXPECT_EQ(source.wblockCloneObjects(Model_Space_Entities(&source), target.modelSpaceId(), map,
                                                 ZcDb::kDrcIgnore),
                       Zcad::eOk);
             return Saved(&target, "copies_wblock_clone.dxf");
         }},
        {"wblock", true,
         [](ZcDbDatabase& source, std::string&) {
             ZcDbDatabase* out = nullptr;
             EXPECT_EQ(source.wblock(out, Model_Space_Entities(&source), ZcGePoint3d(10, 10, 0)), Zcad::eOk);
             std::unique_ptr<ZcDbDatabase> written(out);
             return written ? Saved(written.get(), "copies_wblock.dxf") : std::string();
         }},
        {"insert as a block", false,
         [](ZcDbDatabase& source, std::string& block) {
             ZcDbDatabase* out = nullptr;
             EXPECT_EQ(source.wblock(out, Model_Space_Entities(&source), ZcGePoint3d(10, 10, 0)), Zcad::eOk);
             std::unique_ptr<ZcDbDatabase> written(out);
             ZcDbDatabase target(true, true);
             ZcDbObjectId id;
             EXPECT_EQ(target.insert(id, L"副本", written.get()), Zcad::eOk);
             block = "副本";
             return Saved(&target, "copies_insert_block.dxf");
         }},
        // Copies within the drawing, in a block of their own written out as a drawing.
        {"deepCloneObjects", false,
         [](ZcDbDatabase& source, std::string&) {
             ZcDbIdMapping map;
             const ZcDbObjectId block = Copies_Block(&source);
             EXPECT_EQ(source.deepCloneObjects(Model_Space_Entities(&source), block, map), Zcad::eOk);
             ZcDbDatabase* out = nullptr;
             EXPECT_EQ(source.wblock(out, block), Zcad::eOk);
             std::unique_ptr<ZcDbDatabase> written(out);
             return written ? Saved(written.get(), "copies_deep_clone.dxf") : std::string();
         }},
        {"insert under a transform", true,
         [&turned](ZcDbDatabase& source, std::string&) {
             ZcDbDatabase target(true, true);
             EXPECT_EQ(target.insert(turned, &source), Zcad::eOk);
             return Saved(&target, "copies_insert_turned.dxf");
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        std::unique_ptr<ZcDbDatabase> source = Read(original);
        ASSERT_TRUE(source);
        std::string block;
        const std::string copy = road.copy(*source, block);
        ASSERT_FALSE(copy.empty());
        EXPECT_EQ(References(copy, block), road.groups ? expected : Without(expected, "GROUP "));
        EXPECT_EQ(New_Audit_Findings(original, copy), "");
        EXPECT_EQ(Handle_Problems(copy), std::vector<std::string>());
    }
}

// The value a dimension style record keeps for a group code ("" when none).
std::string Dim_Style_Value(ZcDbDatabase* db, const wchar_t* style, int16_t code)
{
    ZcDbObjectPointer<ZcDbDimStyleTableRecord> record(Record_Id(db->dimStyleTableId(), style));
    if (record.openStatus() != Zcad::eOk) return "";
    for (const ZcDbDimStyleGroup& g : record->keptGroups())
        if (g.code == code) return g.value;
    return "";
}

// A style of the name the target has already is kept as it is, or takes the copied one's values,
// as the copy's duplicate-record rule says; the copied dimensions name it either way.
TEST(Copies, AStyleOfTheSameNameInTheTargetIsKeptOrReplacedAsAsked)
{
    const struct {
        ZcDb::DuplicateRecordCloning drc;
        const char* dimlfac;
    } cases[] = {{ZcDb::kDrcIgnore, "1.0"}, {ZcDb::kDrcReplace, "2.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drc);
        std::unique_ptr<ZcDbDatabase> source = Read(Fixture(kKinds));
        ASSERT_TRUE(source);
        ASSERT_EQ(Dim_Style_Value(source.get(), L"结构标注", 144), "2.0");
        ZcDbDatabase target(true, true);
        ZcDbObjectId own;
        {
            ZcDbObjectPointer<ZcDbDimStyleTable> table(target.dimStyleTableId(), ZcDb::kForWrite);
            auto* style = new ZcDbDimStyleTableRecord();
            style->setName(L"结构标注");
            style->setKeptGroups({{144, "1.0", ZcDbObjectId()}});
            ASSERT_EQ(table->add(own, style), Zcad::eOk);
            style->close();
        }
        ZcDbIdMapping map;
        ASSERT_EQ(source->wblockCloneObjects(Model_Space_Entities(source.get()), target.modelSpaceId(), map, c.drc),
                  Zcad::eOk);
        EXPECT_EQ(Record_Id(target.dimStyleTableId(), L"结构标注"), own);
        EXPECT_EQ(Dim_Style_Value(&target, L"结构标注", 144), c.dimlfac);
        int named = 0;
        for (ZcDbObjectId id : Model_Space_Entities(&target)) {
            ZcDbObjectPointer<ZcDbDimension> dim(id);
            if (dim.openStatus() == Zcad::eOk && dim->dimensionStyle() == own) ++named;
        }
        EXPECT_EQ(named, 1);
    }
}

// Real drawings of other programs whose entities point at what copies lost (dimension styles,
// multiline styles, images, tables and arc dimensions with blocks of their own, solids): their
// model space written out whole, and that drawing inserted as a block, keep every entity with
// all it points at.
TEST(Copies, RealDrawingsWrittenOutWholeKeepEverything)
{
    const char* drawings[] = {
        "dxf-parser/samples/data/api-cw750-details.dxf",
        "acadsharp/samples/sample_AC1032_ascii.dxf",
        "libredwg/test/test-data/example_2000.dxf",
        "dxf-json/integration-test/src/tc2/tc.dxf",
    };
    for (const char* drawing : drawings) KORVEL_REQUIRE_REAL_DRAWING(drawing);
    for (const char* drawing : drawings) {
        SCOPED_TRACE(drawing);
        const std::string original = Real_Drawing(drawing);
        std::unique_ptr<ZcDbDatabase> source = Read(original);
        ASSERT_TRUE(source);
        ZcDbDatabase* out = nullptr;
        ASSERT_EQ(source->wblock(out), Zcad::eOk);
        std::unique_ptr<ZcDbDatabase> written(out);
        const std::string whole = Saved(written.get(), "copies_real_whole.dxf");
        ZcDbDatabase target(true, true);
        ZcDbObjectId block;
        ASSERT_EQ(target.insert(block, L"图纸", written.get()), Zcad::eOk);
        const std::string inserted = Saved(&target, "copies_real_inserted.dxf");

        const std::string expected = References(original);
        EXPECT_EQ(References(whole), expected);
        EXPECT_EQ(References(inserted, "图纸"), Without(expected, "GROUP "));
        for (const std::string& copy : {whole, inserted}) {
            EXPECT_EQ(New_Audit_Findings(original, copy), "");
            EXPECT_EQ(Handle_Problems(copy), std::vector<std::string>());
        }
    }
}

}  // namespace
}  // namespace platform::dxf_test
