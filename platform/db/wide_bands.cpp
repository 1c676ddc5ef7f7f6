#include "db/wide_bands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "db/geom_util.h"

namespace platform {

namespace {

// A mitre reaching further than this many half widths from its vertex is cut there.
constexpr double kMitreLimit = 10.0;
constexpr size_t kNone = std::numeric_limits<size_t>::max();

using Outline = std::vector<ZcGePoint2d>;

// The band of one wide segment: its edges left and right of the way it runs (offsets of half
// the width, the width changing linearly from start to end), each from start to end.
struct Wide_Band {
    Outline left, right;
    ZcGeVector2d leftDirection, rightDirection;  // of a straight band's edges (tapered ones lean)
    ZcGePoint2d end;                             // the centre line's end
    ZcGeVector2d startTangent, endTangent;       // the way the centre line runs at its ends
    double startHalf = 0.0, endHalf = 0.0;
    bool arc = false;
};

double Cross(const ZcGeVector2d& u, const ZcGeVector2d& v) { return u.x * v.y - u.y * v.x; }

bool Band_Of(const Wide_Vertex& a, const ZcGePoint2d& b, Wide_Band& band)
{
    band.startHalf = a.startWidth / 2.0;
    band.endHalf = a.endWidth / 2.0;
    band.end = b;
    ZcGePoint2d c;
    double r = 0, s = 0, e = 0;
    if (a.bulge != 0.0 && Bulge_To_Arc(a.point, b, a.bulge, c, r, s, e)) {
        band.arc = true;
        const double sweep = 4.0 * std::atan(a.bulge);
        const double a0 = std::atan2(a.point.y - c.y, a.point.x - c.x);
        // Left of the way a counter-clockwise arc runs is towards its centre.
        const double turn = sweep > 0.0 ? 1.0 : -1.0;
        const int n = 32;
        for (int k = 0; k <= n; ++k) {
            const double f = double(k) / n, angle = a0 + sweep * f;
            const double half = band.startHalf + (band.endHalf - band.startHalf) * f;
            const ZcGeVector2d out(std::cos(angle), std::sin(angle));
            band.left.push_back(c + out * (r - turn * half));
            band.right.push_back(c + out * (r + turn * half));
        }
        band.startTangent = ZcGeVector2d(-std::sin(a0), std::cos(a0)) * turn;
        band.endTangent = ZcGeVector2d(-std::sin(a0 + sweep), std::cos(a0 + sweep)) * turn;
        return true;
    }
    ZcGeVector2d d = b - a.point;
    const double length = d.length();
    if (!(length > 0.0)) return false;
    d /= length;
    const ZcGeVector2d n(-d.y, d.x);
    band.left = {a.point + n * band.startHalf, b + n * band.endHalf};
    band.right = {a.point - n * band.startHalf, b - n * band.endHalf};
    band.leftDirection = (band.left[1] - band.left[0]).normal();
    band.rightDirection = (band.right[1] - band.right[0]).normal();
    band.startTangent = band.endTangent = d;
    return true;
}

// The way an edge runs at the band's end (its start when !atEnd): a straight edge as it is,
// an arc's along the arc's tangent.
ZcGeVector2d Edge_Direction(const Wide_Band& band, bool leftEdge, bool atEnd)
{
    if (band.arc) return atEnd ? band.endTangent : band.startTangent;
    return leftEdge ? band.leftDirection : band.rightDirection;
}

bool Chords_Cross(const ZcGePoint2d& p0, const ZcGePoint2d& p1, const ZcGePoint2d& q0, const ZcGePoint2d& q1,
                  ZcGePoint2d& at)
{
    const ZcGeVector2d d = p1 - p0, e = q1 - q0;
    const double den = Cross(d, e);
    if (std::fabs(den) <= 1e-12 * d.length() * e.length()) return false;
    const double t = Cross(q0 - p0, e) / den, u = Cross(q0 - p0, d) / den;
    if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0) return false;
    at = p0 + d * t;
    return true;
}

// The inner edges of a corner end where they cross, the crossing nearest the corner; false
// when they do not cross (a segment shorter than the corner is deep).
bool Cut_Where_Edges_Cross(Outline& ending, Outline& starting)
{
    const size_t m = ending.size(), k = starting.size();
    size_t bestA = kNone, bestB = kNone, bestCost = kNone;
    ZcGePoint2d best;
    for (size_t a = m - 1; a-- > 0;) {
        for (size_t b = 0; b + 1 < k; ++b) {
            const size_t cost = (m - 2 - a) + b;
            if (cost >= bestCost) break;
            ZcGePoint2d at;
            if (Chords_Cross(ending[a], ending[a + 1], starting[b], starting[b + 1], at))
                bestA = a, bestB = b, bestCost = cost, best = at;
        }
    }
    if (bestA == kNone) return false;
    ending.resize(bestA + 1);
    ending.push_back(best);
    starting.erase(starting.begin(), starting.begin() + std::ptrdiff_t(bestB + 1));
    starting.insert(starting.begin(), best);
    return true;
}

// The outer edges of a corner meet where their lines cross; past the mitre limit both are cut
// square to the corner's bisector at the limit (left as they end when the lines meet behind).
void Mitre(const Wide_Band& from, Outline& ending, const ZcGeVector2d& dFrom, const Wide_Band& to, Outline& starting,
           const ZcGeVector2d& dTo)
{
    const ZcGePoint2d e = ending.back(), s = starting.front();
    const double cross = Cross(dFrom, dTo);
    if (std::fabs(cross) < 1e-12) return;
    const double t = Cross(s - e, dTo) / cross, u = Cross(s - e, dFrom) / cross;
    if (t < 0.0 || u > 0.0) return;
    const ZcGePoint2d m = e + dFrom * t;
    const ZcGeVector2d reach = m - from.end;
    const double limit = kMitreLimit * std::max(from.endHalf, to.startHalf);
    if (reach.length() <= limit) {
        ending.push_back(m);
        starting.insert(starting.begin(), m);
        return;
    }
    const ZcGeVector2d bisector = reach.normal();
    const double along = dFrom.dotProduct(bisector), back = dTo.dotProduct(bisector);
    if (!(along > 0.0) || !(back < 0.0)) return;
    const ZcGePoint2d cutFrom = e + dFrom * ((limit - (e - from.end).dotProduct(bisector)) / along);
    const ZcGePoint2d cutTo = s + dTo * ((limit - (s - from.end).dotProduct(bisector)) / back);
    ending.push_back(cutFrom);
    ending.push_back(cutTo);
    starting.insert(starting.begin(), cutTo);
}

// Joins two bands at their shared vertex; false when they stay apart (no width there, a
// reversal, or inner edges that do not cross).
bool Join(Wide_Band& from, Wide_Band& to)
{
    if (!(from.endHalf > 0.0) || !(to.startHalf > 0.0)) return false;
    const double turn = Cross(from.endTangent, to.startTangent);
    if (std::fabs(turn) < 1e-9) return from.endTangent.dotProduct(to.startTangent) > 0.0;  // straight on
    const bool leftOuter = turn < 0.0;
    Outline& outerFrom = leftOuter ? from.left : from.right;
    Outline& outerTo = leftOuter ? to.left : to.right;
    Mitre(from, outerFrom, Edge_Direction(from, leftOuter, true), to, outerTo, Edge_Direction(to, leftOuter, false));
    return Cut_Where_Edges_Cross(leftOuter ? from.right : from.left, leftOuter ? to.right : to.left);
}

Outline Band_Outline(const Wide_Band& band)
{
    Outline outline = band.left;
    outline.insert(outline.end(), band.right.rbegin(), band.right.rend());
    return outline;
}

// Whether two chords cross inside both (a touch at an end does not count).
bool Cross_Inside(const ZcGePoint2d& p0, const ZcGePoint2d& p1, const ZcGePoint2d& q0, const ZcGePoint2d& q1)
{
    const ZcGeVector2d d = p1 - p0, e = q1 - q0;
    const double den = Cross(d, e);
    if (std::fabs(den) <= 1e-12 * d.length() * e.length()) return false;
    const double t = Cross(q0 - p0, e) / den, u = Cross(q0 - p0, d) / den;
    constexpr double kEnd = 1e-9;
    return t > kEnd && t < 1.0 - kEnd && u > kEnd && u < 1.0 - kEnd;
}

// Whether no two edges of the ring cross: filled even-odd, a ring that crosses itself (a band
// crossing another, a corner deeper than a segment is long) leaves the overlap empty. A ring
// whose edges share their stretch of x too often to check in time counts as crossing.
bool Is_Simple(const Outline& ring)
{
    Outline points;
    for (const ZcGePoint2d& p : ring)
        if (points.empty() || !p.isEqualTo(points.back())) points.push_back(p);
    while (points.size() > 1 && points.back().isEqualTo(points.front())) points.pop_back();
    const size_t n = points.size();
    if (n < 4) return true;
    struct Edge {
        double x0, x1, y0, y1;
        size_t at;
    };
    std::vector<Edge> edges;
    for (size_t i = 0; i < n; ++i) {
        const ZcGePoint2d &a = points[i], &b = points[(i + 1) % n];
        edges.push_back({std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y), i});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.x0 < b.x0; });
    size_t budget = 64 * n + 100000;
    for (size_t k = 0; k < n; ++k) {
        const Edge& a = edges[k];
        for (size_t m = k + 1; m < n && edges[m].x0 <= a.x1; ++m) {
            if (--budget == 0) return false;
            const Edge& b = edges[m];
            const size_t apart = a.at > b.at ? a.at - b.at : b.at - a.at;
            if (apart == 1 || apart == n - 1 || b.y0 > a.y1 || a.y0 > b.y1) continue;
            if (Cross_Inside(points[a.at], points[(a.at + 1) % n], points[b.at], points[(b.at + 1) % n])) return false;
        }
    }
    return true;
}

