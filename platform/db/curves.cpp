// Line, circle, arc and ellipse.
#include <cmath>

#include "db/dbcurve.h"
#include "db/geom_util.h"
#include "db/gi.h"

using platform::kPi;
using platform::kTwoPi;

// Registers the line, circle, arc and ellipse classes and gives each one setters, a
// parametrisation, transformation, extents, drawing and DWG filing. Each setter that changes a
// field returns eNotOpenForWrite unless the object is open for write, and its input checks run
// before that test, so bad input gives eInvalidInput on any object. A line's parameter is the
// distance from its start. Circle and arc parameters are angles about the centre, in the plane
// axes that Plane_Axes gives for the normal, and an ellipse's parameter runs between its major and
// minor axes. Each dwgInFields reads the curve base first and then its own fields in the order its
// dwgOutFields writes them.
ZCRX_DXF_DEFINE_MEMBERS(ZcDbLine, ZcDbCurve, 0, 0, 0, LINE, AutoCAD)
ZCRX_DXF_DEFINE_MEMBERS(ZcDbCircle, ZcDbCurve, 0, 0, 0, CIRCLE, AutoCAD)
ZCRX_DXF_DEFINE_MEMBERS(ZcDbArc, ZcDbCurve, 0, 0, 0, ARC, AutoCAD)
ZCRX_DXF_DEFINE_MEMBERS(ZcDbEllipse, ZcDbCurve, 0, 0, 0, ELLIPSE, AutoCAD)

#define ZC_WRITE_OR_FAIL() \
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite

// Line.

