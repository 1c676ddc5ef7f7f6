/*
 * Each transaction manager owns a Watcher, a reactor on its drawing that puts the id of every
 * entity appended, modified or erased into a set. flushGraphics empties that set and counts only
 * the flushes that found something waiting. zcedUpdateDisplay does not flush: it records how many
 * ids the current document still holds in a list shared by the whole process. The Watcher leaves
 * the drawing either in its destructor or when the drawing says it will be destroyed, whichever
 * comes first.
 */
#include "ed/zctrans.h"

#include <set>

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbreactor.h"
#include "ed/docman.h"
#include "ed/prompts.h"

// Queues every entity of the drawing that is added, changed or erased; lets go of the
// drawing when it is destroyed first.
class ZcTransactionManager::Watcher : public ZcDbDatabaseReactor {
public:
    explicit Watcher(ZcDbDatabase* database) : mDatabase(database)
    {
        if (mDatabase != nullptr)
            mDatabase->addReactor(this);
    }
    ~Watcher() override
    {
        if (mDatabase != nullptr)
            mDatabase->removeReactor(this);
    }

    void objectAppended(const ZcDbDatabase*, const ZcDbObject* object) override { queue(object); }
    void objectModified(const ZcDbDatabase*, const ZcDbObject* object) override { queue(object); }
    void objectErased(const ZcDbDatabase*, const ZcDbObject* object, bool) override { queue(object); }
    void databaseToBeDestroyed(ZcDbDatabase* database) override
    {
        // Nulling mDatabase keeps the destructor from removing the reactor a second time. The ids
        // are dropped because they belong to the drawing being destroyed.
        if (database == mDatabase) {
            mDatabase->removeReactor(this);
            mDatabase = nullptr;
            queued.clear();
        }
    }

    std::set<ZcDbObjectId> queued;
    int flushes = 0;

private:
    void queue(const ZcDbObject* object)
    {
        // Non-entity objects are skipped. Because queued is a set, an entity changed several times
        // before a flush counts once.
        if (object != nullptr && ZcDbEntity::cast(object) != nullptr)
            queued.insert(object->objectId());
    }

    ZcDbDatabase* mDatabase;
};

ZcTransactionManager::ZcTransactionManager(ZcDbDatabase* database) : mWatcher(std::make_unique<Watcher>(database)) {}

ZcTransactionManager::~ZcTransactionManager() = default;

void ZcTransactionManager::flushGraphics()
{
    // An empty queue returns before the counter, so flushes counts only flushes that found
    // something to show.
    if (mWatcher->queued.empty())
        return;
    mWatcher->queued.clear();
    ++mWatcher->flushes;
}

size_t ZcTransactionManager::queuedGraphicsCount() const { return mWatcher->queued.size(); }

int ZcTransactionManager::flushCount() const { return mWatcher->flushes; }

namespace platform {

std::vector<Display_Update>& Display_Updates()
{
    // This list is built on first use and shared by every document. Each call of zcedUpdateDisplay
    // appends one entry to it.
    static std::vector<Display_Update> updates;
    return updates;
}

void Flush_Current_Document_Graphics()
{
    if (ZcApDocument* document = zcDocManager->curDocument())
        document->transactionManager()->flushGraphics();
}

}  // namespace platform

int zcedUpdateDisplay()
{
    platform::Display_Update update;
    // Without a current document the entry is still recorded, with unflushed left at 0.
    if (ZcApDocument* document = zcDocManager->curDocument())
        update.unflushed = document->transactionManager()->queuedGraphicsCount();
    platform::Display_Updates().push_back(update);
    return RTNORM;
}
