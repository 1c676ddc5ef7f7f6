// Exploding references of blocks that hold entities which cannot follow the reference's
// transform: the others come out placed and the first refusal is returned; exploding into the
// owner space stays all or nothing; inserting a drawing under a transform places such an
// entity, unchanged, through a block reference that carries the transform.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "db/dbblkref.h"
#include "db/dbproxy.h"
#include "db/dbents.h"
#include "dxf_test_support.h"

namespace platform::dxf_test {
namespace {

// The kinds of the pieces ("DIMENSION 1 HATCH 2 LINE 8"), proxies by their record's name.
std::string Kinds(const ZcDbVoidPtrArray& pieces)
{
    std::map<std::string, int> counts;
    for (int i = 0; i < pieces.length(); ++i) {
        auto* e = static_cast<ZcDbEntity*>(pieces[i]);
        // A proxy is counted under its class record's name, not under its own class's DXF name.
        const auto* proxy = ZcDbProxyEntity::cast(e);
        ++counts[proxy ? To_Utf8(proxy->classInfo().recordName) : To_Utf8(e->isA()->dxfName())];
    }
    std::string text;
    // The separator goes only between entries; no pieces give "".
    for (const auto& [kind, count] : counts) text += (text.empty() ? "" : " ") + kind + " " + std::to_string(count);
    return text;
}

TEST(BlockExplode, EntitiesThatCannotFollowAreLeftOutAndNamedByTheStatus)
{
    // Each case gives a fixture, the block it holds, the reference's transform, the status that
    // both explodes must return, and the kinds that explode hands back.
    const struct {
        const char* label;
        const char* drawing;
        const wchar_t* block;
        ZcGeMatrix3d placement;
        Zcad::ErrorStatus status;
        const char* kinds;
    } cases[] = {
        {"hatches and a dimension, turned and scaled", "tk_框内图元/填充标注/A3_填充标注.dxf", L"K_TK_BK_A3填充标注",
         ZcGeMatrix3d::translation(ZcGeVector3d(500, 20, 0)) * ZcGeMatrix3d::rotation(0.5, ZcGeVector3d::kZAxis) *
             ZcGeMatrix3d::scaling(2),
         Zcad::eOk, "DIMENSION 1 HATCH 2 LINE 8"},
        {"hatches and a dimension, stretched", "tk_框内图元/填充标注/A3_填充标注.dxf", L"K_TK_BK_A3填充标注",
         ZcGeMatrix3d::scaling(ZcGeScale3d(2, 1, 1)), Zcad::eCannotScaleNonUniformly, "LINE 8"},
        {"a solid and a trace, turned", "tk_框内图元/实体/A3_实体.dxf", L"K_TK_BK_A3实体",
         ZcGeMatrix3d::rotation(1.0, ZcGeVector3d::kZAxis, ZcGePoint3d(3, 4, 0)), Zcad::eNotAllowedForThisProxy,
         "LINE 8 TRACE 1"},
        // In place every entity follows: nothing moves.
        {"a solid and a trace, in place", "tk_框内图元/实体/A3_实体.dxf", L"K_TK_BK_A3实体", ZcGeMatrix3d::kIdentity,
         Zcad::eOk, "3DSOLID 1 LINE 8 TRACE 1"},
    };
    // Every case reads its fixture afresh, because the owner-space explode below adds entities to
    // the model space.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<ZcDbDatabase> db = Read(Fixture(c.drawing));
        ASSERT_TRUE(db);
        const ZcDbObjectId block = Record_Id(db->blockTableId(), c.block);
        ASSERT_FALSE(block.isNull());
        // This reference is never added to the database; explode only reads its block and its
        // transform.
        ZcDbBlockReference reference(ZcGePoint3d::kOrigin, block);
        ASSERT_EQ(reference.setBlockTransform(c.placement), Zcad::eOk);
        ZcDbVoidPtrArray pieces;
        // explode hands back every piece it could place and returns the first refusal. In the
        // stretched case the hatches and the dimension refuse uneven scaling, so only the 8 lines
        // come back.
        EXPECT_EQ(reference.explode(pieces), c.status);
        EXPECT_EQ(Kinds(pieces), c.kinds);
        // The number of pieces is kept before they are deleted, for the owner-space check below.
        const size_t count = size_t(pieces.length());
        // The pieces belong to the caller, so they are deleted here.
        for (int i = 0; i < pieces.length(); ++i) delete static_cast<ZcDbEntity*>(pieces[i]);

        // Into the owner space: the reference stays whole when a piece cannot follow.
        ZcDbObjectId id;
        {
            // The inner scope closes the model space before the placed reference is opened again.
            ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForWrite);
            auto* placed = new ZcDbBlockReference(ZcGePoint3d::kOrigin, block);
            placed->setBlockTransform(c.placement);
            ASSERT_EQ(space->appendZcDbEntity(id, placed), Zcad::eOk);
            // After the append the database holds the reference, so it is closed, not deleted.
            placed->close();
        }
        ZcDbObjectPointer<ZcDbBlockReference> placed(id);
        EXPECT_EQ(placed->explodeToOwnerSpace(), c.status);
        placed.close();
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId());
        // On failure the model space holds only the placed reference. On success it also holds
        // every piece. For the turned solid-and-trace case that is 0 + 1 + 8 + 1 + 1 = 11 ids; in
        // place, 1 + 8 + 1 + 1 = 11.
        EXPECT_EQ(space->entityIds().size(), c.status == Zcad::eOk ? count + 1 : 1u);
    }
}