Zcad::ErrorStatus ZcDbLine::setStartPoint(const ZcGePoint3d& pt) { ZC_WRITE_OR_FAIL(); mStart = pt; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbLine::setEndPoint(const ZcGePoint3d& pt) { ZC_WRITE_OR_FAIL(); mEnd = pt; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbLine::setThickness(double t) { ZC_WRITE_OR_FAIL(); mThickness = t; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbLine::setNormal(const ZcGeVector3d& n)
{
    // A zero normal is refused; any other is stored as a unit vector, so (0,0,5) becomes (0,0,1).
    if (n.isZeroLength()) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mNormal = n.normal();
    return Zcad::eOk;
}
// The parameter measures distance from the start point, so the end parameter is the length: a line
// from (0,0,0) to (3,4,0) ends at 5.
Zcad::ErrorStatus ZcDbLine::getEndParam(double& param) const
{
    param = mStart.distanceTo(mEnd);
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbLine::getPointAtParam(double param, ZcGePoint3d& point) const
{
    double len = mStart.distanceTo(mEnd);
    // Parameters within 1e-9 outside 0 or the length are accepted to absorb rounding; on a
    // zero-length line only parameters near 0 pass, and they give the start point.
    if (param < -1e-9 || param > len + 1e-9) return Zcad::eInvalidInput;
    // The point lies the fraction param/len of the way from start to end: on a line of length 10,
    // parameter 2.5 gives the point a quarter along.
    point = len > 0 ? mStart + (mEnd - mStart) * (param / len) : mStart;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbLine::subTransformBy(const ZcGeMatrix3d& xform)
{
    mStart.transformBy(xform);
    mEnd.transformBy(xform);
    // The normal is carried as a direction, and if the transform collapses it to zero length the
    // old normal is kept.
    ZcGeVector3d n = platform::Xform_Vector(xform, mNormal);
    if (!n.isZeroLength()) mNormal = n.normal();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbLine::subGetGeomExtents(ZcDbExtents& extents) const
{
    extents.addPoint(mStart);
    extents.addPoint(mEnd);
    return Zcad::eOk;
}
bool ZcDbLine::subWorldDraw(ZcGiWorldDraw* mode)
{
    ZcGePoint3d pts[2] = {mStart, mEnd};
    mode->geometry().polyline(2, pts);
    return true;
}
Zcad::ErrorStatus ZcDbLine::dwgInFields(ZcDbDwgFiler* f)
{
    // A failed base read returns before any line field is touched; the four reads below must stay
    // in the order dwgOutFields writes them.
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    f->readPoint3d(&mStart);
    f->readPoint3d(&mEnd);
    f->readDouble(&mThickness);
    f->readVector3d(&mNormal);
    return f->filerStatus();
}
Zcad::ErrorStatus ZcDbLine::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbCurve::dwgOutFields(f);
    f->writePoint3d(mStart);
    f->writePoint3d(mEnd);
    f->writeDouble(mThickness);
    f->writeVector3d(mNormal);
    return f->filerStatus();
}

namespace {
// A radius a drawing file may give: not 0, finite, of either sign.
bool Is_File_Radius(double r) { return std::fabs(r) > 0.0 && std::isfinite(r); }
}  // namespace

// Circle.

ZcDbCircle::ZcDbCircle(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius)
    : mCenter(center), mRadius(radius), mNormal(normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal.normal())
{
}
Zcad::ErrorStatus ZcDbCircle::setCenter(const ZcGePoint3d& pt) { ZC_WRITE_OR_FAIL(); mCenter = pt; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbCircle::setRadius(double r)
{
    // The test !(r > 0.0) refuses zero, negative and NaN radii; a radius set here also clears any
    // negative flag a file gave.
    if (!(r > 0.0)) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mRadius = r;
    mNegative = false;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbCircle::setFileRadius(double r)
{
    // Unlike setRadius, this accepts a negative radius as a drawing file gives it: the length is
    // stored positive and the sign goes to mNegative. Zero, infinite and NaN values fail
    // Is_File_Radius.
    if (!Is_File_Radius(r)) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mRadius = std::fabs(r);
    mNegative = r < 0.0;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbCircle::setNormal(const ZcGeVector3d& n)
{
    if (n.isZeroLength()) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mNormal = n.normal();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbCircle::setThickness(double t) { ZC_WRITE_OR_FAIL(); mThickness = t; return Zcad::eOk; }
double ZcDbCircle::circumference() const { return kTwoPi * mRadius; }
Zcad::ErrorStatus ZcDbCircle::getEndParam(double& param) const
{
    param = kTwoPi;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbCircle::getPointAtParam(double param, ZcGePoint3d& point) const
{
    ZcGeVector3d x, y;
    platform::Plane_Axes(mNormal, x, y);
    // The angle is measured from the x axis Plane_Axes derives for the normal toward its y axis,
    // so param π/2 lands one radius along y from the centre.
    point = mCenter + x * (mRadius * std::cos(param)) + y * (mRadius * std::sin(param));
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbCircle::subTransformBy(const ZcGeMatrix3d& xform)
{
    double scale = 1.0;
    // Only a transform that scales every direction alike keeps a circle a circle; any other
    // returns eNotApplicable and leaves the circle as it was. Is_Uniform yields the factor, so 2
    // doubles the radius.
    if (!platform::Is_Uniform(xform, scale)) return Zcad::eNotApplicable;
    mCenter.transformBy(xform);
    mRadius *= scale;
    ZcGeVector3d n = platform::Xform_Vector(xform, mNormal);
    if (!n.isZeroLength()) mNormal = n.normal();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbCircle::subGetGeomExtents(ZcDbExtents& extents) const
{
    ZcGeVector3d x, y;
    platform::Plane_Axes(mNormal, x, y);
    // The circle is treated as a full 0..2π ellipse whose two semi-axes are both one radius long
    // along the plane axes.
    platform::Add_Ellipse_Arc_Extents(extents, mCenter, x * mRadius, y * mRadius, 0.0, kTwoPi);
    return Zcad::eOk;
}
bool ZcDbCircle::subWorldDraw(ZcGiWorldDraw* mode)
{
    mode->geometry().circle(mCenter, mRadius, mNormal);
    return true;
}
Zcad::ErrorStatus ZcDbCircle::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    f->readPoint3d(&mCenter);
    f->readDouble(&mRadius);
    // The file may hold a negative radius: its sign goes to mNegative, mRadius is kept positive,
    // and dwgOutFields writes fileRadius() in its place.
    mNegative = mRadius < 0.0;
    mRadius = std::fabs(mRadius);
    f->readVector3d(&mNormal);
    f->readDouble(&mThickness);
    return f->filerStatus();
}
Zcad::ErrorStatus ZcDbCircle::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbCurve::dwgOutFields(f);
    f->writePoint3d(mCenter);
    f->writeDouble(fileRadius());
    f->writeVector3d(mNormal);
    f->writeDouble(mThickness);
    return f->filerStatus();
}

// Arc.

ZcDbArc::ZcDbArc(const ZcGePoint3d& center, double radius, double startAngle, double endAngle)
    : mCenter(center), mRadius(radius), mStartAngle(platform::Normalize_Angle(startAngle)),
      mEndAngle(platform::Normalize_Angle(endAngle))
{
}
ZcDbArc::ZcDbArc(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : ZcDbArc(center, radius, startAngle, endAngle)
{
    // The delegated constructor has already set the centre, the radius and the normalised angles;
    // only the normal is added here, and a zero one falls back to the z axis.
    mNormal = normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal.normal();
}
Zcad::ErrorStatus ZcDbArc::setCenter(const ZcGePoint3d& pt) { ZC_WRITE_OR_FAIL(); mCenter = pt; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbArc::setRadius(double r)
{
    if (!(r > 0.0)) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mRadius = r;
    mNegative = false;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbArc::setFileRadius(double r)
{
    if (!Is_File_Radius(r)) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mRadius = std::fabs(r);
    mNegative = r < 0.0;
    return Zcad::eOk;
}
// Both angle setters normalise with Normalize_Angle, as the constructor does.
Zcad::ErrorStatus ZcDbArc::setStartAngle(double a) { ZC_WRITE_OR_FAIL(); mStartAngle = platform::Normalize_Angle(a); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbArc::setEndAngle(double a) { ZC_WRITE_OR_FAIL(); mEndAngle = platform::Normalize_Angle(a); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbArc::setNormal(const ZcGeVector3d& n)
{
    if (n.isZeroLength()) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mNormal = n.normal();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbArc::setThickness(double t) { ZC_WRITE_OR_FAIL(); mThickness = t; return Zcad::eOk; }
double ZcDbArc::totalAngle() const
{
    // The sweep runs counterclockwise from start to end, and a difference that is not positive
    // wraps once: start 3π/2 and end π/2 give π, and equal angles give a full 2π.
    double sweep = mEndAngle - mStartAngle;
    if (sweep <= 0.0) sweep += kTwoPi;
    return sweep;
}
Zcad::ErrorStatus ZcDbArc::getStartParam(double& param) const
{
    param = mStartAngle;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbArc::getEndParam(double& param) const
{
    // The end parameter is the start plus the sweep, so it may pass 2π (start 3π/2 with a π sweep
    // ends at 5π/2), and the parameter keeps increasing along the arc.
    param = mStartAngle + totalAngle();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbArc::getPointAtParam(double param, ZcGePoint3d& point) const
{
    ZcGeVector3d x, y;
    platform::Plane_Axes(mNormal, x, y);
    point = mCenter + x * (mRadius * std::cos(param)) + y * (mRadius * std::sin(param));
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbArc::subTransformBy(const ZcGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!platform::Is_Uniform(xform, scale)) return Zcad::eNotApplicable;
    ZcGeVector3d n;
    bool mirrored = false;
    // Transformed_Plane gives the new unit normal and whether the map reverses orientation; it
    // fails when the plane collapses.
    if (!platform::Transformed_Plane(xform, mNormal, n, mirrored)) return Zcad::eDegenerateGeometry;
    ZcGePoint3d s, e;
    // The end points are taken before the centre, radius and normal change, because they are
    // derived from those fields.
    getStartPoint(s);
    getEndPoint(e);
    s.transformBy(xform);
    e.transformBy(xform);
    mCenter.transformBy(xform);
    mRadius *= scale;
    mNormal = n;
    ZcGeVector3d nx, ny;
    platform::Plane_Axes(mNormal, nx, ny);
    // The angles are recomputed from the moved end points in the axes of the new plane.
    double a0 = platform::Angle_In_Plane(s - mCenter, nx, ny);
    double a1 = platform::Angle_In_Plane(e - mCenter, nx, ny);
    // A reversing transform turns the arc clockwise about the new normal, so start and end swap to
    // keep the sweep counterclockwise.
    if (mirrored) std::swap(a0, a1);
    mStartAngle = a0;
    mEndAngle = a1;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbArc::subGetGeomExtents(ZcDbExtents& extents) const
{
    ZcGeVector3d x, y;
    platform::Plane_Axes(mNormal, x, y);
    // The extents sweep from the start angle through totalAngle, not to mEndAngle, so an arc that
    // crosses angle 0 is covered whole.
    platform::Add_Ellipse_Arc_Extents(extents, mCenter, x * mRadius, y * mRadius, mStartAngle,
                                      mStartAngle + totalAngle());
    return Zcad::eOk;
}
bool ZcDbArc::subWorldDraw(ZcGiWorldDraw* mode)
{
    ZcGeVector3d x, y;
    platform::Plane_Axes(mNormal, x, y);
    // The start direction is the unit vector at the start angle in the plane axes, and circularArc
    // sweeps totalAngle from it.
    ZcGeVector3d start = x * std::cos(mStartAngle) + y * std::sin(mStartAngle);
    mode->geometry().circularArc(mCenter, mRadius, mNormal, start, totalAngle());
    return true;
}
Zcad::ErrorStatus ZcDbArc::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    f->readPoint3d(&mCenter);
    f->readDouble(&mRadius);
    // As for a circle, the file's sign goes to mNegative and the radius is kept positive.
    mNegative = mRadius < 0.0;
    mRadius = std::fabs(mRadius);
    f->readDouble(&mStartAngle);
    f->readDouble(&mEndAngle);
    f->readVector3d(&mNormal);
    f->readDouble(&mThickness);
    return f->filerStatus();
}
Zcad::ErrorStatus ZcDbArc::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbCurve::dwgOutFields(f);
    f->writePoint3d(mCenter);
    f->writeDouble(fileRadius());
    f->writeDouble(mStartAngle);
    f->writeDouble(mEndAngle);
    f->writeVector3d(mNormal);
    f->writeDouble(mThickness);
    return f->filerStatus();
}

// Ellipse.

ZcDbEllipse::ZcDbEllipse(const ZcGePoint3d& center, const ZcGeVector3d& unitNormal, const ZcGeVector3d& majorAxis,
                         double radiusRatio, double startAngle, double endAngle)
{
    mCenter = center;
    // Only a zero normal is replaced, by the z axis; the axis, ratio and parameters are stored as
    // given, without the checks that set makes.
    mNormal = unitNormal.isZeroLength() ? ZcGeVector3d::kZAxis : unitNormal.normal();
    mMajorAxis = majorAxis;
    mRatio = radiusRatio;
    mStartParam = startAngle;
    mEndParam = endAngle;
}
Zcad::ErrorStatus ZcDbEllipse::set(const ZcGePoint3d& center, const ZcGeVector3d& unitNormal,
                                   const ZcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                                   double endAngle)
{
    // The major axis and normal must be non-zero and perpendicular within the tolerance, and the
    // ratio must lie in (0, 1], with 1e-12 allowed above 1 for rounding.
    if (majorAxis.isZeroLength() || unitNormal.isZeroLength() || !(radiusRatio > 0.0) || radiusRatio > 1.0 + 1e-12 ||
        !unitNormal.isPerpendicularTo(majorAxis, ZcGeTol(1e-10, 1e-9)))
        return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mCenter = center;
    mNormal = unitNormal.normal();
    mMajorAxis = majorAxis;
    mRatio = radiusRatio;
    mStartParam = startAngle;
    mEndParam = endAngle;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbEllipse::setCenter(const ZcGePoint3d& c) { ZC_WRITE_OR_FAIL(); mCenter = c; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbEllipse::setRadiusRatio(double r)
{
    if (!(r > 0.0) || r > 1.0 + 1e-12) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mRatio = r;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbEllipse::setStartParam(double p) { ZC_WRITE_OR_FAIL(); mStartParam = p; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbEllipse::setEndParam(double p) { ZC_WRITE_OR_FAIL(); mEndParam = p; return Zcad::eOk; }
// The major axis is turned a quarter turn about the normal and scaled by the ratio: major (4,0,0),
// normal z and ratio 0.5 give (0,2,0).
ZcGeVector3d ZcDbEllipse::minorAxis() const { return mNormal.crossProduct(mMajorAxis) * mRatio; }
bool ZcDbEllipse::isClosed() const
{
    double e = 0.0;
    getEndParam(e);
    // The ellipse counts as closed when the sweep from getEndParam is a full turn within 1e-9.
    return std::fabs(e - mStartParam - kTwoPi) < 1e-9;
}
Zcad::ErrorStatus ZcDbEllipse::getEndParam(double& param) const
{
    double sweep = mEndParam - mStartParam;
    // The sweep is cut to one turn with fmod, and a zero, tiny or negative sweep gains a turn:
    // start 0 and end 2π give a full 2π sweep, and start 1 and end 0.5 give 2π − 0.5.
    sweep = std::fmod(sweep, kTwoPi);
    if (sweep <= 1e-12) sweep += kTwoPi;
    param = mStartParam + sweep;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbEllipse::getPointAtParam(double param, ZcGePoint3d& point) const
{
    // Parameter 0 is the tip of the major axis and π/2 the tip of the minor axis.
    point = mCenter + mMajorAxis * std::cos(param) + minorAxis() * std::sin(param);
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbEllipse::subTransformBy(const ZcGeMatrix3d& xform)
{
    // Any affine map takes the ellipse to an ellipse: a = L major and b = L minor are conjugate
    // semi-diameters; its axes follow from them.
    ZcGeVector3d a = platform::Xform_Vector(xform, mMajorAxis);
    ZcGeVector3d b = platform::Xform_Vector(xform, minorAxis());
    // The cross product of the two images is zero when the map flattens the ellipse to a segment
    // or a point, and that case fails with eDegenerateGeometry.
    ZcGeVector3d n = a.crossProduct(b);
    if (n.isZeroLength()) return Zcad::eDegenerateGeometry;
    n = n.normal();
    double start = mStartParam, end = 0.0;
    getEndParam(end);
    // The end parameter and closedness are taken here, before any field changes, because both are
    // derived from the old parameters.
    bool closed = isClosed();
    ZcGeVector3d ln = platform::Xform_Vector(xform, mNormal);
    // The old normal is carried through the map too; a negative dot product with the new plane
    // normal means the map reverses orientation.
    if (n.dotProduct(ln) < 0.0) {
        // Mirrored: keep the normal on the side of the transformed normal, run the parameter backwards.
        b = -b;
        n = -n;
        // Replacing b by −b maps parameter t to −t, so the old range [start, end] becomes [−end,
        // −start], which still increases.
        double s = -end, e = -start;
        start = s;
        end = e;
    }
    // t0 is where |a cos t + b sin t| is extreme, from tan 2t = 2a·b / (|a|² − |b|²), and the
    // points at t0 and a quarter turn later are perpendicular. For a = (1,0,0) and b = (0,2,0),
    // atan2(0, −3) = π gives t0 = π/2, major (0,2,0) and minor (−1,0,0).
    double t0 = 0.5 * std::atan2(2.0 * a.dotProduct(b), a.lengthSqrd() - b.lengthSqrd());
    ZcGeVector3d major = a * std::cos(t0) + b * std::sin(t0);
    ZcGeVector3d minor = a * -std::sin(t0) + b * std::cos(t0);
    // atan2 can land on the minimum instead; then the other axis is the major one, and t0 moves a
    // quarter turn so that parameters stay measured from it.
    if (minor.length() > major.length()) {
        major = minor;
        t0 += kPi / 2.0;
    }
    // |a × b| equals |major|·|minor|, so dividing by |major|² gives |minor|/|major|: in the
    // example, 2/4 = 0.5.
    double ratio = major.length() > 0 ? (a.crossProduct(b).length() / major.lengthSqrd()) : 1.0;
    mCenter.transformBy(xform);
    mNormal = n;
    mMajorAxis = major;
    // The ratio is clamped to 1 so that rounding cannot push it above the range set accepts.
    mRatio = std::min(1.0, ratio);
    // A closed ellipse stays a full 0..2π turn. An open one has its parameters shifted back by t0,
    // because the new parameter 0 lies on the new major axis.
    if (closed) {
        mStartParam = 0.0;
        mEndParam = kTwoPi;
    } else {
        mStartParam = platform::Normalize_Angle(start - t0);
        mEndParam = platform::Normalize_Angle(end - t0);
    }
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbEllipse::subGetGeomExtents(ZcDbExtents& extents) const
{
    double end = 0.0;
    getEndParam(end);
    platform::Add_Ellipse_Arc_Extents(extents, mCenter, mMajorAxis, minorAxis(), mStartParam, end);
    return Zcad::eOk;
}
bool ZcDbEllipse::subWorldDraw(ZcGiWorldDraw* mode)
{
    double end = 0.0;
    getEndParam(end);
    // The ellipse is drawn as a polyline through the points Sample_Ellipse_Arc gives, asked for
    // 128, from the start to the getEndParam end; an empty result passes a null pointer with count
    // 0.
    ZcGePoint3dArray pts = platform::Sample_Ellipse_Arc(mCenter, mMajorAxis, minorAxis(), mStartParam, end, 128);
    mode->geometry().polyline(uint32_t(pts.length()), pts.isEmpty() ? nullptr : &pts[0]);
    return true;
}
Zcad::ErrorStatus ZcDbEllipse::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    f->readPoint3d(&mCenter);
    f->readVector3d(&mNormal);
    f->readVector3d(&mMajorAxis);
    f->readDouble(&mRatio);
    f->readDouble(&mStartParam);
    f->readDouble(&mEndParam);
    return f->filerStatus();
}
Zcad::ErrorStatus ZcDbEllipse::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbCurve::dwgOutFields(f);
    f->writePoint3d(mCenter);
    f->writeVector3d(mNormal);
    f->writeVector3d(mMajorAxis);
    f->writeDouble(mRatio);
    f->writeDouble(mStartParam);
    f->writeDouble(mEndParam);
    return f->filerStatus();
}
