#include "db/array_cells.h"

#include <algorithm>
#include <cmath>

#include "db/dbblkref.h"

namespace platform {

namespace {

class Cell_Walker {
public:
    Cell_Walker(const ZcDbMInsertBlock& array, const Array_Cell_Walk& walk, const Xy_Box& first)
        : mArray(array), mWalk(walk), mFirst(first)
    {
        const ZcGeVector3d u = walk.placement * array.cellOffset(1, 0);
        const ZcGeVector3d v = walk.placement * array.cellOffset(0, 1);
        mU[0] = u.x, mU[1] = u.y, mV[0] = v.x, mV[1] = v.y;
    }

    // Stride positions 0 .. count - 1 of a dimension of n cells.
    static uint32_t Positions(uint16_t n, uint16_t step) { return (uint32_t(n) - 1 + step - 1) / step + 1; }
    static uint16_t Cell(uint32_t position, uint16_t n, uint16_t step)
    {
        return uint16_t(std::min<uint32_t>(position * step, uint32_t(n) - 1));
    }

    // Columns c0..c1 and rows r0..r1 (stride positions, inclusive); true when the walk ended.
    bool walk(uint32_t c0, uint32_t c1, uint32_t r0, uint32_t r1)
    {
        const uint16_t a0 = column(c0), a1 = column(c1), b0 = row(r0), b1 = row(r1);
        const Xy_Box box = range_box(a0, a1, b0, b1);
        if (!mWalk.wanted(box)) return false;
        if (c0 == c1 && r0 == r1) return mWalk.visit(a0, b0, box);
        if (c1 - c0 >= r1 - r0) {
            const uint32_t mid = c0 + (c1 - c0) / 2;
            return walk(c0, mid, r0, r1) || walk(mid + 1, c1, r0, r1);
        }
        const uint32_t mid = r0 + (r1 - r0) / 2;
        return walk(c0, c1, r0, mid) || walk(c0, c1, mid + 1, r1);
    }

    uint16_t column(uint32_t position) const { return Cell(position, mArray.columns(), mWalk.column_step); }
    uint16_t row(uint32_t position) const { return Cell(position, mArray.rows(), mWalk.row_step); }

private:
    // The first cell's box moved by the offsets of the range's corner cells: offsets grow
    // linearly with column and row, so the corners bound the others.
    Xy_Box range_box(uint16_t a0, uint16_t a1, uint16_t b0, uint16_t b1) const
    {
        double lo[2], hi[2];
        for (int k = 0; k < 2; ++k) {
            const double x0 = mU[k] * a0, x1 = mU[k] * a1, y0 = mV[k] * b0, y1 = mV[k] * b1;
            lo[k] = std::min(x0, x1) + std::min(y0, y1);
            hi[k] = std::max(x0, x1) + std::max(y0, y1);
        }
        return {mFirst.x0 + lo[0], mFirst.y0 + lo[1], mFirst.x1 + hi[0], mFirst.y1 + hi[1]};
    }

    const ZcDbMInsertBlock& mArray;
    const Array_Cell_Walk& mWalk;
    Xy_Box mFirst;
    double mU[2], mV[2];
};

// The remembered extents of the key, measured once; false when it has none.
template <typename Key, typename Measure>
bool Remembered(std::unordered_map<Key, ZcDbExtents>& memo, Key key, Measure&& measure, ZcDbExtents& out)
{
    auto known = memo.find(key);
    if (known == memo.end()) {
        ZcDbExtents measured;
        if (measure(measured) != Zcad::eOk) measured.reset();
        known = memo.emplace(key, measured).first;
    }
    out = known->second;
    return out.isValid();
}

}  // namespace

bool Extents_Memo::extents(const ZcDbEntity& entity, ZcDbExtents& out)
{
    return Remembered(mEntities, static_cast<const void*>(&entity),
                      [&](ZcDbExtents& e) { return entity.getGeomExtents(e); }, out);
}

bool Extents_Memo::cell_extents(const ZcDbMInsertBlock& array, ZcDbExtents& out)
{
    return Remembered(mCells, static_cast<const void*>(&array),
                      [&](ZcDbExtents& e) { return array.getCellExtents(e); }, out);
}

bool Extents_Memo::definition_extents(const ZcDbBlockReference& reference, ZcDbExtents& out)
{
    return Remembered(mDefinitions, reference.blockTableRecord().asOldId(),
                      [&](ZcDbExtents& e) { return reference.getDefinitionExtents(e); }, out);
}

bool Walk_Array_Cells(const ZcDbMInsertBlock& array, const Array_Cell_Walk& walk)
{
    if (array.columns() == 0 || array.rows() == 0) return true;
    ZcDbExtents cell;
    if (walk.memo != nullptr ? !walk.memo->cell_extents(array, cell)
                             : array.getCellExtents(cell) != Zcad::eOk || !cell.isValid())
        return false;
    cell.transformBy(walk.placement);
    const Xy_Box first{cell.minPoint().x, cell.minPoint().y, cell.maxPoint().x, cell.maxPoint().y};
    if (!std::isfinite(first.x0 + first.y0 + first.x1 + first.y1)) return false;
    const uint16_t column_step = std::max<uint16_t>(walk.column_step, 1), row_step = std::max<uint16_t>(walk.row_step, 1);
    Array_Cell_Walk steps = walk;
    steps.column_step = column_step, steps.row_step = row_step;
    Cell_Walker walker(array, steps, first);
    walker.walk(0, Cell_Walker::Positions(array.columns(), column_step) - 1, 0,
                Cell_Walker::Positions(array.rows(), row_step) - 1);
    return true;
}

}  // namespace platform