// The outline of a run of joined bands: left edges on, right edges back; a closed run as its
// two loops bridged at its first vertex.
Outline Run_Outline(const std::vector<Wide_Band>& bands, const std::vector<size_t>& run, bool cyclic)
{
    Outline outline;
    for (size_t i : run) outline.insert(outline.end(), bands[i].left.begin(), bands[i].left.end());
    if (cyclic) outline.push_back(outline.front());
    const size_t bridge = outline.size();
    for (auto it = run.rbegin(); it != run.rend(); ++it)
        outline.insert(outline.end(), bands[*it].right.rbegin(), bands[*it].right.rend());
    if (cyclic) outline.push_back(outline[bridge]);
    return outline;
}

}  // namespace

std::vector<Outline> Wide_Band_Outlines(const std::vector<Wide_Vertex>& all, bool closed)
{
    // Segments of no length (a vertex repeated, a closed polyline's first vertex repeated at its
    // end) are left out: the bands on either side join.
    std::vector<Wide_Vertex> vertices;
    for (size_t i = 0; i < all.size(); ++i) {
        const bool segment = i + 1 < all.size() || closed;
        if (!segment || !all[i].point.isEqualTo(all[(i + 1) % all.size()].point)) vertices.push_back(all[i]);
    }
    const size_t n = vertices.size();
    const size_t segments = n < 2 ? 0 : closed ? n : n - 1;
    std::vector<Wide_Band> bands(segments);
    std::vector<bool> wide(segments, false), joined(segments, false);
    for (size_t i = 0; i < segments; ++i) {
        const Wide_Vertex& a = vertices[i];
        if (a.startWidth > 0.0 || a.endWidth > 0.0) wide[i] = Band_Of(a, vertices[(i + 1) % n].point, bands[i]);
    }
    const std::vector<Wide_Band> apart = bands;
    for (size_t i = 0; i < segments; ++i) {
        const size_t next = i + 1 < segments ? i + 1 : (closed && segments > 1 ? 0 : kNone);
        if (next != kNone && wide[i] && wide[next]) joined[i] = Join(bands[i], bands[next]);
    }

    std::vector<Outline> outlines;
    // A run that would cross itself is filled band by band (a band its joins twist as it was).
    auto flush = [&](std::vector<size_t>& run, bool cyclic) {
        Outline outline = Run_Outline(bands, run, cyclic);
        if (Is_Simple(outline)) {
            outlines.push_back(std::move(outline));
        } else {
            for (size_t i : run) {
                outline = Band_Outline(bands[i]);
                outlines.push_back(Is_Simple(outline) ? outline : Band_Outline(apart[i]));
            }
        }
        run.clear();
    };
    // Runs start after a corner that does not join; a closed polyline joined all round is one.
    size_t start = kNone;
    for (size_t i = 0; i < segments && start == kNone; ++i) {
        const size_t previous = i > 0 ? i - 1 : (closed ? segments - 1 : kNone);
        if (wide[i] && (previous == kNone || !joined[previous])) start = i;
    }
    std::vector<size_t> run;
    if (start == kNone) {
        for (size_t i = 0; i < segments; ++i)
            if (wide[i]) run.push_back(i);
        if (!run.empty()) flush(run, true);
        return outlines;
    }
    for (size_t k = 0; k < segments; ++k) {
        const size_t i = (start + k) % segments;
        if (!wide[i]) {
            if (!run.empty()) flush(run, false);
            continue;
        }
        run.push_back(i);
        if (!joined[i]) flush(run, false);
    }
    if (!run.empty()) flush(run, false);
    return outlines;
}

}  // namespace platform
