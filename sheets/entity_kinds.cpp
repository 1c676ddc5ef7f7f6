/*
 * Names entity kinds, with proxies named after their original kind, and counts them into a list
 * ordered by first appearance.
 */
#include "sheets/entity_kinds.h"

#include "db/dbproxy.h"
#include "rx/rxclass.h"

CString Entity_Kind_Name(const ZcDbEntity* entity, ZcDbObjectId id)
{
    if (const ZcDbProxyEntity* proxy = ZcDbProxyEntity::cast(entity))
        return proxy->originalDxfName();
    // Without an entity, the class comes from the id. "?" is returned when neither gives one, and
    // the DXF name is preferred to the class name.
    const ZcRxClass* cls = entity != nullptr ? entity->isA() : id.objectClass();
    if (cls == nullptr)
        return L"?";
    if (cls->dxfName() != nullptr && *cls->dxfName() != 0)
        return cls->dxfName();
    return cls->name();
}

void Count_Entity_Kind(Entity_Kind_Counts& counts, const ZcDbEntity* entity, ZcDbObjectId id)
{
    const CString kind = Entity_Kind_Name(entity, id);
    // The search is linear, so each distinct name keeps a single counter.
    for (auto& [counted, count] : counts)
        if (counted == kind) {
            ++count;
            return;
        }
    counts.emplace_back(kind, 1);
}

int Total_Of(const Entity_Kind_Counts& counts)
{
    int total = 0;
    for (const auto& [kind, count] : counts)
        total += count;
    return total;
}
