// The parts of an elliptical arc that lie in a box: what a plot hands its device of an arc
// that reaches far off the page (a radius of 1e15 mm flattened whole would take gigabytes).
#pragma once
#include <vector>

#include "plot/render/plot_device.h"

namespace platform {

// A part of the arc: parameters from t0 to t1 (t1 - t0 has the sign of the sweep).
struct Arc_Span {
    double t0, t1;
};

// The spans of centre + u cos(t) + v sin(t), t from 0 to sweep, whose points may lie in the box
// from lo to hi, in order, each joined with its neighbours. A span may reach a little past the
// box (the device clips it); the arc outside all spans lies outside the box.
std::vector<Arc_Span> Arc_Spans_In_Box(const Paper_Point& center, const Paper_Point& u, const Paper_Point& v,
                                       double sweep, const Paper_Point& lo, const Paper_Point& hi);

}  // namespace platform
