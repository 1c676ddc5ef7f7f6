// A document's transaction manager. This host keeps no transactions of its own; what it
// offers is the graphics queue: the entities of the document's drawing that were added,
// changed or erased since their graphics were last shown. flushGraphics shows them (the end
// of every command does too); a display update shows the screen as the queue left it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class ZcDbDatabase;

class ZcTransactionManager {
public:
    explicit ZcTransactionManager(ZcDbDatabase* database);
    ~ZcTransactionManager();
    ZcTransactionManager(const ZcTransactionManager&) = delete;
    ZcTransactionManager& operator=(const ZcTransactionManager&) = delete;

    // Queues the graphics of what changed for the next flush; every change is queued as it
    // happens here, so there is nothing left to do.
    void queueForGraphicsFlush() {}
    // Shows the queued graphics.
    void flushGraphics();

    // Platform: entities whose changed graphics wait to be shown, and how many flushes
    // showed any.
    size_t queuedGraphicsCount() const;
    int flushCount() const;

private:
    class Watcher;
    std::unique_ptr<Watcher> mWatcher;
};

namespace platform {

// One display update (zcedUpdateDisplay): the current document's entities whose changed
// graphics were not shown yet, so that the screen still showed them as they were.
struct Display_Update {
    size_t unflushed = 0;
};
std::vector<Display_Update>& Display_Updates();

// The end of a command shows the changed graphics of the current document.
void Flush_Current_Document_Graphics();

}  // namespace platform
