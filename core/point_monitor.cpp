/*
 * Keeps one global input point monitor that draws three cursor overlays at the raw cursor point.
 * Attached_Document records the document it was last added to, so Attach does nothing while that
 * document stays current. Detach removes the monitor from every open document.
 */
#include "core/point_monitor.h"

#include <memory>

#include "core/cursor_overlays.h"
#include "ed/docman.h"

MyInputPointMonitor g_Point_Monitor;

namespace {
ZcApDocument* Attached_Document = nullptr;
}

Zcad::ErrorStatus MyInputPointMonitor::monitorInputPoint(const ZcEdInputPoint& input,
                                                         ZcEdInputPointMonitorResult& /*output*/)
{
    Draw_Brush_Badge(input.drawContext(), input.rawPoint());
    Draw_Scale_Label(input.drawContext(), input.rawPoint());
    Draw_Outline_Preview(input.drawContext(), input.rawPoint());
    // The monitor only draws; it leaves the result untouched and returns eOk.
    return Zcad::eOk;
}

void Attach_Point_Monitor()
{
    ZcApDocument* document = zcDocManager->curDocument();
    if (document == nullptr || document == Attached_Document)
        return;
    ZcEdInputPointManager* manager = zcedInputPointManager(document);
    // It is removed first, so a monitor already on this document's manager is not added twice.
    manager->removePointMonitor(&g_Point_Monitor);
    manager->addPointMonitor(&g_Point_Monitor);
    Attached_Document = document;
}

void Detach_Point_Monitor()
{
    std::unique_ptr<ZcApDocumentIterator> documents(zcDocManager->newIterator());
    for (; !documents->done(); documents->step())
        zcedInputPointManager(documents->document())->removePointMonitor(&g_Point_Monitor);
    Attached_Document = nullptr;
}

void Forget_Point_Monitor_Document(const ZcApDocument* document)
{
    // The record is cleared when that document goes, so a later document at the same address still
    // gets the monitor.
    if (document == Attached_Document)
        Attached_Document = nullptr;
}
