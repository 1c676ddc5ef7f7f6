// ZcDbSpline: NURBS evaluation (de Boor), fit-point interpolation, polyline conversion.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "db/dbspline.h"
#include "db/geom_util.h"
#include "db/spline_fit.h"
#include "db/gi.h"

// Stores a NURBS curve either as control points, knots and optional weights, or as fit points from
// which those are derived by global interpolation. Setting fit data runs interpolateFitPoints,
// which builds a banded system with Make_Spline_Fit_System and solves it for the control points.
// Editing control points or NURBS data directly clears the fit points. A point at a parameter
// comes from Find_Span and Basis as a weighted sum of the p + 1 active control points. sample
// walks each distinct knot span in even steps and feeds drawing, extents and polyline conversion,
// and the filer methods share one fixed field order.
ZCRX_DXF_DEFINE_MEMBERS(ZcDbSpline, ZcDbCurve, 0, 0, 0, SPLINE, AutoCAD)

#define ZC_WRITE_OR_FAIL() \
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite

namespace {

// Clamped uniform knots for n control points of degree p.
ZcGeDoubleArray Clamped_Knots(int n, int p)
{
    ZcGeDoubleArray k;
    for (int i = 0; i <= p; ++i) k.append(0.0);
    // Interior knots are i / (n - p). For n = 5, p = 2 the result is 0,0,0, 1/3, 2/3, 1,1,1: eight
    // knots, which is n + p + 1.
    for (int i = 1; i < n - p; ++i) k.append(double(i) / (n - p));
    for (int i = 0; i <= p; ++i) k.append(1.0);
    return k;
}

// Basis functions of degree p at u in span s (NURBS Book A2.2).
std::vector<double> Basis(int s, double u, int p, const ZcGeDoubleArray& U)
{
    std::vector<double> N(size_t(p + 1), 0.0), left(size_t(p + 1)), right(size_t(p + 1));
    N[0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        // Reads U[s - p + 1] .. U[s + p], so s must lie in p .. n - 1, which Find_Span guarantees.
        left[size_t(j)] = u - U[s + 1 - j];
        right[size_t(j)] = U[s + j] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            double denom = right[size_t(r + 1)] + left[size_t(j - r)];
            // Repeated knots make the denominator zero, and the term is then taken as zero instead
            // of dividing.
            double temp = denom != 0.0 ? N[size_t(r)] / denom : 0.0;
            N[size_t(r)] = saved + right[size_t(r + 1)] * temp;
            saved = left[size_t(j - r)] * temp;
        }
        N[size_t(j)] = saved;
    }
    return N;
}

// Needs at least n + 1 knots. The result s lies in p .. n - 1 with U[s] <= u < U[s + 1].
int Find_Span(int n, int p, double u, const ZcGeDoubleArray& U)
{
    // u at or past the end parameter U[n] maps to the last span, so the curve's end point is
    // evaluated inside the knot range.
    if (u >= U[n]) return n - 1;
    if (u <= U[p]) return p;
    int lo = p, hi = n;
    int mid = (lo + hi) / 2;
    // Binary search keeps U[lo] <= u < U[hi]. For knots 0,0,0,1/3,2/3,1,1,1 and u = 0.5: lo = 2,
    // hi = 5, mid = 3, and U[3] = 1/3 <= 0.5 < 2/3 ends the search at span 3.
    while (u < U[mid] || u >= U[mid + 1]) {
        if (u < U[mid]) hi = mid;
        else lo = mid;
        mid = (lo + hi) / 2;
    }
    return mid;
}

}  // namespace

ZcDbSpline::ZcDbSpline(int degree, bool rational, bool closed, bool periodic, const ZcGePoint3dArray& controlPoints,
                       const ZcGeDoubleArray& knots, const ZcGeDoubleArray& weights, double, double)
    : mDegree(degree), mPeriodic(periodic), mClosed(closed), mControlPoints(controlPoints), mKnots(knots)
{
    // Weights are kept only for rational curves; an empty mWeights makes weightAt return 1 for
    // every point.
    if (rational) mWeights = weights;
    // A knot vector of the wrong length is replaced by clamped uniform knots, so evaluation always
    // sees n + p + 1 knots.
    if (mKnots.length() != mControlPoints.length() + mDegree + 1)
        mKnots = Clamped_Knots(mControlPoints.length(), mDegree);
}

