// Walks over some cells of an array (MINSERT) without touching the others: ranges of columns
// and rows are halved while their box may hold what the walk wants, down to single cells.
// The cost follows the cells wanted, not the cells of the array.
#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "ge/extents.h"
#include "ge/ge.h"

class ZcDbEntity;
class ZcDbBlockReference;
class ZcDbMInsertBlock;

namespace platform {

// A box of the XY plane.
struct Xy_Box {
    double x0, y0, x1, y1;
};

// Extents that a walk needs again and again (each cell of an outer array meets the same
// references inside), measured once. Entities must stay as they are while it is in use.
class Extents_Memo {
public:
    // The entity's extents; false when it has none.
    bool extents(const ZcDbEntity& entity, ZcDbExtents& out);
    // The first cell's extents of the array (ZcDbMInsertBlock::getCellExtents).
    bool cell_extents(const ZcDbMInsertBlock& array, ZcDbExtents& out);
    // The box of the reference's block definition (ZcDbBlockReference::getDefinitionExtents),
    // measured once for all references of the block.
    bool definition_extents(const ZcDbBlockReference& reference, ZcDbExtents& out);

private:
    std::unordered_map<const void*, ZcDbExtents> mEntities, mCells;
    std::unordered_map<int64_t, ZcDbExtents> mDefinitions;
};

struct Array_Cell_Walk {
    // The array's coordinates -> the plane the boxes are in.
    ZcGeMatrix3d placement;
    // Every column_step-th column and row_step-th row, the last ones always (1: every cell).
    uint16_t column_step = 1, row_step = 1;
    // Whether a box of cells may hold something the walk needs.
    std::function<bool(const Xy_Box& box)> wanted;
    // A wanted cell and its box; true ends the walk.
    std::function<bool(uint16_t column, uint16_t row, const Xy_Box& box)> visit;
    // Where the first cell's extents are kept between walks, if anywhere.
    Extents_Memo* memo = nullptr;
};

// False when the array cannot be walked by cells (a clipped array, or cells without extents):
// the caller then takes it whole. True otherwise, also when the walk was ended by visit.
bool Walk_Array_Cells(const ZcDbMInsertBlock& array, const Array_Cell_Walk& walk);

}  // namespace platform
