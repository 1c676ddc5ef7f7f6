// A spline turned into a polyline with the host SDK's parameters (precision, arc-segment flag,
// posting flag), and the precision that keeps the polyline within a number of segments.
#include <gtest/gtest.h>

#include <memory>

#include "db/dbpl.h"
#include "db/dbspline.h"

namespace {

// The stand-in's conversion once took a segment cap where the SDK takes the arc-segment flag.
template <class Spline>
constexpr bool Takes_A_Segment_Cap = requires(const Spline& spline, ZcDbCurve*& curve) {
    spline.toPolyline(curve, 20, 10000);
};
template <class Spline>
constexpr bool Takes_The_Sdk_Flags = requires(const Spline& spline, ZcDbCurve*& curve) {
    spline.toPolyline(curve, 20, false, false);
};
static_assert(!Takes_A_Segment_Cap<ZcDbSpline>);
static_assert(Takes_The_Sdk_Flags<ZcDbSpline>);

// A planar spline through seven fit points.
ZcDbSpline Wave()
{
    ZcGePoint3dArray fit;
    for (int i = 0; i < 7; ++i)
        fit.append(ZcGePoint3d(10.0 * i, i % 2 == 0 ? 0.0 : 5.0, 2.0));
    return ZcDbSpline(fit);
}

// The vertices of the polyline the spline makes at that precision; 0 when it makes none.
unsigned Vertices_At(const ZcDbSpline& spline, int precision)
{
    ZcDbCurve* curve = nullptr;
    if (spline.toPolyline(curve, precision) != Zcad::eOk)
        return 0;
    std::unique_ptr<ZcDbCurve> owned(curve);
    const auto* polyline = ZcDbPolyline::cast(curve);
    return polyline != nullptr ? polyline->numVerts() : 0;
}

TEST(Spline_Polyline, The_Precision_Divides_Every_Span_And_The_Cap_Lowers_It)
{
    const ZcDbSpline wave = Wave();
    const unsigned spans = Vertices_At(wave, 1) - 1;
    ASSERT_GE(spans, 2u);
    EXPECT_EQ(Vertices_At(wave, 20), 20 * spans + 1);
    EXPECT_EQ(Vertices_At(wave, 0), spans + 1) << "a precision below 1 divides nothing";

    struct Case {
        int precision;
        int max_segments;
        int within;
    } cases[] = {
        {20, 10000, 20},
        {20, int(20 * spans), 20},
        {20, int(5 * spans) + 1, 5},
        {20, int(spans) - 1, 1},
        {0, 10000, 1},
    };
    for (const Case& c : cases) {
        const int within = wave.polylinePrecisionWithin(c.precision, c.max_segments);
        EXPECT_EQ(within, c.within) << c.precision << " within " << c.max_segments;
        EXPECT_LE(Vertices_At(wave, within) - 1, std::max<unsigned>(c.max_segments, spans));
    }
}

TEST(Spline_Polyline, Arc_Segments_And_Posting_Are_Refused_And_The_Polyline_Keeps_The_Elevation)
{
    const ZcDbSpline wave = Wave();
    for (const auto& [arcs, post] : {std::pair{true, false}, std::pair{false, true}}) {
        ZcDbCurve* curve = nullptr;
        EXPECT_EQ(wave.toPolyline(curve, 10, arcs, post), Zcad::eNotImplemented);
        EXPECT_EQ(curve, nullptr) << "nothing is made";
    }
    ZcDbCurve* curve = nullptr;
    ASSERT_EQ(wave.toPolyline(curve, 10, false, false), Zcad::eOk);
    std::unique_ptr<ZcDbCurve> owned(curve);
    const auto* polyline = ZcDbPolyline::cast(curve);
    ASSERT_NE(polyline, nullptr);
    EXPECT_DOUBLE_EQ(polyline->elevation(), 2.0);
}

}  // namespace
