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
    if (auto* reference = ZcDbBlockReference::cast(&entity))
        return block_plots(reference->blockTableRecord()) || attributes_plot(*reference);
    return true;
}

bool Plot_World_Draw::attributes_plot(const ZcDbBlockReference& reference)
{
    for (ZcDbAttribute* attribute : reference.attributes())
        if (nested_entity_plots(*attribute)) return true;
    return false;
}

bool Plot_World_Draw::block_plots(ZcDbObjectId block)
{
    const auto known = mBlockPlots.find(block.asOldId());
    if (known != mBlockPlots.end()) return known->second;
    std::unordered_set<int64_t> seen;
    const bool plots = reaches_what_plots(block, seen);
    if (plots) mBlockPlots[block.asOldId()] = true;
    else
        for (int64_t reached : seen) mBlockPlots[reached] = false;  // nothing they reach plots either
    return plots;
}

bool Plot_World_Draw::reaches_what_plots(ZcDbObjectId block, std::unordered_set<int64_t>& seen)
{
    const auto known = mBlockPlots.find(block.asOldId());
    if (known != mBlockPlots.end()) return known->second;
    if (!seen.insert(block.asOldId()).second) return false;
    std::vector<ZcDbObjectId> ids;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> record(block, ZcDb::kForRead);
        if (record.openStatus() == Zcad::eOk) ids = record->entityIds();
    }
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        if (entity.openStatus() != Zcad::eOk) continue;
        const ZcDbBlockReference* reference = ZcDbBlockReference::cast(entity.object());
        if (reference == nullptr ? nested_entity_plots(*entity.object())
                                 : shows_in_block(*reference) &&
                                       (reaches_what_plots(reference->blockTableRecord(), seen) || attributes_plot(*reference)))
            return true;
    }
    return false;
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
    // However many paths lead through a nest of blocks that show nothing, none draws.
    if (!nested_entity_plots(reference)) return true;
    ZcDbExtents box;
    if (!mExtentsMemo.definition_extents(reference, box)) return repeats_copy(reference);
    Xy_Box paper{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    add_placed_box(box, mStack.back() * reference.blockTransform(), paper);
    for (ZcDbAttribute* attribute : reference.attributes()) {
        ZcDbExtents own;
        if (!attribute->isInvisible() && attribute->visibility() != ZcDb::kInvisible &&
            mExtentsMemo.extents(*attribute, own))
            add_placed_box(own, mStack.back(), paper);
    }
    if (!std::isfinite(paper.x0 + paper.y0 + paper.x1 + paper.y1)) return false;
    if (outside_cull(paper)) return true;
    // A clip boundary may leave nothing of the box to show.
    const double pixel = pixel_mm();
    ZcGiClipBoundary clip;
    if (paper.x1 - paper.x0 >= pixel || paper.y1 - paper.y0 >= pixel || Block_Clip_Boundary(&reference, clip))
        return repeats_copy(reference);
    // The dot stands for what would plot, if anything does.
    if (nested_entity_plots(reference)) draw_dot((paper.x0 + paper.x1) / 2, (paper.y0 + paper.y1) / 2);
    return true;
}

bool Plot_World_Draw::repeats_copy(const ZcDbBlockReference& reference)
{
    const Block_Context context = effective();
    Copy_Key key{{}, context.aci, context.rgb, context.lineweight_mm, context.layer.asOldId(), context.linetype.asOldId()};
    if (!Block_Copy_Of(reference, mStack.back(), key.copy)) return false;
    const auto drawn = mCopiesDrawn.find(key);
    if (drawn != mCopiesDrawn.end() && drawn->second == mDevice.marks()) return true;
    mCopiesOpen.push_back(key);
    return false;
}

void Plot_World_Draw::forget_copies()
{
    mCopiesDrawn.clear();
    mCopiesOpen.clear();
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
