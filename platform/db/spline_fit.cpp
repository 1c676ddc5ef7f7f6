#include "db/spline_fit.h"

#include <algorithm>
#include <cmath>
#include <utility>

Spline_Band_Matrix::Spline_Band_Matrix(int size, int below, int above)
    : mSize(size), mBelow(below), mAbove(above), mWidth(2 * below + above + 1),
      mValues(size_t(size) * size_t(2 * below + above + 1), 0.0)
{
}

bool Spline_Band_Matrix::solve(std::vector<ZcGeVector3d>& b)
{
    // At column c only rows up to c + below hold anything in it, and the pivot row reaches at
    // most column c + below + above: the rest of the full elimination works on zeros.
    const int n = mSize;
    for (int c = 0; c < n; ++c) {
        const int lastRow = std::min(n - 1, c + mBelow);
        const int lastCol = lastColumn(c);
        int piv = c;
        for (int r = c + 1; r <= lastRow; ++r)
            if (std::fabs(at(r, c)) > std::fabs(at(piv, c))) piv = r;
        if (std::fabs(at(piv, c)) < 1e-14) return false;
        if (piv != c) {
            for (int k = c; k <= lastCol; ++k) std::swap(at(piv, k), at(c, k));
            std::swap(b[size_t(piv)], b[size_t(c)]);
        }
        for (int r = c + 1; r <= lastRow; ++r) {
            double f = at(r, c) / at(c, c);
            if (f == 0.0) continue;
            for (int k = c; k <= lastCol; ++k) at(r, k) -= f * at(c, k);
            b[size_t(r)] -= b[size_t(c)] * f;
        }
    }
    for (int i = n; i-- > 0;) {
        ZcGeVector3d s = b[size_t(i)];
        for (int k = i + 1; k <= lastColumn(i); ++k) s -= b[size_t(k)] * at(i, k);
        b[size_t(i)] = s / at(i, i);
    }
    return true;
}