TEST(BlockExplode, InsertingADrawingUnderATransformPlacesWhatCannotFollowThroughAReference)
{
    // A drawing of one line and one solid.
    ZcDbDatabase parts(true, true);
    // These raw groups are compared value by value below, to show that the solid reaches the
    // target unchanged.
    const std::vector<ZcDbRawGroup> solidData = {{100, "AcDbModelerGeometry"}, {70, "1"}, {1, "实体数据"}};
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(parts.modelSpaceId(), ZcDb::kForWrite);
        auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0));
        ASSERT_EQ(space->appendZcDbEntity(line), Zcad::eOk);
        line->close();
        auto* solid = new ZcDbProxyEntity();
        // The proxy's class info names it 3DSOLID.
        solid->setClassInfo({L"3DSOLID", L"3DSOLID", L"", L""});
        solid->setRawGroups(solidData);
        ASSERT_EQ(space->appendZcDbEntity(solid), Zcad::eOk);
        solid->close();
    }
    const struct {
        const char* label;
        ZcGeMatrix3d xform;
        Zcad::ErrorStatus status;
        int references;  // placing the solid
        int loose;       // solids beside the line
    } cases[] = {
        {"moved and turned",
         ZcGeMatrix3d::translation(ZcGeVector3d(5, 5, 0)) * ZcGeMatrix3d::rotation(0.3, ZcGeVector3d::kZAxis, ZcGePoint3d::kOrigin),
         Zcad::eOk, 1, 0},
        {"scaled unevenly", ZcGeMatrix3d::scaling(ZcGeScale3d(2, 3, 1), ZcGePoint3d::kOrigin), Zcad::eOk, 1, 0},
        // In place nothing moves: the solid stays beside the line.
        {"in place", ZcGeMatrix3d::kIdentity, Zcad::eOk, 0, 1},
        // No reference carries a shear: the solid is left out and the refusal returned.
        {"sheared", [] {
             // Setting entry (0,1) of the default matrix to 1 adds y to x, a shear.
             ZcGeMatrix3d m;
             m(0, 1) = 1.0;
             return m;
         }(), Zcad::eNotAllowedForThisProxy, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case inserts into a fresh target, so the counts below hold only that case's
        // entities.
        ZcDbDatabase target(true, true);
        // The status is checked, and the model space is still walked, because a refusal must leave
        // the line placed.
        EXPECT_EQ(target.insert(c.xform, &parts), c.status);
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(target.modelSpaceId());
        int lines = 0, references = 0, loose = 0, others = 0;
        for (const ZcDbObjectId& id : space->entityIds()) {
            // entityIds can list erased ids, so they are skipped.
            if (id.isErased()) continue;
            // Each id is opened as each of the three kinds; the first branch whose open succeeds
            // counts it.
            ZcDbObjectPointer<ZcDbLine> line(id);
            ZcDbObjectPointer<ZcDbBlockReference> reference(id);
            ZcDbObjectPointer<ZcDbProxyEntity> solid(id);
            if (line.openStatus() == Zcad::eOk) {
                ++lines;
                // The line itself follows the transform. Scaled unevenly by (2, 3, 1), its end
                // (10, 0, 0) must land on (20, 0, 0).
                EXPECT_TRUE(line->endPoint().isEqualTo(c.xform * ZcGePoint3d(10, 0, 0)));
            } else if (reference.openStatus() == Zcad::eOk) {
                ++references;
                // The reference carries the whole transform, including the uneven scale that the
                // solid cannot take.
                EXPECT_TRUE(reference->blockTransform().isEqualTo(c.xform));
                ZcDbObjectPointer<ZcDbBlockTableRecord> block(reference->blockTableRecord());
                ASSERT_EQ(block.openStatus(), Zcad::eOk);
                // The reference's block is anonymous and holds exactly the one solid.
                EXPECT_TRUE(block->isAnonymous());
                ASSERT_EQ(block->entityIds().size(), 1u);
                ZcDbObjectPointer<ZcDbProxyEntity> solid(block->entityIds()[0]);
                ASSERT_EQ(solid.openStatus(), Zcad::eOk);
                // The loop is bounded by both sizes, so a size mismatch is reported here without
                // reading past either array.
                EXPECT_EQ(solid->rawGroups().size(), solidData.size());
                for (size_t i = 0; i < solidData.size() && i < solid->rawGroups().size(); ++i)
                    EXPECT_EQ(solid->rawGroups()[i].value, solidData[i].value);
            } else if (solid.openStatus() == Zcad::eOk) {
                ++loose;
            } else {
                ++others;
            }
        }
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(references, c.references);
        EXPECT_EQ(loose, c.loose);
        EXPECT_EQ(others, 0);
    }
}

}  // namespace
}  // namespace platform::dxf_test