// Order is degree + 1: order 4 gives degree 3, and an order below 2 falls back to degree 3.
ZcDbSpline::ZcDbSpline(const ZcGePoint3dArray& fitPoints, int order, double fitTolerance)
    : mDegree(order - 1 < 1 ? 3 : order - 1), mFitPoints(fitPoints), mFitTolerance(fitTolerance)
{
    interpolateFitPoints();
}

Spline_Fit_System Make_Spline_Fit_System(const ZcGePoint3dArray& fitPoints, int degree)
{
    // Global interpolation through the fit points with chord-length parameters (NURBS Book A9.1).
    Spline_Fit_System system;
    const int n = fitPoints.length();
    // Degree is cut to n - 1. For example, three fit points with degree 3 give a degree-2 system.
    const int p = std::min(degree, n - 1);
    system.degree = p;
    std::vector<double> u(size_t(n), 0.0);
    double total = 0.0;
    for (int i = 1; i < n; ++i) total += fitPoints[i].distanceTo(fitPoints[i - 1]);
    // Parameters are cumulative chord fractions: points (0,0), (3,0), (3,4) give total 7 and u =
    // 0, 3/7, 1. If all points coincide, the parameters are spaced evenly instead.
    for (int i = 1; i < n; ++i)
        u[size_t(i)] = total > 0 ? u[size_t(i - 1)] + fitPoints[i].distanceTo(fitPoints[i - 1]) / total
                                 : double(i) / (n - 1);
    // Forced to exactly 1 so rounding in the sum cannot leave the last parameter below the end
    // knot.
    u[size_t(n - 1)] = 1.0;
    ZcGeDoubleArray& knots = system.knots;
    for (int i = 0; i <= p; ++i) knots.append(0.0);
    // Each interior knot averages p consecutive parameters. With p = 2 and u = 0, 0.2, 0.6, 1 the
    // one interior knot is (0.2 + 0.6) / 2 = 0.4, giving 0,0,0,0.4,1,1,1.
    for (int j = 1; j < n - p; ++j) {
        double s = 0.0;
        for (int i = j; i < j + p; ++i) s += u[size_t(i)];
        knots.append(s / p);
    }
    for (int i = 0; i <= p; ++i) knots.append(1.0);
    // Row i holds the p + 1 basis functions of its span: columns span - p .. span.
    std::vector<int> spans(static_cast<size_t>(n));
    int below = 0, above = 0;
    for (int i = 0; i < n; ++i) {
        const int span = Find_Span(n, p, u[size_t(i)], knots);
        spans[size_t(i)] = span;
        // below and above are the widest reach of any row's columns left and right of the
        // diagonal, so the band matrix stores every nonzero entry.
        below = std::max(below, i - (span - p));
        above = std::max(above, span - i);
    }
    system.matrix = Spline_Band_Matrix(n, below, above);
    system.rhs.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const int span = spans[size_t(i)];
        std::vector<double> N = Basis(span, u[size_t(i)], p, knots);
        // Only columns span - p .. span are written; the rest of the row stays zero.
        for (int k = 0; k <= p; ++k) system.matrix.at(i, span - p + k) = N[size_t(k)];
        // The solver overwrites rhs in place, so afterwards it holds the control points in
        // fit-point order.
        system.rhs[size_t(i)] = fitPoints[i].asVector();
    }
    return system;
}

void ZcDbSpline::interpolateFitPoints()
{
    int n = mFitPoints.length();
    // All derived data is cleared first so nothing from an earlier curve survives any of the exits
    // below.
    mControlPoints.removeAll();
    mKnots.removeAll();
    mWeights.removeAll();
    if (n < 2) {
        // With fewer than two points, the points become control points with no knots, so parameter
        // queries report degenerate geometry.
        mControlPoints = mFitPoints;
        return;
    }
    Spline_Fit_System system = Make_Spline_Fit_System(mFitPoints, mDegree);
    // The degree may have been lowered to the point count less one, and it is stored back.
    mDegree = system.degree;
    if (!system.matrix.solve(system.rhs)) {
        // If a pivot vanishes, the fit points serve directly as the control polygon with clamped
        // knots.
        mControlPoints = mFitPoints;
        mKnots = Clamped_Knots(n, mDegree);
        return;
    }
    mKnots = system.knots;
    mControlPoints.setPhysicalLength(n);
    // Each solved vector becomes the matching control point.
    for (const ZcGeVector3d& v : system.rhs) mControlPoints.append(ZcGePoint3d(v.x, v.y, v.z));
}

