/*
 * Reports a drawing area size, 1600 by 900 by default, that tests can change; a width or height
 * that is not positive reports zeros and false, as if no drawing area were shown.
 */
#include "ed/zcgs.h"

#include "ed/host_reset.h"

namespace {

int gDrawingWidth = 1600;
int gDrawingHeight = 900;

}  // namespace

bool zcgsGetDisplayInfo(int& drawingWidth, int& drawingHeight, int& aspectWidth, int& aspectHeight)
{
    const bool shown = gDrawingWidth > 0 && gDrawingHeight > 0;
    drawingWidth = shown ? gDrawingWidth : 0;
    drawingHeight = shown ? gDrawingHeight : 0;
    // Square pixels.
    aspectWidth = 1;
    aspectHeight = 1;
    return shown;
}

namespace platform {

void Set_Drawing_Area_Size(int width, int height)
{
    gDrawingWidth = width;
    gDrawingHeight = height;
}

void Reset_Drawing_Area_Size() { Set_Drawing_Area_Size(1600, 900); }

}  // namespace platform
