// The linear system of a spline interpolated through fit points, kept as a band: row i holds
// the basis functions at the i-th point's parameter, a few columns either side of the diagonal.
#pragma once

#include <vector>

#include "ge/ge.h"
#include "rx/zcarray.h"

// A square matrix whose entries (r, c) are zero outside r - below <= c <= r + above. Each row
// keeps the columns r - below .. r + below + above: room for what row swaps of an elimination
// bring in. Memory and work grow with the size, not its square.
class Spline_Band_Matrix {
public:
    Spline_Band_Matrix() = default;
    Spline_Band_Matrix(int size, int below, int above);

    int size() const { return mSize; }
    int below() const { return mBelow; }
    int above() const { return mAbove; }
    // The first and last columns row r keeps (clamped to the matrix).
    int firstColumn(int r) const { return r - mBelow < 0 ? 0 : r - mBelow; }
    int lastColumn(int r) const { return r + mBelow + mAbove < mSize ? r + mBelow + mAbove : mSize - 1; }
    // (r, c) with c between firstColumn(r) and lastColumn(r).
    double& at(int r, int c) { return mValues[Index(r, c)]; }
    double at(int r, int c) const { return mValues[Index(r, c)]; }

    // Solves A x = b in place (Gaussian elimination with partial pivoting, the operations of
    // the full matrix's elimination less those on zeros); false when a pivot is below 1e-14.
    bool solve(std::vector<ZcGeVector3d>& b);

private:
    size_t Index(int r, int c) const { return size_t(r) * size_t(mWidth) + size_t(c - r + mBelow); }
    int mSize = 0;
    int mBelow = 0;
    int mAbove = 0;
    int mWidth = 0;
    std::vector<double> mValues;
};

// Global interpolation through fit points with chord-length parameters and averaged knots.
struct Spline_Fit_System {
    int degree = 0;
    ZcGeDoubleArray knots;
    Spline_Band_Matrix matrix;      // basis functions of the control points at the parameters
    std::vector<ZcGeVector3d> rhs;  // the fit points
};

// The system for at least two fit points; the degree is cut to the points' count less one.
Spline_Fit_System Make_Spline_Fit_System(const ZcGePoint3dArray& fitPoints, int degree);
