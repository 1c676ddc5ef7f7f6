// Walks over some cells of an array (MINSERT) without touching the others: ranges of columns
// and rows are halved while their box may hold what the walk wants, down to single cells.
// The cost follows the cells wanted, not the cells of the array.
#pragma once
#include <cstdint>
#include <functional>

#include "ge/ge.h"

class ZcDbMInsertBlock;

namespace platform {

// A box of the XY plane.
struct Xy_Box {
    double x0, y0, x1, y1;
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
};

// False when the array cannot be walked by cells (a clipped array, or cells without extents):
// the caller then takes it whole. True otherwise, also when the walk was ended by visit.
bool Walk_Array_Cells(const ZcDbMInsertBlock& array, const Array_Cell_Walk& walk);

}  // namespace platform
