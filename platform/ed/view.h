// Views of the editor: the view of the current space of the current document (the model
// tab, the paper space of a layout, or the floating viewport current in it), view records
// and the system variables that read it (VIEWCTR, VIEWSIZE, VIEWDIR, TARGET, VIEWTWIST,
// LENSLENGTH, VIEWMODE, FRONTZ, BACKZ).
#pragma once

#include "db/dbsymtb.h"
#include "ed/view_state.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/zcadstrc.h"

class ZcDbViewport;

// Makes the record the view of the current space (pVP is not used: the current
// viewport takes it). The shown height is the larger of the record's height and its
// width fitted to the screen's aspect (SCREENSIZE). eNoDatabase without a document,
// eInvalidInput for a null record or a height and width that are not positive.
Zcad::ErrorStatus zcedSetCurrentView(ZcDbViewTableRecord* pVwRec, ZcDbViewport* pVP);
// Gives the editor's model view the view of the working drawing's "*Active" viewport
// record (centre, height, target, direction, twist, lens).
Zcad::ErrorStatus zcedVportTableRecords2Vports();

namespace platform {

// The view of the current space of the current document (a default view without one).
ViewState Current_View();
// Replaces it; false without a document.
bool Set_Current_View(const ViewState& view);
// The screen in pixels (SCREENSIZE).
void Screen_Size(double& width, double& height);

}  // namespace platform