bool ZcDbSpline::isClosed() const
{
    if (mClosed || mPeriodic) return true;
    int n = mControlPoints.length();
    // Without either flag, the curve is closed only when its first and last control points
    // coincide.
    return n > 1 && mControlPoints[0].isEqualTo(mControlPoints[n - 1]);
}

Zcad::ErrorStatus ZcDbSpline::getControlPointAt(int index, ZcGePoint3d& point) const
{
    if (index < 0 || index >= mControlPoints.length()) return Zcad::eInvalidIndex;
    point = mControlPoints[index];
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::setControlPointAt(int index, const ZcGePoint3d& point)
{
    // The index is checked before write access, so a bad index reports eInvalidIndex even on a
    // read-only object.
    if (index < 0 || index >= mControlPoints.length()) return Zcad::eInvalidIndex;
    ZC_WRITE_OR_FAIL();
    mControlPoints[index] = point;
    // The curve no longer passes through the old fit points, so they are dropped and getFitData
    // then returns eNotApplicable.
    mFitPoints.removeAll();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::getFitPointAt(int index, ZcGePoint3d& point) const
{
    if (index < 0 || index >= mFitPoints.length()) return Zcad::eInvalidIndex;
    point = mFitPoints[index];
    return Zcad::eOk;
}

double ZcDbSpline::weightAt(int index) const
{
    // A missing weight counts as 1, which turns the rational sum in getPointAtParam into a plain
    // B-spline.
    return index >= 0 && index < mWeights.length() ? mWeights[index] : 1.0;
}

Zcad::ErrorStatus ZcDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                           ZcGePoint3dArray& controlPoints, ZcGeDoubleArray& knots,
                                           ZcGeDoubleArray& weights, double& controlPtTol, double& knotTol) const
{
    degree = mDegree;
    rational = isRational();
    closed = isClosed();
    periodic = mPeriodic;
    controlPoints = mControlPoints;
    knots = mKnots;
    weights = mWeights;
    // Both tolerances are always reported as 1e-10.
    controlPtTol = 1e-10;
    knotTol = 1e-10;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                           const ZcGePoint3dArray& controlPoints, const ZcGeDoubleArray& knots,
                                           const ZcGeDoubleArray& weights, double, double)
{
    // For example, degree 3 with 5 control points needs exactly 9 non-decreasing knots and, if
    // rational, 5 weights.
    if (degree < 1 || controlPoints.length() < degree + 1) return Zcad::eInvalidInput;
    if (knots.length() != controlPoints.length() + degree + 1) return Zcad::eInvalidInput;
    if (rational && weights.length() != controlPoints.length()) return Zcad::eInvalidInput;
    for (int i = 1; i < knots.length(); ++i)
        if (knots[i] < knots[i - 1]) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mDegree = degree;
    mClosed = closed;
    mPeriodic = periodic;
    mControlPoints = controlPoints;
    mKnots = knots;
    mWeights = rational ? weights : ZcGeDoubleArray();
    // Fit points are dropped, as in setControlPointAt.
    mFitPoints.removeAll();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::getFitData(ZcGePoint3dArray& fitPoints, int& degree, double& fitTolerance) const
{
    if (mFitPoints.isEmpty()) return Zcad::eNotApplicable;
    fitPoints = mFitPoints;
    degree = mDegree;
    fitTolerance = mFitTolerance;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::setFitData(const ZcGePoint3dArray& fitPoints, int degree, double fitTolerance)
{
    if (fitPoints.length() < 2 || degree < 1) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mFitPoints = fitPoints;
    mDegree = degree;
    mFitTolerance = fitTolerance;
    // The degree stored above can be lowered here when there are few fit points.
    interpolateFitPoints();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::getStartParam(double& param) const
{
    if (mKnots.length() <= mDegree) return Zcad::eDegenerateGeometry;
    // U[p] is where the curve starts; it is 0 for clamped knots.
    param = mKnots[mDegree];
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::getEndParam(double& param) const
{
    int n = mControlPoints.length();
    if (n == 0 || mKnots.length() < n + 1) return Zcad::eDegenerateGeometry;
    // U[n] is where the curve ends: n = 5 with clamped knots gives U[5] = 1.
    param = mKnots[n];
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::getPointAtParam(double u, ZcGePoint3d& point) const
{
    int n = mControlPoints.length();
    int p = mDegree;
    if (n == 0) return Zcad::eDegenerateGeometry;
    // Incomplete data yields the first control point with eOk rather than an error.
    if (n <= p || mKnots.length() != n + p + 1) {
        point = mControlPoints[0];
        return Zcad::eOk;
    }
    // Find_Span maps a u outside the knot range to the first or last span.
    int span = Find_Span(n, p, u, mKnots);
    std::vector<double> N = Basis(span, u, p, mKnots);
    ZcGeVector3d sum;
    double wsum = 0.0;
    for (int k = 0; k <= p; ++k) {
        int i = span - p + k;
        // Rational form: each point is scaled by w_i N_i and the sum divided by the total. With
        // unit weights the total is 1.
        double w = weightAt(i) * N[size_t(k)];
        sum += mControlPoints[i].asVector() * w;
        wsum += w;
    }
    // A zero total would divide by zero, so it is reported as degenerate geometry.
    if (wsum == 0.0) return Zcad::eDegenerateGeometry;
    sum /= wsum;
    point.set(sum.x, sum.y, sum.z);
    return Zcad::eOk;
}

std::vector<double> ZcDbSpline::spanBreaks() const
{
    std::vector<double> breaks;
    // Collects the distinct knots from U[p] to U[n]. For 0,0,0,1/3,2/3,1,1,1 with five points this
    // gives 0, 1/3, 2/3, 1: three spans.
    for (int i = mDegree; i <= mControlPoints.length() && i < mKnots.length(); ++i)
        if (breaks.empty() || mKnots[i] > breaks.back()) breaks.push_back(mKnots[i]);
    return breaks;
}

int ZcDbSpline::polylinePrecisionWithin(int precision, int maxSegments) const
{
    const int spans = std::max(1, int(spanBreaks().size()) - 1);
    const int per = std::max(1, precision);
    // The product is formed in 64 bits so large counts cannot overflow. For 3 spans, precision 64
    // and a cap of 100, 192 exceeds 100, so each span gets 33 segments. At least 1 is always kept.
    return spans * int64_t(per) > maxSegments ? std::max(1, maxSegments / spans) : per;
}

void ZcDbSpline::sample(int perSpan, int maxSegments, ZcGePoint3dArray& points, ZcGeDoubleArray& params) const
{
    double t0 = 0.0, t1 = 0.0;
    if (getStartParam(t0) != Zcad::eOk || getEndParam(t1) != Zcad::eOk) {
        // Without a valid parameter range, the control points are returned with their indices as
        // parameters.
        for (int i = 0; i < mControlPoints.length(); ++i) {
            points.append(mControlPoints[i]);
            params.append(double(i));
        }
        return;
    }
    // Distinct knot spans, each divided evenly.
    const std::vector<double> breaks = spanBreaks();
    const int per = polylinePrecisionWithin(perSpan, maxSegments);
    // Runs at least once; with fewer than two breaks, the whole range t0 .. t1 is one span.
    for (size_t s = 0; s + 1 < std::max<size_t>(breaks.size(), 2); ++s) {
        double a = breaks.size() >= 2 ? breaks[s] : t0, b = breaks.size() >= 2 ? breaks[s + 1] : t1;
        // Later spans skip k = 0 because it repeats the previous span's end. Three spans at 4
        // steps each give 5 + 4 + 4 = 13 points.
        for (int k = (s == 0 ? 0 : 1); k <= per; ++k) {
            double t = a + (b - a) * k / per;
            ZcGePoint3d p;
            getPointAtParam(t, p);
            points.append(p);
            params.append(t);
        }
    }
}

void ZcDbSpline::samplePolyline(ZcGePoint3dArray& points, ZcGeDoubleArray& params) const
{
    sample(64, 20000, points, params);
}

Zcad::ErrorStatus ZcDbSpline::toPolyline(ZcDbCurve*& pCurve, int precision, bool bArcSegments, bool bPostToDb) const
{
    pCurve = nullptr;
    // Arc segments and posting to the database are not supported.
    if (bArcSegments || bPostToDb) return Zcad::eNotImplemented;
    ZcGePoint3dArray pts;
    ZcGeDoubleArray params;
    // No segment cap here; precision is per span.
    sample(precision, std::numeric_limits<int>::max(), pts, params);
    if (pts.length() < 2) return Zcad::eDegenerateGeometry;
    bool planarZ = true;
    for (int i = 0; i < pts.length(); ++i)
        if (std::fabs(pts[i].z - pts[0].z) > 1e-9) planarZ = false;
    ZcDbCurve* out = nullptr;
    if (planarZ) {
        auto* pl = new ZcDbPolyline();
        for (int i = 0; i < pts.length(); ++i) pl->addVertexAt(unsigned(i), ZcGePoint2d(pts[i].x, pts[i].y));
        pl->setElevation(pts[0].z);
        out = pl;
    } else {
        out = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, pts);
    }
    out->setPropertiesFrom(this);
    // The caller receives a newly allocated curve that has not been added to any database.
    pCurve = out;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::subTransformBy(const ZcGeMatrix3d& xform)
{
    for (int i = 0; i < mControlPoints.length(); ++i) mControlPoints[i].transformBy(xform);
    // Fit points are moved with the control points, so they stay on the curve without
    // re-interpolating.
    for (int i = 0; i < mFitPoints.length(); ++i) mFitPoints[i].transformBy(xform);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::subGetGeomExtents(ZcDbExtents& extents) const
{
    ZcGePoint3dArray pts;
    ZcGeDoubleArray params;
    // Extents come from sampled curve points, not from the control hull.
    sample(64, 20000, pts, params);
    if (pts.isEmpty()) return Zcad::eInvalidExtents;
    extents.addPoints(pts);
    return Zcad::eOk;
}

bool ZcDbSpline::subWorldDraw(ZcGiWorldDraw* mode)
{
    ZcGePoint3dArray pts;
    ZcGeDoubleArray params;
    // Display uses a coarser sampling than extents.
    sample(32, 10000, pts, params);
    // With fewer than two samples nothing is drawn, yet true is still returned.
    if (pts.length() >= 2) mode->geometry().polyline(uint32_t(pts.length()), &pts[0]);
    return true;
}

Zcad::ErrorStatus ZcDbSpline::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    // Defaults apply if a read fails. n is shared by both lambdas and rewritten before each array.
    int32_t degree = 3, n = 0;
    f->readInt32(&degree);
    mDegree = degree;
    f->readBool(&mPeriodic);
    f->readBool(&mClosed);
    f->readDouble(&mFitTolerance);
    auto readPoints = [&](ZcGePoint3dArray& a) {
        a.removeAll();
        f->readInt32(&n);
        for (int32_t i = 0; i < n; ++i) {
            ZcGePoint3d p;
            f->readPoint3d(&p);
            a.append(p);
        }
    };
    auto readDoubles = [&](ZcGeDoubleArray& a) {
        a.removeAll();
        f->readInt32(&n);
        for (int32_t i = 0; i < n; ++i) {
            double d = 0;
            f->readDouble(&d);
            a.append(d);
        }
    };
    // The order must match dwgOutFields: degree, periodic, closed, fit tolerance, then counted
    // control points, knots, weights and fit points.
    readPoints(mControlPoints);
    readDoubles(mKnots);
    readDoubles(mWeights);
    readPoints(mFitPoints);
    return f->filerStatus();
}

Zcad::ErrorStatus ZcDbSpline::dwgOutFields(ZcDbDwgFiler* f) const
{
    // The base class status is ignored; the filer status read at the end covers the whole write.
    ZcDbCurve::dwgOutFields(f);
    f->writeInt32(mDegree);
    f->writeBool(mPeriodic);
    f->writeBool(mClosed);
    f->writeDouble(mFitTolerance);
    f->writeInt32(mControlPoints.length());
    for (int i = 0; i < mControlPoints.length(); ++i) f->writePoint3d(mControlPoints[i]);
    f->writeInt32(mKnots.length());
    for (int i = 0; i < mKnots.length(); ++i) f->writeDouble(mKnots[i]);
    f->writeInt32(mWeights.length());
    for (int i = 0; i < mWeights.length(); ++i) f->writeDouble(mWeights[i]);
    f->writeInt32(mFitPoints.length());
    for (int i = 0; i < mFitPoints.length(); ++i) f->writePoint3d(mFitPoints[i]);
    return f->filerStatus();
}
