// Bulged segments as arcs: centre, radius and angles from the chord, and points measured from
// the nearer end, sound from bulges of 1e-12 to 1e300 and beyond.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "db/dbents.h"
#include "db/geom_util.h"

namespace {


// The chord from (100, 100) to (300, 100): 200 long, its left normal up.
const ZcGePoint2d Chord_Start(100, 100), Chord_End(300, 100);

// Radius c (|b| + 1 / |b|) / 4 and the centre's height over the chord c (1 / b - b) / 4,
// worked out by hand for c = 200.
TEST(BulgeArc, CentreRadiusAndAnglesFromTheChord)
{
    struct Case {
        double bulge;
        double radius, centre_y;
        double start, end;  // counter-clockwise, in [0, 2 pi)
    } cases[] = {
        {1e300, 5e301, 100 - 5e301, platform::kPi / 2, platform::kPi / 2},
        {-1e300, 5e301, 100 + 5e301, 3 * platform::kPi / 2, 3 * platform::kPi / 2},
        {1e16, 5e17, 100 - 5e17, platform::kPi / 2, platform::kPi / 2},
        {1, 100, 100, platform::kPi, 0},
        {-1, 100, 100, 0, platform::kPi},
        {0.5, 125, 175, 3 * platform::kPi / 2 - std::atan(4.0 / 3.0), 3 * platform::kPi / 2 + std::atan(4.0 / 3.0)},
        {1e-12, 5e13, 100 + 5e13, 3 * platform::kPi / 2 - 2e-12, 3 * platform::kPi / 2 + 2e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bulge);
        ZcGePoint2d centre;
        double radius = 0, start = 0, end = 0;
        ASSERT_TRUE(platform::Bulge_To_Arc(Chord_Start, Chord_End, c.bulge, centre, radius, start, end));
        EXPECT_NEAR(centre.x, 200, 1e-9);
        EXPECT_NEAR(centre.y, c.centre_y, 1e-12 * std::fabs(c.centre_y));
        EXPECT_NEAR(radius, c.radius, 1e-12 * c.radius);
        EXPECT_NEAR(start, c.start, 1e-12);
        EXPECT_NEAR(end, c.end, 1e-12);
    }
}

// Bulges whose radius would not be a finite double give the arc of radius 1e306; a bulge that
// is not a number, or one under 1e-12, no arc.
TEST(BulgeArc, BulgesBeyondAnyRadiusGiveAFiniteArc)
{
    const ZcGePoint2d far(1e10, 100);
    for (double bulge : {1e308, -1e308, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bulge);
        ZcGePoint2d centre;
        double radius = 0, start = 0, end = 0;
        ASSERT_TRUE(platform::Bulge_To_Arc(Chord_Start, far, bulge, centre, radius, start, end));
        EXPECT_DOUBLE_EQ(radius, 1e306);
        EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(start) && std::isfinite(end));
        std::vector<ZcGePoint2d> points;
        platform::Bulge_Arc_Points(Chord_Start, far, bulge, points);
        for (const ZcGePoint2d& p : points) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    ZcGePoint2d centre;
    double radius = 0, start = 0, end = 0;
    EXPECT_FALSE(platform::Bulge_To_Arc(Chord_Start, Chord_End, std::nan(""), centre, radius, start, end));
    EXPECT_FALSE(platform::Bulge_To_Arc(Chord_Start, Chord_End, 1e-13, centre, radius, start, end));
}

// The points of the arc near its ends keep the ends' precision: a nearly whole circle of a huge
// radius shows near the chord as the chord's line outside the chord, nothing between its ends.
TEST(BulgeArc, PointsNearTheEndsKeepTheirPlace)
{
    struct Case {
        double bulge;
        bool nearly_whole;  // else: the arc of a semicircle or less, below or above the chord
    } cases[] = {{1e300, true}, {-1e300, true}, {1e16, true}, {1, false}, {-1, false}, {1e-12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bulge);
        std::vector<ZcGePoint2d> points;
        platform::Bulge_Arc_Points(Chord_Start, Chord_End, c.bulge, points);
        ASSERT_GE(points.size(), 3u);
        ASSERT_LT(points.size(), 5000u);
        EXPECT_EQ(points.front(), Chord_Start);
        EXPECT_EQ(points.back(), Chord_End);
        bool left_of_p0 = false, right_of_p1 = false;
        for (const ZcGePoint2d& p : points) {
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            if (c.nearly_whole) {
                if (std::fabs(p.x) > 1e4 || std::fabs(p.y) > 1e4) continue;
                EXPECT_NEAR(p.y, 100, 1e-9) << p.x;
                EXPECT_FALSE(p.x > 100 && p.x < 300) << p.x;
                left_of_p0 |= p.x < -1000, right_of_p1 |= p.x > 1000;
            } else if (std::fabs(c.bulge) == 1) {
                EXPECT_NEAR(std::hypot(p.x - 200, p.y - 100), 100, 1e-9);
                EXPECT_LE(p.y * c.bulge, 100 * c.bulge + 1e-9);  // a positive bulge runs below
            } else {
                EXPECT_NEAR(p.y, 100, 1e-9);
                EXPECT_TRUE(p.x >= 100 && p.x <= 300) << p.x;
            }
        }
        if (c.nearly_whole) {
            EXPECT_TRUE(left_of_p0);
            EXPECT_TRUE(right_of_p1);
        }
    }
}

// A polyline's points along a segment of bulge 1e300: near the ends on the chord's line, its
// middle half a circle away, its length the circle's.
TEST(BulgeArc, PolylinePointsAndLengthOfAHugeBulge)
{
    ZcDbPolyline polyline;
    polyline.addVertexAt(0, Chord_Start, 1e300);
    polyline.addVertexAt(1, Chord_End);
    ZcGePoint3d p;
    ASSERT_EQ(polyline.getPointAtParam(1e-300, p), Zcad::eOk);
    EXPECT_NEAR(p.y, 100, 1e-9);
    EXPECT_LT(p.x, 100);
    ASSERT_EQ(polyline.getPointAtParam(1, p), Zcad::eOk);
    EXPECT_EQ(p, ZcGePoint3d(300, 100, 0));
    ASSERT_EQ(polyline.getPointAtParam(0.5, p), Zcad::eOk);
    EXPECT_NEAR(p.x, 200, 1e286);
    EXPECT_NEAR(p.y, 100 - 1e302, 1e288);
    EXPECT_NEAR(polyline.length(), 2 * platform::kPi * 5e301, 1e290);
}

}  // namespace
