/*
 * Keeps the objects of a class that is leaving the runtime alive as proxies. Databases enter and
 * leave a list guarded by a mutex. Keep_Objects_As_Proxies copies that list under the lock, walks
 * each database's stubs and collects the closed objects whose class derives from the leaving one.
 * It then replaces each of them: the object files its groups through Raw_Group_Filer, those groups
 * fill a proxy entity or proxy object, owner, extras and flags move across, the stub is pointed at
 * the proxy, and the original is deleted.
 */
#include "db/leaving_classes.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "db/db_internal.h"
#include "db/dbproxy.h"
#include "db/raw_group_filer.h"
#include "rx/rxclass.h"

namespace platform {

namespace {

// Function-local statics are built on first use, so the mutex and the list exist before any
// database is noted.
std::mutex& Live_Mutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<ZcDbDatabase*>& Live_Databases()
{
    static std::vector<ZcDbDatabase*> databases;
    return databases;
}

// What the object files, as a drawing file would hold it after its handle and owner.
std::vector<ZcDbRawGroup> Filed_Groups(const ZcDbObject* obj)
{
    Raw_Group_Filer filer(obj->database());
    // The read count is raised only while the object files itself, so it counts as open for read
    // during dxfOutFields; it is lowered again so that Is_Closed sees the object as closed
    // afterwards.
    ++Db_Object_Access::readers(const_cast<ZcDbObject*>(obj));
    obj->dxfOutFields(&filer);
    --Db_Object_Access::readers(const_cast<ZcDbObject*>(obj));
    return filer.take();
}

// An entity's own groups: from the first subclass marker after its common data ("AcDbEntity"),
// which the proxy keeps as entity properties.
std::vector<ZcDbRawGroup> Own_Entity_Groups(std::vector<ZcDbRawGroup> groups)
{
    // If the first subclass marker (group 100) is "AcDbEntity", the next marker becomes the start.
    // Example: [100 AcDbEntity, 8 layer, 100 AcDbFoo, 10 …] returns from 100 AcDbFoo. With no
    // later marker, start stays at end and the result is empty. If the first marker is anything
    // else, the loop breaks with seen_entity false and every group is returned.
    auto start = groups.begin();
    bool seen_entity = false;
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        if (g->code != 100)
            continue;
        if (g->value == "AcDbEntity" && !seen_entity) {
            seen_entity = true;
            start = groups.end();
            continue;
        }
        start = g;
        break;
    }
    if (!seen_entity)
        return groups;
    return std::vector<ZcDbRawGroup>(start, groups.end());
}

ZcDbProxyClassInfo Class_Info_Of(const ZcRxClass* cls)
{
    // A class with an empty DXF name (first character 0) uses its C++ name in the two name fields
    // instead.
    const std::wstring_view dxf = *cls->dxfName() != 0 ? cls->dxfName() : cls->name();
    return {std::wstring(dxf), std::wstring(dxf), cls->name(), cls->appName(), cls->proxyFlags()};
}

ZcDbObject* Proxy_Of(const ZcDbObject* obj, const ZcRxClass* cls)
{
    // Entities copy their entity properties and keep only their own groups. Other objects keep
    // every filed group. The unique_ptr owns the proxy until it is released to the caller.
    if (const auto* entity = ZcDbEntity::cast(obj)) {
        auto proxy = std::make_unique<ZcDbProxyEntity>();
        proxy->setPropertiesFrom(entity);
        proxy->setClassInfo(Class_Info_Of(cls));
        proxy->setRawGroups(Own_Entity_Groups(Filed_Groups(obj)));
        return proxy.release();
    }
    auto proxy = std::make_unique<ZcDbProxyObject>();
    proxy->setClassInfo(Class_Info_Of(cls));
    proxy->setRawGroups(Filed_Groups(obj));
    return proxy.release();
}

// The proxy takes the object's place behind its id; the object is deleted while its class's
// code is still there.
void Replace_By_Proxy(Db_Stub* stub, const ZcRxClass* cls)
{
    // The proxy is built from the object before the object is detached. The stub points to the
    // proxy before the object is deleted, and deletion comes last, while the class's code is still
    // loaded.
    ZcDbObject* obj = stub->object;
    ZcDbObject* proxy = Proxy_Of(obj, cls);
    Db_Object_Access::setOwner(proxy, obj->ownerId());
    Db_Object_Access::moveExtras(obj, proxy);
    Db_Object_Access::isNew(proxy) = Db_Object_Access::isNew(obj);
    Db_Object_Access::modified(proxy) = Db_Object_Access::modified(obj);
    Db_Object_Access::attach(obj, nullptr);
    stub->object = proxy;
    Db_Object_Access::attach(proxy, stub);
    delete obj;
}

bool Is_Closed(ZcDbObject* obj)
{
    // Closed means no writer and no readers; only such objects are replaced.
    return !Db_Object_Access::writer(obj) && Db_Object_Access::readers(obj) == 0;
}

}  // namespace

void Note_Live_Database(ZcDbDatabase* db)
{
    std::lock_guard lock(Live_Mutex());
    Live_Databases().push_back(db);
}

void Forget_Live_Database(ZcDbDatabase* db)
{
    std::lock_guard lock(Live_Mutex());
    std::erase(Live_Databases(), db);
}

void Keep_Objects_As_Proxies(ZcRxClass* leaving)
{
    // Copying the list under the lock lets the replacements run without holding the mutex.
    // Databases noted or forgotten meanwhile do not change this copy.
    std::vector<ZcDbDatabase*> databases;
    {
        std::lock_guard lock(Live_Mutex());
        databases = Live_Databases();
    }
    for (ZcDbDatabase* db : databases) {
        // Stubs are collected first and replaced after forEach returns, so the stub table is not
        // changed while it is being walked.
        std::vector<Db_Stub*> stubs;
        db->data().stubs.forEach([&](Db_Stub* stub) {
            ZcDbObject* obj = stub->object;
            const ZcRxClass* cls = obj != nullptr ? obj->isA() : nullptr;
            if (cls != nullptr && cls->isDerivedFrom(leaving) && Is_Closed(obj))
                stubs.push_back(stub);
        });
        // The object's own class, which may derive from the leaving one, is what the proxy
        // records; the leaving class is not passed on.
        for (Db_Stub* stub : stubs)
            Replace_By_Proxy(stub, stub->object->isA());
    }
}

}  // namespace platform
