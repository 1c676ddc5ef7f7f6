/*
 * Tests of the document manager on the fixture's single drawing `doc`. They cover the current
 * document and the working database, the order of reactor notifications when a document opens or
 * closes, and nested locks. They also cover iteration, opening without a drawing reader, a UCS
 * kept per document, the log of sendStringToExecute calls, and the per-document graphics queue.
 * Opening a document with appContextNewDocument makes it current and moves the working database to
 * it; closing it brings both back to `doc`.
 */
#include "ed_fixture.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/prompts.h"
#include "ed/command_runner.h"
#include "ed/zctrans.h"

using namespace ed_test;

namespace {

class DocumentTest : public EdTest {};

// Logs each document notification as "kind:title". A lock change logs only the new mode, as a
// number.
struct DocReactor : ZcApDocManagerReactor {
    std::vector<std::wstring> log;
    void documentCreated(ZcApDocument* d) override { log.push_back(L"created:" + std::wstring(d->docTitle())); }
    void documentToBeDestroyed(ZcApDocument* d) override { log.push_back(L"destroy:" + std::wstring(d->docTitle())); }
    void documentToBeActivated(ZcApDocument* d) override { log.push_back(L"activate:" + std::wstring(d->docTitle())); }
    void documentToBeDeactivated(ZcApDocument* d) override { log.push_back(L"deactivate:" + std::wstring(d->docTitle())); }
    void documentLockModeChanged(ZcApDocument*, ZcAp::DocLockMode, ZcAp::DocLockMode now, ZcAp::DocLockMode,
                                 const wchar_t*) override
    {
        log.push_back(L"lock:" + std::to_wstring(now));
    }
};

TEST_F(DocumentTest, CurrentDocumentAndWorkingDatabase)
{
    EXPECT_EQ(zcDocManager->curDocument(), doc);
    EXPECT_EQ(zcDocManager->mdiActiveDocument(), doc);
    EXPECT_EQ(zcDocManager->documentCount(), 1);
    EXPECT_STREQ(doc->docTitle(), L"plan.dxf");
    EXPECT_STREQ(doc->fileName(), L"C:\\work\\plan.dxf");
    EXPECT_EQ(zcdbHostApplicationServices()->workingDatabase(), doc->database());
    EXPECT_EQ(zcDocManager->document(doc->database()), doc);
}

TEST_F(DocumentTest, OpeningAndClosingNotifyAndMoveTheWorkingDatabase)
{
    DocReactor reactor;
    zcDocManager->addReactor(&reactor);
    // The new document becomes current and its database the working one.
    ASSERT_EQ(zcDocManager->appContextNewDocument(nullptr), Zcad::eOk);
    ZcApDocument* second = zcDocManager->curDocument();
    ASSERT_NE(second, doc);
    EXPECT_EQ(zcdbHostApplicationServices()->workingDatabase(), second->database());
    EXPECT_EQ(zcDocManager->closeDocument(second), Zcad::eOk);
    EXPECT_EQ(zcDocManager->curDocument(), doc);
    EXPECT_EQ(zcdbHostApplicationServices()->workingDatabase(), doc->database());
    std::wstring title = L"Drawing1.dxf";
    // Opening deactivates the old document, then activates the new one before its creation is
    // reported. Closing reports the destruction and then reactivates plan.dxf.
    EXPECT_EQ(reactor.log, (std::vector<std::wstring>{L"deactivate:plan.dxf", L"activate:" + title,
                                                      L"created:" + title, L"destroy:" + title,
                                                      L"activate:plan.dxf"}));
    // A document that is already closed is rejected.
    EXPECT_EQ(zcDocManager->closeDocument(second), Zcad::eInvalidInput);
    zcDocManager->removeReactor(&reactor);
}

TEST_F(DocumentTest, LocksNestAndUnlockInReverse)
{
    DocReactor reactor;
    zcDocManager->addReactor(&reactor);
    EXPECT_EQ(doc->lockMode(), ZcAp::kNotLocked);
    {
        // The default lock is a write lock on the current document. The inner read lock raises the
        // count to 2 and the mode to kRead, and leaving it gives back kWrite.
        ZcAxDocLock outer;
        EXPECT_EQ(outer.lockStatus(), Zcad::eOk);
        {
            ZcAxDocLock inner(doc, ZcAp::kRead);
            EXPECT_EQ(doc->lockMode(), ZcAp::kRead);
            EXPECT_EQ(doc->lockCount(), 2);
        }
        EXPECT_EQ(doc->lockMode(), ZcAp::kWrite);
    }
    EXPECT_EQ(doc->lockMode(), ZcAp::kNotLocked);
    // Unlocking a document that holds no lock is eNotApplicable.
    EXPECT_EQ(zcDocManager->unlockDocument(doc), Zcad::eNotApplicable);
    // One entry per change, in order: outer lock, inner lock, inner unlock, outer unlock.
    EXPECT_EQ(reactor.log, (std::vector<std::wstring>{L"lock:4", L"lock:32", L"lock:4", L"lock:2"}));
    zcDocManager->removeReactor(&reactor);
}

TEST_F(DocumentTest, IteratorVisitsEveryDocument)
{
    zcDocManager->appContextNewDocument(nullptr);
    // The caller owns the iterator and deletes it.
    ZcApDocumentIterator* it = zcDocManager->newIterator();
    int n = 0;
    for (; !it->done(); it->step())
        ++n;
    delete it;
    // The fixture's document and the one opened above.
    EXPECT_EQ(n, 2);
}

TEST_F(DocumentTest, OpeningWithoutADrawingReaderReportsIt)
{
    // No drawing-file layer is linked into this test.
    EXPECT_EQ(zcDocManager->appContextOpenDocument(L"C:\\none.dxf"), Zcad::eNotImplemented);
    EXPECT_EQ(zcDocManager->documentCount(), 1);
}

}  // namespace

