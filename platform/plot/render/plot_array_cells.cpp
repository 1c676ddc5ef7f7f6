// Arrays (MINSERT) on the plot: the cells on the page only, thinned out where they would cost
// more than the share of pieces the array has or lie closer together than a device pixel.
#include <algorithm>
#include <cmath>

#include "db/array_cells.h"
#include "db/dbblkref.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "plot/render/plot_world_draw.h"

namespace platform {

namespace {

constexpr double kMostPieces = 1e30;

// The step between drawn cells along one side of the array.
uint16_t Step(double step) { return uint16_t(std::clamp(std::ceil(step), 1.0, 65535.0)); }

}  // namespace

double Plot_World_Draw::block_pieces(ZcDbObjectId block)
{
    auto known = mBlockPieces.find(block.asOldId());
    if (known != mBlockPieces.end()) return known->second;
    mBlockPieces[block.asOldId()] = 1.0;  // a block that holds itself counts once
    double pieces = 0.0;
    std::vector<ZcDbObjectId> ids;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> btr(block, ZcDb::kForRead);
        if (btr.openStatus() == Zcad::eOk) ids = btr->entityIds();
    }
    for (ZcDbObjectId id : ids) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        if (entity.openStatus() != Zcad::eOk) continue;
        double own = 1.0;
        if (auto* ref = ZcDbBlockReference::cast(entity.object())) {
            double cells = 1.0;
            if (auto* array = ZcDbMInsertBlock::cast(ref)) cells = double(array->columns()) * array->rows();
            const ZcDbObjectId inner = ref->blockTableRecord();
            entity.close();
            own += cells * block_pieces(inner);
        }
        pieces = std::min(pieces + own, kMostPieces);
    }
    mBlockPieces[block.asOldId()] = pieces;
    return pieces;
}

double Plot_World_Draw::pixel_mm() const
{
    const double thinnest = mDevice.thinnest_line_mm();
    return thinnest > 0.0 ? thinnest : 25.4 / 600.0;  // a 600 dpi printer's where the viewer decides
}

bool Plot_World_Draw::drawArrayCells(ZcDbMInsertBlock& array)
{
    const double cell_pieces = std::max(1.0, block_pieces(array.blockTableRecord()));
    const double share = std::max(1.0, std::min(mArrayShare, kMaxPieces - mPieces));
    Array_Cell_Walk walk;
    walk.placement = mStack.back();
    walk.memo = &mExtentsMemo;
    walk.wanted = [this](const Xy_Box& b) { return !outside_cull(b); };
    // The cells on the page, counted while they fit the share.
    const double fitting = share / cell_pieces;
    double on_page = 0.0;
    walk.visit = [&](uint16_t, uint16_t, const Xy_Box&) { return ++on_page > fitting; };
    if (!Walk_Array_Cells(array, walk)) return false;
    if (on_page > fitting) on_page = double(array.columns()) * array.rows();

    double column_step = 1.0, row_step = 1.0;
    const double over = on_page * cell_pieces / share;
    if (over > 1.0) {
        if (array.columns() > 1 && array.rows() > 1) column_step = row_step = std::sqrt(over);
        else if (array.columns() > 1) column_step = over;
        else row_step = over;
    }
    const double pixel = pixel_mm();
    const ZcGeVector3d along_row = mStack.back() * array.cellOffset(1, 0);
    const ZcGeVector3d along_column = mStack.back() * array.cellOffset(0, 1);
    const double column_gap = std::hypot(along_row.x, along_row.y), row_gap = std::hypot(along_column.x, along_column.y);
    column_step = std::max(column_step, column_gap > 0.0 ? pixel / column_gap : 65535.0);
    row_step = std::max(row_step, row_gap > 0.0 ? pixel / row_gap : 65535.0);
    walk.column_step = Step(column_step);
    walk.row_step = Step(row_step);

    const double drawn = std::max(1.0, on_page / (double(walk.column_step) * walk.row_step));
    const bool cells_plot = nested_entity_plots(array);
    const double saved_share = mArrayShare;
    walk.visit = [&](uint16_t column, uint16_t row, const Xy_Box& box) {
        if (box.x1 - box.x0 < pixel && box.y1 - box.y0 < pixel) {
            if (cells_plot) draw_dot((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
            ++mPieces;
        } else {
            mArrayShare = share / drawn;
            array.worldDrawCell(this, column, row);
            mArrayShare = saved_share;
        }
        return mPieces >= kMaxPieces;
    };
    Walk_Array_Cells(array, walk);
    return true;
}

}  // namespace platform
