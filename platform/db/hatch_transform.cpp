#include "db/hatch_transform.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "db/geom_util.h"
#include "db/raw_groups.h"

namespace platform {

namespace {

constexpr double kRadiansPerDegree = kPi / 180.0;

class Hatch_Groups_Mover {
public:
    Hatch_Groups_Mover(const ZcDbPackedRawGroups& raw, const Plane_Similarity& map) : mMap(map)
    {
        for (const ZcDbPackedRawGroups::Group g : raw) mGroups.push_back({g.code, std::string(g.value)});
    }

    ZcDbPackedRawGroups moved()
    {
        for (mAt = 0; mAt < mGroups.size(); ++mAt) {
            switch (mPart) {
            case Part::Head: head(); break;
            case Part::Paths: path(); break;
            case Part::Pattern: pattern(); break;
            case Part::Seeds: seeds(); break;
            }
        }
        ZcDbPackedRawGroups out;
        for (const ZcDbRawGroup& g : mGroups) out.push_back(g.code, g.value);
        return out;
    }

private:
    enum class Part { Head, Paths, Pattern, Seeds };

    int16_t code() const { return mGroups[mAt].code; }
    double real(size_t i) const { return std::atof(mGroups[i].value.c_str()); }
    void setReal(size_t i, double v) { mGroups[i].value = Raw_Real(v); }
    bool codeAt(size_t i, int16_t c) const { return i < mGroups.size() && mGroups[i].code == c; }
    static double Angle_Degrees(double radians) { return Normalize_Angle(radians) / kRadiansPerDegree; }

    // A point (x here, y in the next group, yOffset codes on) or a vector.
    void movePair(bool isPoint, int yOffset = 10)
    {
        if (!codeAt(mAt + 1, int16_t(code() + yOffset))) return;
        const ZcGeVector2d v(real(mAt), real(mAt + 1));
        const ZcGeVector2d m = isPoint ? mMap.point(ZcGePoint2d::kOrigin + v) - ZcGePoint2d::kOrigin : mMap.vector(v);
        setReal(mAt, m.x);
        setReal(mAt + 1, m.y);
        ++mAt;
    }

    void head()
    {
        switch (code()) {
        case 30: setReal(mAt, mMap.elevation); break;
        case 210: setReal(mAt, mMap.normal.x); break;
        case 220: setReal(mAt, mMap.normal.y); break;
        case 230: setReal(mAt, mMap.normal.z); break;
        case 91: mPart = Part::Paths; break;
        default: break;
        }
    }

    void path()
    {
        switch (code()) {
        case 92:
            mPolyline = (std::atoi(mGroups[mAt].value.c_str()) & 2) != 0;
            mEdge = 0;
            break;
        case 72:
            if (!mPolyline) mEdge = std::atoi(mGroups[mAt].value.c_str());
            break;
        case 10: movePair(true); break;
        case 11: movePair(mEdge != 3); break;  // an ellipse's major axis is a vector
        case 12:
        case 13: movePair(false); break;       // a spline's end tangents
        case 40:
            if (mEdge == 2) setReal(mAt, real(mAt) * mMap.scale);
            break;
        case 42:
            if (mPolyline && mMap.mirrored) setReal(mAt, -real(mAt));
            break;
        case 50:
            if (mEdge == 2 || mEdge == 3) arcAngles();
            break;
        case 75: mPart = Part::Pattern; break;
        default: break;
        }
    }

    // The angles of an arc (from the x axis) or an elliptic arc (from its major axis), stored
    // negated for a clockwise edge; a mirror turns the edge's direction.
    void arcAngles()
    {
        if (!codeAt(mAt + 1, 51)) return;
        const size_t start = mAt, end = mAt + 1;
        const bool hasFlag = codeAt(mAt + 2, 73);
        const bool ccw = !hasFlag || std::atoi(mGroups[mAt + 2].value.c_str()) != 0;
        const bool newCcw = ccw != mMap.mirrored;
        for (size_t i : {start, end}) {
            const double actual = (ccw ? real(i) : -real(i)) * kRadiansPerDegree;
            double moved = mEdge == 2 ? mMap.direction(actual) : (mMap.mirrored ? -actual : actual);
            setReal(i, Angle_Degrees(newCcw ? moved : -moved));
        }
        if (hasFlag) mGroups[mAt + 2].value.assign(1, newCcw ? '1' : '0');
        else if (!newCcw) mGroups.insert(mGroups.begin() + long(mAt + 2), ZcDbRawGroup{73, "0"});
        mAt += hasFlag || !newCcw ? 2 : 1;
    }

    void pattern()
    {
        switch (code()) {
        case 52:
        case 53: setReal(mAt, Angle_Degrees(mMap.direction(real(mAt) * kRadiansPerDegree))); break;
        case 41:
        case 49: setReal(mAt, real(mAt) * mMap.scale); break;
        case 43: movePair(true, 1); break;
        case 45: movePair(false, 1); break;
        case 98: mPart = Part::Seeds; break;
        default: break;
        }
    }

    // Seed points, then the gradient's angle (radians).
    void seeds()
    {
        if (code() == 10) movePair(true);
        if (code() == 460) setReal(mAt, Normalize_Angle(mMap.direction(real(mAt))));
    }

    const Plane_Similarity& mMap;
    std::vector<ZcDbRawGroup> mGroups;
    size_t mAt = 0;
    Part mPart = Part::Head;
    bool mPolyline = false;
    int mEdge = 0;
};

}  // namespace

ZcDbPackedRawGroups Transformed_Hatch_Groups(const ZcDbPackedRawGroups& raw, const Plane_Similarity& map)
{
    return Hatch_Groups_Mover(raw, map).moved();
}

}  // namespace platform
