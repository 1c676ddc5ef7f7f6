// What bounds the drawing of block references on the plot: a reference wholly off the page
// plots nothing and one smaller than a device pixel a dot, without walking its definition; an
// entity of the space that draws more than kMaxPieces entities is cut there and named.
#include <algorithm>
#include <cmath>

#include "db/block_walk.h"
#include "db/dbblkref.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "plot/render/plot_world_draw.h"

namespace platform {

namespace {

// The box on the paper of a box placed by the transform (its eight corners).
void Add_Placed_Box(const ZcDbExtents& box, const ZcGeMatrix3d& placement, double& x0, double& y0, double& x1,
                    double& y1)
{
    const ZcGePoint3d a = box.minPoint(), b = box.maxPoint();
    for (int i = 0; i < 8; ++i) {
        const ZcGePoint3d q = placement * ZcGePoint3d((i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z);
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
}

}  // namespace

bool Plot_World_Draw::shows_in_block(const ZcDbEntity& entity)
{
    if (entity.visibility() == ZcDb::kInvisible) return false;
    const ZcDbObjectId layer = entity.layerId();
    return layer.isNull() || layer_info(layer).is_zero || layer_plots(layer);
}

bool Plot_World_Draw::nested_entity_plots(const ZcDbEntity& entity)
{
    if (!shows_in_block(entity)) return false;
    if (auto* definition = ZcDbAttributeDefinition::cast(&entity)) return definition->isConstant() && !definition->isInvisible();
    if (auto* attribute = ZcDbAttribute::cast(&entity)) return !attribute->isInvisible();
    if (auto* reference = ZcDbBlockReference::cast(&entity)) {
        if (block_plots(reference->blockTableRecord())) return true;
        for (ZcDbAttribute* attribute : reference->attributes())
            if (nested_entity_plots(*attribute)) return true;
        return false;
    }
    return true;
}

bool Plot_World_Draw::block_plots(ZcDbObjectId block)
{
    const auto known = mBlockPlots.find(block.asOldId());
    if (known != mBlockPlots.end()) return known->second;
    mBlockPlots[block.asOldId()] = false;  // a block that holds itself adds nothing
    bool plots = false;
    std::vector<ZcDbObjectId> ids;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> record(block, ZcDb::kForRead);
        if (record.openStatus() == Zcad::eOk) ids = record->entityIds();
    }
    for (size_t i = 0; i < ids.size() && !plots; ++i) {
        ZcDbObjectPointer<ZcDbEntity> entity(ids[i], ZcDb::kForRead);
        plots = entity.openStatus() == Zcad::eOk && nested_entity_plots(*entity.object());
    }
    return mBlockPlots[block.asOldId()] = plots;
}

void Plot_World_Draw::draw_dot(double x, double y)
{
    const Paper_Point dot[2] = {{x, y}, {x, y}};
    mDevice.set_pen(pen());
    mDevice.polyline(dot, 2);
}

bool Plot_World_Draw::drawReferenceWithoutEntities(const ZcDbBlockReference& reference)
{
    // Arrays are walked by their cells.
    if (ZcDbMInsertBlock::cast(&reference) != nullptr) return false;
    ZcDbExtents box;
    if (!mExtentsMemo.definition_extents(reference, box)) return false;
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    Add_Placed_Box(box, mStack.back() * reference.blockTransform(), x0, y0, x1, y1);
    for (ZcDbAttribute* attribute : reference.attributes()) {
        ZcDbExtents own;
        if (!attribute->isInvisible() && attribute->visibility() != ZcDb::kInvisible &&
            mExtentsMemo.extents(*attribute, own))
            Add_Placed_Box(own, mStack.back(), x0, y0, x1, y1);
    }
    if (!std::isfinite(x0 + y0 + x1 + y1)) return false;
    if (x1 < mCullMin.x || x0 > mCullMax.x || y1 < mCullMin.y || y0 > mCullMax.y) return true;
    // A clip boundary may leave nothing of the box to show.
    const double pixel = pixel_mm();
    ZcGiClipBoundary clip;
    if (x1 - x0 >= pixel || y1 - y0 >= pixel || Block_Clip_Boundary(&reference, clip)) return false;
    // The dot stands for what would plot, if anything does.
    if (nested_entity_plots(reference)) draw_dot((x0 + x1) / 2, (y0 + y1) / 2);
    return true;
}

void Plot_World_Draw::note_cut(const ZcDbEntity* entity)
{
    std::wstring name;
    if (auto* reference = ZcDbBlockReference::cast(entity)) {
        ZcDbObjectPointer<ZcDbBlockTableRecord> block(reference->blockTableRecord(), ZcDb::kForRead);
        if (block.openStatus() == Zcad::eOk && block->getName(name) == Zcad::eOk) name = L"Block < " + name + L" >";
    }
    if (name.empty()) {
        wchar_t handle[32] = L"";
        entity->handle().getIntoAsciiBuffer(handle, 32);
        name = std::wstring(L"Entity < ") + handle + L" >";
    }
    if (std::find(mCutEntities.begin(), mCutEntities.end(), name) == mCutEntities.end()) mCutEntities.push_back(name);
}

}  // namespace platform
