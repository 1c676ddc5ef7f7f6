// Splines through fit points: the band solve against a full Gaussian elimination (same
// operations, same results), fit points of real drawings, and a spline of many fit points
// within a memory limit.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "db/dbspline.h"
#include "db/spline_fit.h"
#include "real_drawings.h"

namespace {

using Dense = std::vector<std::vector<double>>;

// Full Gaussian elimination with partial pivoting: the reference the band solve must match.
bool Dense_Solve(Dense A, std::vector<ZcGeVector3d>& b)
{
    // A is taken by value and changed only as a copy; b is solved in place.
    const size_t n = A.size();
    for (size_t c = 0; c < n; ++c) {
        // Strict ">" keeps the earliest row among equal absolute values as the pivot.
        size_t piv = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::fabs(A[r][c]) > std::fabs(A[piv][c])) piv = r;
        // A pivot below 1e-14 counts as singular; b is then left partly eliminated.
        if (std::fabs(A[piv][c]) < 1e-14) return false;
        std::swap(A[piv], A[c]);
        std::swap(b[piv], b[c]);
        for (size_t r = c + 1; r < n; ++r) {
            double f = A[r][c] / A[c][c];
            // A zero factor would only subtract zeros, so the row is skipped; this also skips the
            // rows whose entries lie outside the band.
            if (f == 0.0) continue;
            // The columns left of c are already zero in every row below the pivot, so the loop
            // starts at c.
            for (size_t k = c; k < n; ++k) A[r][k] -= f * A[c][k];
            b[r] -= b[c] * f;
        }
    }
    // Back substitution runs from the last row up; "i-- > 0" stops at row 0 without the unsigned
    // index wrapping.
    for (size_t i = n; i-- > 0;) {
        ZcGeVector3d s = b[i];
        // Every b[k] with k > i is already a solved unknown here.
        for (size_t k = i + 1; k < n; ++k) s -= b[k] * A[i][k];
        b[i] = s / A[i][i];
    }
    return true;
}

// Copies only the stored columns of each row, firstColumn to lastColumn; every other entry stays
// zero.
Dense To_Dense(const Spline_Band_Matrix& m)
{
    const int n = m.size();
    Dense A(size_t(n), std::vector<double>(size_t(n), 0.0));
    for (int r = 0; r < n; ++r)
        for (int c = m.firstColumn(r); c <= m.lastColumn(r); ++c) A[size_t(r)][size_t(c)] = m.at(r, c);
    return A;
}

void Expect_Same_Vectors(const std::vector<ZcGeVector3d>& a, const std::vector<ZcGeVector3d>& b)
{
    // Equality is exact, with no tolerance, because the band solve must give the same numbers as
    // the full elimination.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x) << "row " << i;
        EXPECT_EQ(a[i].y, b[i].y) << "row " << i;
        EXPECT_EQ(a[i].z, b[i].z) << "row " << i;
    }
}

// The spline's control points against the full elimination of its system.
void Expect_Dense_Result(const ZcGePoint3dArray& fit, int degree)
{
    ZcDbSpline spline(fit, degree + 1);
    Spline_Fit_System system = Make_Spline_Fit_System(fit, degree);
    std::vector<ZcGeVector3d> expected = system.rhs;
    ASSERT_TRUE(Dense_Solve(To_Dense(system.matrix), expected));
    // The degree is checked against the system's degree rather than the one requested, since the
    // system can lower it, as with three points asked for at degree 3.
    ASSERT_EQ(spline.degree(), system.degree);
    // The spline has one control point for each fit point.
    ASSERT_EQ(spline.numControlPoints(), fit.length());
    std::vector<ZcGeVector3d> got;
    for (int i = 0; i < spline.numControlPoints(); ++i) {
        ZcGePoint3d p;
        ASSERT_EQ(spline.getControlPointAt(i, p), Zcad::eOk);
        got.push_back(p.asVector());
    }
    Expect_Same_Vectors(got, expected);
    // The curve passes through every fit point.
    for (int i = 0; i < fit.length(); ++i) {
        ZcGePoint3d onCurve;
        ASSERT_EQ(spline.getClosestPointTo(fit[i], onCurve), Zcad::eOk);
        // The tolerance grows with the point's distance from the origin: a point 250 away may miss
        // by 2.51e-4.
        EXPECT_LT(onCurve.distanceTo(fit[i]), 1e-6 * (1 + fit[i].asVector().length())) << "fit point " << i;
    }
}