namespace {

TEST_F(DocumentTest, UcsIsKeptPerDocumentAndTranslatesPoints)
{
    ZcGeMatrix3d shifted;
    shifted.setToTranslation(ZcGeVector3d(10, 0, 0));
    // The UCS origin lies 10 along world x.
    ASSERT_EQ(zcedSetCurrentUCS(shifted), Zcad::eOk);
    resbuf ucs{}, world{};
    ucs.restype = world.restype = RTSHORT;
    ucs.resval.rint = 1;
    world.resval.rint = 0;
    ads_point origin = {0, 0, 0}, out;
    // From UCS (1) to world (0), the UCS origin lands at x = 10.
    ASSERT_EQ(zcedTrans(origin, &ucs, &world, 0, out), RTNORM);
    EXPECT_DOUBLE_EQ(out[0], 10.0);
    ASSERT_EQ(zcedTrans(origin, &ucs, &world, 1, out), RTNORM);  // a displacement does not move
    EXPECT_DOUBLE_EQ(out[0], 0.0);
    resbuf bad{};
    bad.restype = RTSHORT;
    bad.resval.rint = 7;
    // 7 names no coordinate system, so the call fails.
    EXPECT_EQ(zcedTrans(origin, &bad, &world, 0, out), RTERROR);

    zcDocManager->appContextNewDocument(nullptr);
    ZcGeMatrix3d other;
    EXPECT_TRUE(zcedGetCurrentUCS(other));
    // A new document starts with the identity UCS; after switching back, `doc` still has its
    // shifted one.
    EXPECT_TRUE(other.isEqualTo(ZcGeMatrix3d()));
    zcDocManager->setCurDocument(doc);
    zcedGetCurrentUCS(other);
    EXPECT_TRUE(other.isEqualTo(shifted));
}

}  // namespace

