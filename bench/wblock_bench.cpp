// Times the copies between drawings on a drawing of ENTITIES entities in model space (lines and
// texts on ten layers, references of a block of ten lines, dimensions in a style of their own):
// its model space written out whole (wblock) and that drawing inserted as a block, then SHEETS
// wblocks of one slice each, as a batch writes one drawing file a sheet. Each figure is the
// best of three runs.
//
//   wblock_bench [ENTITIES] [SHEETS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"

namespace {

using Clock = std::chrono::steady_clock;

ZcDbObjectId Add_Record(ZcDbObjectId tableId, ZcDbSymbolTableRecord* record, const std::wstring& name)
{
    ZcDbSymbolTable* table = nullptr;
    zcdbOpenObject(table, tableId, ZcDb::kForWrite);
    record->setName(name.c_str());
    ZcDbObjectId id;
    table->add(id, record);
    record->close();
    table->close();
    return id;
}

std::unique_ptr<ZcDbDatabase> Make_Drawing(int entities)
{
    auto db = std::make_unique<ZcDbDatabase>(true, true);
    std::vector<ZcDbObjectId> layers;
    for (int i = 0; i < 10; ++i)
        layers.push_back(Add_Record(db->layerTableId(), new ZcDbLayerTableRecord(), L"图层" + std::to_wstring(i)));
    Add_Record(db->dimStyleTableId(), new ZcDbDimStyleTableRecord(), L"结构标注");
    const ZcDbObjectId block = Add_Record(db->blockTableId(), new ZcDbBlockTableRecord(), L"构件");
    {
        ZcDbBlockTableRecord* btr = nullptr;
        zcdbOpenObject(btr, block, ZcDb::kForWrite);
        for (int i = 0; i < 10; ++i) {
            auto* line = new ZcDbLine(ZcGePoint3d(i, 0, 0), ZcGePoint3d(i, 10, 0));
            btr->appendZcDbEntity(line);
            line->close();
        }
        btr->close();
    }
    ZcDbBlockTableRecord* space = nullptr;
    zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForWrite);
    for (int i = 0; i < entities; ++i) {
        const double x = (i % 1000) * 20.0, y = (i / 1000) * 20.0;
        ZcDbEntity* e = nullptr;
        switch (i % 10) {
        case 0: e = new ZcDbBlockReference(ZcGePoint3d(x, y, 0), block); break;
        case 1: {
            auto* dim = new ZcDbRotatedDimension();
            dim->setDimensionStyleName(L"结构标注");
            dim->setTextPosition(ZcGePoint3d(x, y, 0));
            e = dim;
            break;
        }
        case 2:
        case 3: e = new ZcDbText(ZcGePoint3d(x, y, 0), L"文字", ZcDbObjectId(), 2.5); break;
        default: e = new ZcDbLine(ZcGePoint3d(x, y, 0), ZcGePoint3d(x + 10, y + 5, 0)); break;
        }
        e->setLayer(layers[size_t(i) % layers.size()]);
        space->appendZcDbEntity(e);
        e->close();
    }
    space->close();
    return db;
}

double Best_Ms(const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        run();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    const int entities = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int sheets = argc > 2 ? std::atoi(argv[2]) : 50;
    std::unique_ptr<ZcDbDatabase> source = Make_Drawing(entities);
    ZcDbObjectIdArray all;
    {
        ZcDbBlockTableRecord* space = nullptr;
        zcdbOpenObject(space, source->modelSpaceId(), ZcDb::kForRead);
        for (ZcDbObjectId id : space->entityIds()) all.append(id);
        space->close();
    }
    const double whole = Best_Ms([&] {
        ZcDbDatabase* out = nullptr;
        source->wblock(out, all, ZcGePoint3d::kOrigin);
        delete out;
    });
    ZcDbDatabase* written = nullptr;
    source->wblock(written, all, ZcGePoint3d::kOrigin);
    std::unique_ptr<ZcDbDatabase> copy(written);
    const double inserted = Best_Ms([&] {
        ZcDbDatabase target(true, true);
        ZcDbObjectId block;
        target.insert(block, L"图纸", copy.get());
    });
    const int slice = std::max(1, entities / sheets);
    const double batch = Best_Ms([&] {
        for (int s = 0; s < sheets; ++s) {
            ZcDbObjectIdArray ids;
            for (int i = s * slice; i < std::min(entities, (s + 1) * slice); ++i) ids.append(all[i]);
            ZcDbDatabase* out = nullptr;
            source->wblock(out, ids, ZcGePoint3d::kOrigin);
            delete out;
        }
    });
    std::printf("entities %d\n", entities);
    std::printf("wblock whole model space   %9.1f ms  (%.2f us an entity)\n", whole, whole * 1000.0 / entities);
    std::printf("insert that as a block     %9.1f ms  (%.2f us an entity)\n", inserted, inserted * 1000.0 / entities);
    std::printf("wblock %d sheets of %d     %9.1f ms  (%.1f ms a sheet)\n", sheets, slice, batch, batch / sheets);
    return 0;
}