TEST(SplineBandMatrix, SolvesAsTheFullEliminationDoes)
{
    struct Case {
        int size, below, above;
        double diagonal;  // small: the elimination must swap rows
    } cases[] = {
        {1, 0, 0, 1.0}, {2, 1, 1, 0.01}, {7, 0, 3, 1.0}, {9, 3, 0, 0.5},
        {25, 2, 2, 0.001}, {40, 3, 3, 0.0}, {33, 1, 4, 0.2}, {12, 11, 11, 0.3},
    };
    // A fixed seed gives the same matrices on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " below " + std::to_string(c.below) + " above " +
                     std::to_string(c.above));
        Spline_Band_Matrix band(c.size, c.below, c.above);
        std::vector<ZcGeVector3d> b;
        for (int r = 0; r < c.size; ++r) {
            // Only entries inside the band are filled, with the band cut off at the matrix edges;
            // diagonal entries are scaled down so that rows must be swapped.
            for (int k = std::max(0, r - c.below); k <= std::min(c.size - 1, r + c.above); ++k)
                band.at(r, k) = k == r ? c.diagonal * value(random) : value(random);
            b.emplace_back(value(random), value(random), value(random));
        }
        std::vector<ZcGeVector3d> expected = b;
        // The full elimination decides whether the system is solvable, and the band solve must
        // give the same answer.
        const bool solvable = Dense_Solve(To_Dense(band), expected);
        EXPECT_EQ(band.solve(b), solvable);
        if (solvable) Expect_Same_Vectors(b, expected);
    }
}

TEST(SplineBandMatrix, SingularMatrixIsRefused)
{
    Spline_Band_Matrix band(3, 1, 1);
    for (int r = 0; r < 3; ++r)
        for (int c = band.firstColumn(r); c <= std::min(2, r + 1); ++c) band.at(r, c) = 1.0;
    // Row 2 becomes all zeros, so no pivot can be found for the last column.
    band.at(2, 1) = 0.0, band.at(2, 2) = 0.0;
    std::vector<ZcGeVector3d> b(3, ZcGeVector3d(1, 2, 3));
    EXPECT_FALSE(band.solve(b));
}

TEST(SplineFitPoints, ControlPointsAreTheFullEliminationsResult)
{
    struct Case {
        const char* name;
        int degree;
        std::vector<ZcGePoint3d> points;
    } cases[] = {
        {"two points", 3, {{0, 0, 0}, {10, 5, 0}}},
        {"three points, cut to degree 2", 3, {{0, 0, 0}, {5, 8, 0}, {10, 0, 0}}},
        {"straight line", 3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}}},
        {"uneven chords", 3, {{0, 0, 0}, {0.01, 0, 0}, {100, 0, 0}, {100.02, 3, 0}, {250, -40, 0}, {251, -40, 0}}},
        {"degree 1", 1, {{0, 0, 0}, {3, 4, 0}, {3, 8, 0}, {9, 8, 0}}},
        {"degree 5", 5, {{0, 0, 0}, {1, 3, 0}, {2, -1, 1}, {4, 2, 2}, {5, 0, 0}, {7, 7, 3}, {8, 1, 0}, {9, 2, 1}}},
        {"closed loop", 3, {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}, {10, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZcGePoint3dArray fit;
        for (const ZcGePoint3d& p : c.points) fit.append(p);
        Expect_Dense_Result(fit, c.degree);
    }
    // A wavy 3D curve of a hundred and more points.
    ZcGePoint3dArray wave;
    // 120 points on a wavy 3D curve make a system far larger than the band.
    for (int i = 0; i < 120; ++i)
        wave.append(ZcGePoint3d(i * 0.7, 20 * std::sin(i * 0.13), 5 * std::cos(i * 0.41)));
    SCOPED_TRACE("wave");
    Expect_Dense_Result(wave, 3);
}

