/*
 * Reads and switches the current document's space: tile mode (model space or a layout), the active
 * viewport number and the current layout. It works through the host's layout manager and the
 * current database. Set_Current_Layout is the hub: Set_Tilemode goes through it. It keeps tile
 * mode in step with whether the new layout is the model layout, opens a paper layout in viewport 1
 * and records the last paper layout in the document state, so that turning tile mode off can
 * return there. zcedPspace and zcedMspace build on Set_Cvport, which accepts only 1 or a floating
 * viewport number of the current layout.
 */
#include "ed/space.h"

#include <algorithm>
#include <vector>

#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "ed/docman.h"
#include "ed/document_state.h"
#include "ed/names.h"
#include "ed/ucs.h"

namespace platform {

namespace {

ZcApDocument* Current_Document()
{
    // Yields null when there is no document manager, so a caller can test a single pointer.
    return zcDocManager != nullptr ? zcDocManager->curDocument() : nullptr;
}

ZcDbLayoutManager* Layouts() { return zcdbHostApplicationServices()->layoutManager(); }

// The model layout: the one drawn on the model space block record, whatever its name.
ZcDbObjectId Model_Layout_Id(ZcDbDatabase* db)
{
    ZcDbObjectPointer<ZcDbBlockTableRecord> model(db->modelSpaceId(), ZcDb::kForRead);
    // Yields a null id when the model space record cannot be opened.
    return model.openStatus() == Zcad::eOk ? model->getLayoutId() : ZcDbObjectId();
}

bool Is_Model_Layout(ZcDbDatabase* db, const std::wstring& name)
{
    const ZcDbObjectId id = Layouts()->findLayoutNamed(name.c_str(), db);
    // A found layout is judged by its id, so a renamed model layout still counts; only when no
    // layout has that name is the name itself compared with Model.
    return id.isNull() ? Same_Name(name, L"Model") : id == Model_Layout_Id(db);
}

// The numbers of the current layout's floating viewports (the overall paper viewport, number
// 1, not counted), lowest first. They may have gaps: an erased viewport leaves its number
// unused until the drawing is numbered again.
std::vector<int> Floating_Viewport_Numbers(ZcDbDatabase* db)
{
    std::vector<int> numbers;
    ZcDbObjectId layoutId = Layouts()->findLayoutNamed(Current_Layout_Name().c_str(), db);
    ZcDbObjectPointer<ZcDbLayout> layout(layoutId, ZcDb::kForRead);
    // A layout that cannot be opened gives an empty list, which Set_Cvport reads as no floating
    // viewports.
    if (layout.openStatus() != Zcad::eOk)
        return numbers;
    for (const ZcDbObjectId& id : layout->getViewportArray()) {
        ZcDbObjectPointer<ZcDbViewport> viewport(id, ZcDb::kForRead);
        if (viewport.openStatus() == Zcad::eOk && viewport->number() != 1)
            numbers.push_back(viewport->number());
    }
    // Sorting puts the lowest number at front(), which zcedMspace relies on.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

int Tilemode()
{
    ZcApDocument* doc = Current_Document();
    // With no document the answer is 1, as in model space.
    return doc == nullptr || doc->database()->tilemode() ? 1 : 0;
}

bool Set_Tilemode(int value)
{
    ZcApDocument* doc = Current_Document();
    // Only 0 and 1 are accepted; any other value fails with nothing changed.
    if (doc == nullptr || (value != 0 && value != 1))
        return false;
    // Setting the value it already has succeeds without touching the layout.
    if (value == Tilemode())
        return true;
    ZcDbDatabase* db = doc->database();
    if (value == 1) {
        ZcDbObjectPointer<ZcDbLayout> model(Model_Layout_Id(db), ZcDb::kForRead);
        std::wstring name;
        // Switches to the model layout by name, so the layout manager does the work; the
        // database's tile mode is set directly only if that layout cannot be opened or named.
        return model.openStatus() == Zcad::eOk && model->getName(name) == Zcad::eOk ? Set_Current_Layout(name)
                                                                                    : db->setTilemode(true) == Zcad::eOk;
    }
    // Turning tile mode off returns to the last paper layout that Set_Current_Layout recorded.
    std::wstring target = doc->state().lastLayout;
    // When none is recorded or it no longer exists, the first layout in tab order that is not the
    // model layout is taken; for example, tabs Model, Layout1, Layout2 give Layout1.
    if (target.empty() || !Layouts()->layoutExists(target.c_str(), db)) {
        target.clear();
        ZcDbObjectIdArray tabs = Layouts()->layoutsInTabOrder(db);
        for (int i = 0; i < tabs.length() && target.empty(); ++i) {
            ZcDbObjectPointer<ZcDbLayout> layout(tabs[i], ZcDb::kForRead);
            std::wstring name;
            if (layout.openStatus() == Zcad::eOk && layout->getName(name) == Zcad::eOk &&
                tabs[i] != Model_Layout_Id(db))
                target = name;
        }
    }
    // Fails when the drawing has no paper layout.
    return !target.empty() && Set_Current_Layout(target);
}

int Cvport()
{
    ZcApDocument* doc = Current_Document();
    // In model space the answer is 2, whatever the database holds; the same holds with no
    // document.
    if (doc == nullptr || doc->database()->tilemode())
        return 2;
    return doc->database()->cvport();
}

bool Set_Cvport(int value)
{
    ZcApDocument* doc = Current_Document();
    if (doc == nullptr)
        return false;
    ZcDbDatabase* db = doc->database();
    if (db->tilemode())
        return value == 2;
    const std::vector<int> floating = Floating_Viewport_Numbers(db);
    // 1 (paper space) is always allowed; any other number must be a current floating viewport. For
    // example, with viewports 2 and 4, the value 3 is refused.
    if (value != 1 && std::find(floating.begin(), floating.end(), value) == floating.end())
        return false;
    return db->setCvport(static_cast<int16_t>(value)) == Zcad::eOk;
}

std::wstring Current_Layout_Name()
{
    ZcApDocument* doc = Current_Document();
    if (doc == nullptr)
        return L"Model";
    std::wstring name;
    // A failed lookup reads as Model, as a missing document does.
    if (Layouts()->getActiveLayoutName(name, true, doc->database()) != Zcad::eOk)
        return L"Model";
    return name;
}

bool Set_Current_Layout(const std::wstring& name)
{
    ZcApDocument* doc = Current_Document();
    if (doc == nullptr)
        return false;
    ZcDbDatabase* db = doc->database();
    if (!Layouts()->layoutExists(name.c_str(), db))
        return false;
    std::wstring current = Current_Layout_Name();
    // The layout being left is recorded before the switch, unless it is the model layout, so that
    // Set_Tilemode(0) can come back to it.
    if (!Is_Model_Layout(db, current))
        doc->state().lastLayout = current;
    if (Layouts()->setCurrentLayout(name.c_str(), db) != Zcad::eOk)
        return false;
    bool model = Is_Model_Layout(db, name);
    // Tile mode follows the layout: on for the model layout, off for any other.
    if (db->tilemode() != model)
        db->setTilemode(model);
    if (!model) {
        // A layout opens in its paper space.
        db->setCvport(1);
        // The new paper layout is recorded under the name the manager now reports as active.
        doc->state().lastLayout = Current_Layout_Name();
    }
    return true;
}

ZcDbObjectId Current_Space_Block()
{
    ZcApDocument* doc = Current_Document();
    // Yields a null id with no document.
    return doc != nullptr ? doc->database()->currentSpaceId() : ZcDbObjectId();
}

}  // namespace platform

int zcedPspace()
{
    // Paper space is reached only from a layout; in model space this fails.
    if (platform::Tilemode() != 0)
        return RTERROR;
    return platform::Set_Cvport(1) ? RTNORM : RTERROR;
}

int zcedMspace()
{
    if (platform::Tilemode() != 0)
        return RTERROR;
    // Already in a floating viewport, so nothing is done.
    if (platform::Cvport() >= 2)
        return RTNORM;
    // Through the floating viewport of the lowest number.
    const std::vector<int> floating = platform::Floating_Viewport_Numbers(platform::Current_Document()->database());
    // Fails when the layout has no floating viewport.
    return !floating.empty() && platform::Set_Cvport(floating.front()) ? RTNORM : RTERROR;
}
