#include "plot/render/arc_spans.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Halvings of a quarter turn before a piece is taken as it is: 2^-60 of a quarter turn is far
// below what double coordinates tell apart on any radius.
constexpr int kMostHalvings = 60;

class Span_Finder {
public:
    Span_Finder(const Paper_Point& c, const Paper_Point& u, const Paper_Point& v, const Paper_Point& lo,
                const Paper_Point& hi)
        : mC(c), mU(u), mV(v), mLo(lo), mHi(hi)
    {
        // Pieces smaller than this part of the box are kept without looking closer.
        mSmall = std::max(hi.x - lo.x, hi.y - lo.y) / 64.0;
    }

    // The piece from t0 to t1, at most a quarter turn.
    void piece(double t0, double t1, int depth)
    {
        double x0, y0, x1, y1;
        bounds(t0, t1, x0, y0, x1, y1);
        if (!(x1 >= mLo.x && x0 <= mHi.x && y1 >= mLo.y && y0 <= mHi.y)) return;  // off the box, or not finite
        const bool inside = x0 >= mLo.x && x1 <= mHi.x && y0 >= mLo.y && y1 <= mHi.y;
        if (inside || depth >= kMostHalvings || std::max(x1 - x0, y1 - y0) <= mSmall) {
            keep(t0, t1);
            return;
        }
        const double mid = t0 + (t1 - t0) / 2;
        piece(t0, mid, depth + 1);
        piece(mid, t1, depth + 1);
    }

    std::vector<Arc_Span> spans;

private:
    Paper_Point at(double t) const
    {
        return {mC.x + mU.x * std::cos(t) + mV.x * std::sin(t), mC.y + mU.y * std::cos(t) + mV.y * std::sin(t)};
    }

    // A box around the piece: within a quarter turn the arc lies in the triangle of its ends
    // and the meeting point of their tangents (an affine image of a circle's).
    void bounds(double t0, double t1, double& x0, double& y0, double& x1, double& y1) const
    {
        const Paper_Point a = at(t0), b = at(t1);
        const double mid = (t0 + t1) / 2, stretch = 1.0 / std::cos((t1 - t0) / 2);
        const Paper_Point apex{mC.x + (mU.x * std::cos(mid) + mV.x * std::sin(mid)) * stretch,
                               mC.y + (mU.y * std::cos(mid) + mV.y * std::sin(mid)) * stretch};
        x0 = std::min({a.x, b.x, apex.x}), x1 = std::max({a.x, b.x, apex.x});
        y0 = std::min({a.y, b.y, apex.y}), y1 = std::max({a.y, b.y, apex.y});
    }

    void keep(double t0, double t1)
    {
        if (!spans.empty() && spans.back().t1 == t0) spans.back().t1 = t1;
        else spans.push_back({t0, t1});
    }

    Paper_Point mC, mU, mV, mLo, mHi;
    double mSmall = 0.0;
};

}  // namespace

std::vector<Arc_Span> Arc_Spans_In_Box(const Paper_Point& center, const Paper_Point& u, const Paper_Point& v,
                                       double sweep, const Paper_Point& lo, const Paper_Point& hi)
{
    Span_Finder finder(center, u, v, lo, hi);
    if (!std::isfinite(sweep)) return {};
    sweep = std::clamp(sweep, -2.0 * M_PI, 2.0 * M_PI);
    const int quarters = std::max(1, int(std::ceil(std::fabs(sweep) / (M_PI / 2) - 1e-12)));
    for (int i = 0; i < quarters; ++i)
        finder.piece(sweep * i / quarters, sweep * (i + 1) / quarters, 0);
    std::vector<Arc_Span>& spans = finder.spans;
    // A whole turn seen across its start is one span.
    if (std::fabs(sweep) == 2.0 * M_PI && spans.size() > 1 && spans.front().t0 == 0.0 && spans.back().t1 == sweep) {
        spans.front().t0 = spans.back().t0 - sweep;
        spans.pop_back();
    }
    return spans;
}

}  // namespace platform
