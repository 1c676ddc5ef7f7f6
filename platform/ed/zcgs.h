// The host's graphics system: what it tells about the display of the drawing.
#pragma once

// The size of the drawing area in pixels and the pixels' aspect (width to height). False,
// with zero sizes, when the host has no drawing area to tell about.
bool zcgsGetDisplayInfo(int& drawingWidth, int& drawingHeight, int& aspectWidth, int& aspectHeight);

namespace platform {

// The drawing area of the host window in pixels: 1600 x 900, the size SCREENSIZE gives, unless
// set otherwise; 0 x 0 when the host shows no drawing area.
void Set_Drawing_Area_Size(int width, int height);

}  // namespace platform