namespace {

using SendStringTest = ed_test::EdTest;

TEST_F(SendStringTest, CallsAreLoggedOneByOne)
{
    // The three flags after the text are logged as activate, wrapUpInactiveDoc and echo. The
    // second call's defaults log activate and echo as true and wrapUpInactiveDoc as false.
    ASSERT_EQ(zcDocManager->sendStringToExecute(doc, L"\x03\x03", false, true, false), Zcad::eOk);
    ASSERT_EQ(zcDocManager->sendStringToExecute(doc, L"NEXT_STEP\n"), Zcad::eOk);
    // A null text is refused, yet it is still logged, as an empty string.
    EXPECT_EQ(zcDocManager->sendStringToExecute(doc, nullptr), Zcad::eInvalidInput);

    const auto& sent = platform::Sent_Strings();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].document, doc);
    EXPECT_EQ(sent[0].text, L"\x03\x03");
    EXPECT_FALSE(sent[0].activate);
    EXPECT_TRUE(sent[0].wrapUpInactiveDoc);
    EXPECT_FALSE(sent[0].echo);
    EXPECT_EQ(sent[1].text, L"NEXT_STEP\n");
    EXPECT_TRUE(sent[1].activate);
    EXPECT_FALSE(sent[1].wrapUpInactiveDoc);
    EXPECT_TRUE(sent[1].echo);
    EXPECT_EQ(sent[2].text, L"");

    // Resetting the host clears the log.
    platform::Reset_Host_For_Tests();
    EXPECT_TRUE(platform::Sent_Strings().empty());
}


// The graphics queue: entities added, changed or erased outside a command wait until the
// document flushes them; a display update before that still shows them as they were; the end
// of a command flushes; other objects (layers) have no graphics to queue.
TEST_F(DocumentTest, ChangedGraphicsWaitForAFlushOrTheEndOfTheCommand)
{
    ZcTransactionManager* queue = doc->transactionManager();
    ASSERT_NE(queue, nullptr);
    // Flushing first leaves an empty queue, and the flush count taken here is the baseline for the
    // checks below.
    queue->flushGraphics();
    const int flushes = queue->flushCount();
    platform::Display_Updates().clear();

    const ZcDbObjectId first = Append(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0)));
    const ZcDbObjectId second = Append(new ZcDbLine(ZcGePoint3d(0, 5, 0), ZcGePoint3d(10, 5, 0)));
    {
        ZcDbObjectPointer<ZcDbLine> line(first, ZcDb::kForWrite);
        ASSERT_EQ(line.openStatus(), Zcad::eOk);
        line->setEndPoint(ZcGePoint3d(20, 0, 0));
    }
    // Two appended lines and a change to one of them give two queued entities, not three.
    EXPECT_EQ(queue->queuedGraphicsCount(), 2u) << "each entity once";
    auto* layer = new ZcDbLayerTableRecord;
    layer->setName(L"图层 甲");
    ZcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, ZcDb::kForWrite), Zcad::eOk);
    layers->add(layer);
    layer->close();
    layers->close();
    EXPECT_EQ(queue->queuedGraphicsCount(), 2u) << "a layer has no graphics of its own";

    zcedUpdateDisplay();
    ASSERT_EQ(platform::Display_Updates().size(), 1u);
    // The display update records how many entities were unflushed at that moment.
    EXPECT_EQ(platform::Display_Updates()[0].unflushed, 2u);
    queue->flushGraphics();
    zcedUpdateDisplay();
    EXPECT_EQ(platform::Display_Updates()[1].unflushed, 0u);
    EXPECT_EQ(queue->flushCount(), flushes + 1);

    // An erase inside a command shows when the command ends.
    ASSERT_EQ(Add_Command(L"ERASE_ONE", [&] {
                  ZcDbObjectPointer<ZcDbLine> line(second, ZcDb::kForWrite);
                  line->erase();
              }),
              Zcad::eOk);
    // Ending the command flushes once, which also empties the queue of the erase.
    platform::Run_Command(L"ERASE_ONE");
    EXPECT_EQ(queue->queuedGraphicsCount(), 0u);
    EXPECT_EQ(queue->flushCount(), flushes + 2);

    // A document whose drawing goes leaves nothing behind.
    ASSERT_EQ(zcDocManager->appContextNewDocument(nullptr), Zcad::eOk);
    ZcApDocument* other = zcDocManager->curDocument();
    ZcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(zcdbOpenObject(model, other->database()->currentSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    auto* circle = new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 5);
    model->appendZcDbEntity(circle);
    circle->close();
    model->close();
    // The circle waits in the other document's own queue, and closing that document still
    // succeeds.
    EXPECT_EQ(other->transactionManager()->queuedGraphicsCount(), 1u);
    EXPECT_EQ(zcDocManager->closeDocument(other), Zcad::eOk);
}

}  // namespace