TEST(SplineFitPoints, CoincidentFitPointsKeepThePointsAsControlPoints)
{
    ZcGePoint3dArray fit;
    // Four equal points make every chord zero; the control points must still be those points.
    for (int i = 0; i < 4; ++i) fit.append(ZcGePoint3d(2, 3, 0));
    ZcDbSpline spline(fit);
    ASSERT_EQ(spline.numControlPoints(), 4);
    for (int i = 0; i < 4; ++i) {
        ZcGePoint3d p;
        spline.getControlPointAt(i, p);
        EXPECT_EQ(p, ZcGePoint3d(2, 3, 0));
    }
}

// The fit points (groups 11/21/31) and degree (71) of each SPLINE of an ASCII DXF file.
struct Fit_Spline {
    // The degree stays 3 when a SPLINE has no group 71.
    int degree = 3;
    ZcGePoint3dArray fit;
};

std::vector<Fit_Spline> Fit_Splines_Of(const std::string& path)
{
    std::ifstream in(path);
    std::vector<Fit_Spline> splines;
    std::string code, value;
    bool inSpline = false;
    auto trim = [](std::string s) {
        while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
        while (!s.empty() && s.front() == ' ') s.erase(s.begin());
        return s;
    };
    // Reads code and value lines in pairs; reading stops at the end of the file, or where a code
    // has no value line.
    while (std::getline(in, code) && std::getline(in, value)) {
        code = trim(code), value = trim(value);
        if (code == "0") {
            // Each group 0 starts a new entity, so any entity other than a SPLINE ends the one
            // being read.
            inSpline = value == "SPLINE";
            if (inSpline) splines.emplace_back();
        } else if (inSpline && code == "71") {
            splines.back().degree = std::atoi(value.c_str());
        } else if (inSpline && code == "11") {
            // Group 11 starts a new fit point with its x; groups 21 and 31 fill in the y and z of
            // the last point and are ignored when no point exists yet.
            splines.back().fit.append(ZcGePoint3d(std::atof(value.c_str()), 0, 0));
        } else if (inSpline && code == "21" && !splines.back().fit.isEmpty()) {
            splines.back().fit.last().y = std::atof(value.c_str());
        } else if (inSpline && code == "31" && !splines.back().fit.isEmpty()) {
            splines.back().fit.last().z = std::atof(value.c_str());
        }
    }
    return splines;
}

TEST(SplineFitPoints, RealDrawingsFitSplinesMatchTheFullElimination)
{
    const std::string name = "libredwg/test/test-data/example_2000.dxf";
    KORVEL_REQUIRE_REAL_DRAWING(name);
    int checked = 0;
    for (const Fit_Spline& s : Fit_Splines_Of(korvel_test::Real_Drawing(name))) {
        // A spline with fewer than two fit points cannot be fitted, so it is skipped.
        if (s.fit.length() < 2) continue;
        SCOPED_TRACE("spline " + std::to_string(checked));
        Expect_Dense_Result(s.fit, s.degree);
        ++checked;
    }
    // At least two splines must be checked, so a file that yields none fails instead of passing
    // empty.
    EXPECT_GE(checked, 2);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Pages of memory the process has mapped now.
long Mapped_Bytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    // The first field of statm is the total size of the process in pages; the product assumes
    // 4096-byte pages.
    return pages * 4096L;
}

// EXPECT_EXIT runs the block in a child process, so the address-space limit of current use plus
// 256 MiB binds only there; the child exits with 0 only when the spline is built.
TEST(SplineFitPoints, ManyFitPointsNeedLittleMemory)
{
    // 20,000 points in a full matrix are 3.2 GB; in a band a few MB.
    EXPECT_EXIT(
        {
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = rlim_t(Mapped_Bytes() + (256L << 20));
            setrlimit(RLIMIT_AS, &limit);
            ZcGePoint3dArray fit;
            for (int i = 0; i < 20000; ++i) fit.append(ZcGePoint3d(i, std::sin(i * 0.01) * 100, 0));
            bool ok = false;
            try {
                // An allocation past the limit throws; the catch turns it into exit code 1 instead
                // of a crash.
                ZcDbSpline spline(fit);
                ZcGePoint3d last;
                // The last control point must match the last fit point within 1e-9.
                ok = spline.numControlPoints() == 20000 && spline.getControlPointAt(19999, last) == Zcad::eOk &&
                     last.distanceTo(fit[19999]) < 1e-9;
            } catch (...) {
            }
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
