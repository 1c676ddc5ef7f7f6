#include "db/geom_util.h"

#include <cmath>

#include "db/text_metrics.h"

namespace platform {

void Plane_Axes(const ZcGeVector3d& normal, ZcGeVector3d& x, ZcGeVector3d& y)
{
    ZcGeVector3d z = normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal.normal();
    x = z.perpVector().normal();
    y = z.crossProduct(x).normal();
}

double Angle_In_Plane(const ZcGeVector3d& v, const ZcGeVector3d& x, const ZcGeVector3d& y)
{
    return Normalize_Angle(std::atan2(v.dotProduct(y), v.dotProduct(x)));
}

double Normalize_Angle(double a)
{
    double r = std::fmod(a, kTwoPi);
    if (r < 0.0) r += kTwoPi;
    if (r >= kTwoPi) r = 0.0;
    return r;
}

ZcGeVector3d Xform_Vector(const ZcGeMatrix3d& m, const ZcGeVector3d& v)
{
    return ZcGeVector3d(m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
                        m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
                        m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z);
}

bool Is_Uniform(const ZcGeMatrix3d& m, double& scale)
{
    ZcGeVector3d c[3];
    for (int j = 0; j < 3; ++j) c[j] = ZcGeVector3d(m.entry[0][j], m.entry[1][j], m.entry[2][j]);
    double l0 = c[0].length(), l1 = c[1].length(), l2 = c[2].length();
    scale = l0;
    if (l0 <= 0.0) return false;
    const double tol = 1e-9 * l0;
    if (std::fabs(l0 - l1) > tol || std::fabs(l0 - l2) > tol) return false;
    double tolDot = 1e-9 * l0 * l0;
    return std::fabs(c[0].dotProduct(c[1])) <= tolDot && std::fabs(c[0].dotProduct(c[2])) <= tolDot &&
           std::fabs(c[1].dotProduct(c[2])) <= tolDot;
}

bool Transformed_Plane(const ZcGeMatrix3d& xform, const ZcGeVector3d& normal, ZcGeVector3d& newNormal, bool& mirrored)
{
    ZcGeVector3d x, y;
    Plane_Axes(normal, x, y);
    ZcGeVector3d n = Xform_Vector(xform, normal);
    if (n.isZeroLength()) return false;
    newNormal = n.normal();
    mirrored = Xform_Vector(xform, x).crossProduct(Xform_Vector(xform, y)).dotProduct(newNormal) < 0.0;
    return true;
}

void Add_Ellipse_Arc_Extents(ZcDbExtents& ext, const ZcGePoint3d& c, const ZcGeVector3d& u, const ZcGeVector3d& v,
                             double start, double end)
{
    auto at = [&](double t) { return c + u * std::cos(t) + v * std::sin(t); };
    ext.addPoint(at(start));
    ext.addPoint(at(end));
    for (int axis = 0; axis < 3; ++axis) {
        double a = u[unsigned(axis)], b = v[unsigned(axis)];
        if (std::fabs(a) < 1e-300 && std::fabs(b) < 1e-300) continue;
        double t0 = std::atan2(b, a);
        for (int k = 0; k < 2; ++k) {
            double t = t0 + k * kPi;
            // Bring t into [start, start + 2 pi).
            double shift = std::floor((t - start) / kTwoPi);
            t -= shift * kTwoPi;
            if (t >= start && t <= end) ext.addPoint(at(t));
        }
    }
}

namespace {

// The arc of a bulged segment in the chord's terms, free of cancellation however large or
// small the bulge: the chord's angle and length, the signed sweep and the radius.
struct Bulge_Arc {
    double chord_angle, chord, sweep, radius;
};

// The largest radius an arc is given: a bulge beyond it draws the same on any page.
constexpr double kMostRadius = 1e306;

bool Arc_Of_Bulge(const ZcGePoint2d& p0, const ZcGePoint2d& p1, double bulge, Bulge_Arc& arc)
{
    const ZcGeVector2d chord = p1 - p0;
    arc.chord = chord.length();
    if (!(std::fabs(bulge) >= 1e-12) || !(arc.chord >= 1e-12) || !std::isfinite(arc.chord)) return false;
    // r = c (|b| + 1 / |b|) / 4, kept finite.
    const double magnitude = std::min(std::fabs(bulge), 4.0 * kMostRadius / arc.chord);
    arc.radius = arc.chord / 4.0 * (magnitude + 1.0 / magnitude);
    arc.sweep = std::copysign(4.0 * std::atan(magnitude), bulge);
    arc.chord_angle = std::atan2(chord.y, chord.x);
    return true;
}

}  // namespace

bool Bulge_To_Arc(const ZcGePoint2d& p0, const ZcGePoint2d& p1, double bulge, ZcGePoint2d& center, double& radius,
                  double& startAngle, double& endAngle)
{
    Bulge_Arc arc;
    if (!Arc_Of_Bulge(p0, p1, bulge, arc)) return false;
    radius = arc.radius;
    // From the chord's midpoint along its left normal by c (1 / b - b) / 4: positive while the
    // arc is less than half a circle, the centre then on the side away from the arc.
    const double b = std::copysign(std::min(std::fabs(bulge), 4.0 * kMostRadius / arc.chord), bulge);
    const double h = arc.chord / 4.0 * (1.0 / b - b);
    const ZcGeVector2d left(-std::sin(arc.chord_angle), std::cos(arc.chord_angle));
    center.set(p0.x + (p1.x - p0.x) / 2.0 + left.x * h, p0.y + (p1.y - p0.y) / 2.0 + left.y * h);
    // Seen from the centre, p0 lies a quarter turn and half the sweep back from the chord.
    const double at_p0 = arc.chord_angle - std::copysign(kPi / 2.0, b) - arc.sweep / 2.0;
    const double at_p1 = at_p0 + arc.sweep;
    startAngle = Normalize_Angle(b > 0 ? at_p0 : at_p1);
    endAngle = Normalize_Angle(b > 0 ? at_p1 : at_p0);
    return true;
}

bool Is_Huge_Bulge_Arc(const ZcGePoint2d& p0, const ZcGePoint2d& p1, double bulge)
{
    Bulge_Arc arc;
    return Arc_Of_Bulge(p0, p1, bulge, arc) && arc.radius > kHugeArcRadiusPerChord * arc.chord;
}

namespace {

// The arc's point a turn t (at most half the sweep, unsigned) from p0, or back from p1,
// measured from that end: the chord from the end to the point is 2 r sin(t / 2) long, at the
// chord's angle -+ sweep / 2 +- t / 2 (the chords' angles follow the tangent's, half as fast).
ZcGePoint2d Point_Of_Arc(const Bulge_Arc& arc, const ZcGePoint2d& p0, const ZcGePoint2d& p1, double t, bool from_p1)
{
    const double sign = arc.sweep < 0 ? -1.0 : 1.0;
    const double length = 2.0 * arc.radius * std::sin(t / 2.0);
    if (!from_p1) {
        const double angle = arc.chord_angle - arc.sweep / 2.0 + sign * t / 2.0;
        return p0 + ZcGeVector2d(length * std::cos(angle), length * std::sin(angle));
    }
    const double angle = arc.chord_angle + arc.sweep / 2.0 - sign * t / 2.0;
    return p1 - ZcGeVector2d(length * std::cos(angle), length * std::sin(angle));
}

}  // namespace

ZcGePoint2d Bulge_Arc_Point(const ZcGePoint2d& p0, const ZcGePoint2d& p1, double bulge, double fraction)
{
    Bulge_Arc arc;
    if (!Arc_Of_Bulge(p0, p1, bulge, arc)) return p0 + (p1 - p0) * fraction;
    const double whole = std::fabs(arc.sweep);
    if (fraction <= 0.5) return Point_Of_Arc(arc, p0, p1, whole * fraction, false);
    return Point_Of_Arc(arc, p0, p1, whole * (1.0 - std::min(fraction, 1.0)), true);
}

void Bulge_Arc_Points(const ZcGePoint2d& p0, const ZcGePoint2d& p1, double bulge, std::vector<ZcGePoint2d>& points)
{
    points.clear();
    Bulge_Arc arc;
    if (!Arc_Of_Bulge(p0, p1, bulge, arc)) {
        points = {p0, p1};
        return;
    }
    // Turns from an end: growing by half again from a 64th of the chord up to a 64th of a
    // turn, then by 64ths of a turn, to half the sweep.
    const double half = std::fabs(arc.sweep) / 2.0;
    std::vector<double> turns;
    for (double t = std::min(half, arc.chord / 64.0 / arc.radius); t < half;
         t = t < kPi / 64.0 ? t * 1.5 : t + kPi / 64.0)
        turns.push_back(t);
    points.push_back(p0);
    for (double t : turns) points.push_back(Point_Of_Arc(arc, p0, p1, t, false));
    points.push_back(Point_Of_Arc(arc, p0, p1, half, false));
    for (auto t = turns.rbegin(); t != turns.rend(); ++t) points.push_back(Point_Of_Arc(arc, p0, p1, *t, true));
    points.push_back(p1);
}

void Text_Line_Corners(const ZcGePoint3d& origin, const ZcGeVector3d& dir, const ZcGeVector3d& up, double height,
                       double widthFactor, double oblique, const std::wstring& text, ZcGePoint3d corners[4])
{
    Text_Line_Box box = Measure_Text_Line(text, height, widthFactor);
    double shear = std::tan(oblique);
    double ys[2] = {box.bottom, box.top};
    double xs[2] = {0.0, box.width};
    int k = 0;
    for (double y : ys)
        for (double x : xs) corners[k++] = origin + dir * (x + y * shear) + up * y;
}

void Add_Text_Line_Extents(ZcDbExtents& ext, const ZcGePoint3d& origin, const ZcGeVector3d& dir,
                           const ZcGeVector3d& up, double height, double widthFactor, double oblique,
                           const std::wstring& text)
{
    ZcGePoint3d corners[4];
    Text_Line_Corners(origin, dir, up, height, widthFactor, oblique, text, corners);
    for (const ZcGePoint3d& p : corners) ext.addPoint(p);
}

ZcGePoint3dArray Sample_Ellipse_Arc(const ZcGePoint3d& c, const ZcGeVector3d& u, const ZcGeVector3d& v, double start,
                                    double end, int count)
{
    ZcGePoint3dArray pts;
    if (count < 1) count = 1;
    for (int i = 0; i <= count; ++i) {
        double t = start + (end - start) * i / count;
        pts.append(c + u * std::cos(t) + v * std::sin(t));
    }
    return pts;
}

}  // namespace platform
