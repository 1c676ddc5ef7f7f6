/*
 * Implements documents and one process-wide document manager. Each document holds its database
 * (deleted with it when owned), a path and title, a stack of lock modes in its per-document state,
 * and a transaction manager. The manager owns the documents and tracks the current one, keeping
 * the host's working database in step with it. It counts nested locks by pushing and popping that
 * stack, queues and logs text sent for execution, and tells registered reactors of every change.
 */
#include "ed/docman.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "db/dbmain.h"
#include "ed/document_state.h"
#include "ed/host_reset.h"
#include "ed/input.h"
#include "ed/zctrans.h"
#include "win/win_files.h"

ZCRX_NO_CONS_DEFINE_MEMBERS(ZcApDocument, ZcRxObject)
ZCRX_NO_CONS_DEFINE_MEMBERS(ZcApDocManager, ZcRxObject)

namespace {

// Keeps the text after the last slash or backslash: "C:\a\b.dwg" gives "b.dwg"; a path with
// neither is returned whole.
std::wstring Title_Of(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The title comes from the machine-form path when there is one, else from newTitle (the manager's
// DrawingN.dxf name).
ZcApDocument::ZcApDocument(ZcDbDatabase* database, bool ownsDatabase, const std::wstring& fileName,
                           const std::wstring& newTitle)
    : mDatabase(database), mOwnsDatabase(ownsDatabase), mFileName(platform::Machine_Path(fileName)),
      mTitle(fileName.empty() ? newTitle : Title_Of(mFileName)),
      mState(std::make_unique<platform::DocumentState>()),
      mTransactions(std::make_unique<ZcTransactionManager>(database))
{
}

ZcApDocument::~ZcApDocument()
{
    // The transaction manager is destroyed before the database it was built on.
    mTransactions.reset();
    if (mOwnsDatabase)
        delete mDatabase;
}

ZcAp::DocLockMode ZcApDocument::lockMode(bool) const
{
    return mState->locks.empty() ? ZcAp::kNotLocked
                                 : static_cast<ZcAp::DocLockMode>(mState->locks.back());
}

ZcAp::DocLockMode ZcApDocument::myLockMode() const { return lockMode(); }

int ZcApDocument::lockCount() const { return static_cast<int>(mState->locks.size()); }

bool ZcApDocument::isQuiescent() const { return mState->locks.empty(); }

void ZcApDocument::setFileName(const std::wstring& path)
{
    mFileName = platform::Machine_Path(path);
    mTitle = Title_Of(mFileName);
}

class ZcApDocManagerImpl : public ZcApDocManager {
public:
    ZcApDocument* curDocument() const override { return mCurrent; }
    ZcApDocument* mdiActiveDocument() const override { return mCurrent; }
    int documentCount() const override { return static_cast<int>(mDocs.size()); }

    ZcApDocumentIterator* newIterator() const override
    {
        class Iterator : public ZcApDocumentIterator {
        public:
            // The iterator copies the pointers when made; documents added or closed later don't
            // change its sequence.
            explicit Iterator(std::vector<ZcApDocument*> docs) : mDocs(std::move(docs)) {}
            bool done() const override { return mIndex >= mDocs.size(); }
            void step() override { ++mIndex; }
            ZcApDocument* document() override { return done() ? nullptr : mDocs[mIndex]; }

        private:
            std::vector<ZcApDocument*> mDocs;
            size_t mIndex = 0;
        };
        std::vector<ZcApDocument*> docs;
        for (const auto& doc : mDocs)
            docs.push_back(doc.get());
        return new Iterator(std::move(docs));
    }

    ZcApDocument* document(const ZcDbDatabase* pDb) const override
    {
        // A null database matches nothing, even a document whose database is null.
        for (const auto& doc : mDocs)
            if (pDb != nullptr && doc->database() == pDb)
                return doc.get();
        return nullptr;
    }

    Zcad::ErrorStatus lockDocument(ZcApDocument* pDoc, ZcAp::DocLockMode mode,
                                   const wchar_t* globalCmd, const wchar_t*, bool) override
    {
        if (!known(pDoc))
            return Zcad::eInvalidInput;
        // The same before and new modes are passed as both the caller's mode and the overall mode.
        ZcAp::DocLockMode before = pDoc->lockMode();
        notify([&](ZcApDocManagerReactor* r) {
            r->documentLockModeWillChange(pDoc, before, mode, before, globalCmd);
        });
        pDoc->state().locks.push_back(mode);
        notify([&](ZcApDocManagerReactor* r) {
            r->documentLockModeChanged(pDoc, before, mode, mode, globalCmd);
        });
        return Zcad::eOk;
    }

    Zcad::ErrorStatus unlockDocument(ZcApDocument* pDoc) override
    {
        if (!known(pDoc))
            return Zcad::eInvalidInput;
        auto& locks = pDoc->state().locks;
        if (locks.empty())
            return Zcad::eNotApplicable;
        ZcAp::DocLockMode before = pDoc->lockMode();
        locks.pop_back();
        // After is the next outer lock's mode, or kNotLocked once the last lock is popped: with a
        // write lock over a read lock, popping gives kRead.
        ZcAp::DocLockMode after = pDoc->lockMode();
        notify([&](ZcApDocManagerReactor* r) {
            r->documentLockModeChanged(pDoc, before, after, after, nullptr);
        });
        return Zcad::eOk;
    }

    Zcad::ErrorStatus sendStringToExecute(ZcApDocument* pDoc, const wchar_t* text, bool activate,
                                          bool wrapUp, bool echo) override
    {
        // Logged before validation, so refused calls still appear in Sent_Strings, with a null
        // text recorded as empty.
        mSent.push_back({pDoc, text != nullptr ? text : L"", activate, wrapUp, echo});
        if (text == nullptr || !known(pDoc))
            return Zcad::eInvalidInput;
        if (activate && pDoc != mCurrent)
            setCurDocument(pDoc, ZcAp::kNone, true);
        platform::Queue_Typed_Text(text);
        return Zcad::eOk;
    }

    Zcad::ErrorStatus setCurDocument(ZcApDocument* pDoc, ZcAp::DocLockMode mode, bool) override
    {
        if (!known(pDoc))
            return Zcad::eInvalidInput;
        // Switching to the current document again sends no notices; the order is deactivate old,
        // activate new, set the working database, became current, activated.
        if (pDoc != mCurrent) {
            ZcApDocument* old = mCurrent;
            if (old != nullptr)
                notify([&](ZcApDocManagerReactor* r) { r->documentToBeDeactivated(old); });
            notify([&](ZcApDocManagerReactor* r) { r->documentToBeActivated(pDoc); });
            mCurrent = pDoc;
            zcdbHostApplicationServices()->setWorkingDatabase(pDoc->database());
            notify([&](ZcApDocManagerReactor* r) { r->documentBecameCurrent(pDoc); });
            notify([&](ZcApDocManagerReactor* r) { r->documentActivated(pDoc); });
        }
        // kNone and kNotLocked switch without locking; any other mode also takes a lock, which the
        // caller must unlock.
        if (mode != ZcAp::kNone && mode != ZcAp::kNotLocked)
            return lockDocument(pDoc, mode, nullptr, nullptr, true);
        return Zcad::eOk;
    }

    Zcad::ErrorStatus activateDocument(ZcApDocument* pDoc, bool) override
    {
        return setCurDocument(pDoc, ZcAp::kNone, true);
    }

    Zcad::ErrorStatus appContextOpenDocument(const wchar_t* name) override
    {
        if (name == nullptr || *name == 0)
            return Zcad::eInvalidInput;
        // The database stays in a unique_ptr until the read succeeds, so a failed read frees it
        // and adds no document.
        auto database = std::make_unique<ZcDbDatabase>(false, false);
        Zcad::ErrorStatus es = database->readDwgFile(name);
        if (es != Zcad::eOk)
            return es;
        add(database.release(), true, name);
        return Zcad::eOk;
    }

    Zcad::ErrorStatus appContextNewDocument(const wchar_t*) override
    {
        // The document owns the new database and takes the next DrawingN.dxf title.
        add(new ZcDbDatabase(true, false), true, L"");
        return Zcad::eOk;
    }

    Zcad::ErrorStatus closeDocument(ZcApDocument* pDoc) override
    {
        if (!known(pDoc))
            return Zcad::eInvalidInput;
        // Reactors hear of the close while the document still exists; the file name is copied
        // first because documentDestroyed is sent after the document is freed.
        notify([&](ZcApDocManagerReactor* r) { r->documentToBeDestroyed(pDoc); });
        std::wstring fileName = pDoc->fileName();
        auto it = std::find_if(mDocs.begin(), mDocs.end(),
                               [pDoc](const auto& d) { return d.get() == pDoc; });
        std::unique_ptr<ZcApDocument> closing = std::move(*it);
        mDocs.erase(it);
        // Closing the current document clears the working database, then the last remaining
        // document in the list becomes current.
        if (mCurrent == pDoc) {
            mCurrent = nullptr;
            zcdbHostApplicationServices()->setWorkingDatabase(nullptr);
            if (!mDocs.empty())
                setCurDocument(mDocs.back().get(), ZcAp::kNone, true);
        }
        // The document, with an owned database, is deleted only after the new current one is
        // chosen.
        closing.reset();
        notify([&](ZcApDocManagerReactor* r) { r->documentDestroyed(fileName.c_str()); });
        return Zcad::eOk;
    }

    void addReactor(ZcApDocManagerReactor* reactor) override
    {
        // A reactor already registered is not added twice, so each is notified once per event.
        if (reactor != nullptr && std::find(mReactors.begin(), mReactors.end(), reactor) == mReactors.end())
            mReactors.push_back(reactor);
    }

    void removeReactor(ZcApDocManagerReactor* reactor) override
    {
        mReactors.erase(std::remove(mReactors.begin(), mReactors.end(), reactor), mReactors.end());
    }

    ZcApDocument* add(ZcDbDatabase* database, bool own, const std::wstring& fileName)
    {
        notify([&](ZcApDocManagerReactor* r) { r->documentCreateStarted(nullptr); });
        std::wstring title;
        // Only unnamed documents advance the counter: the first gives Drawing1.dxf, the next
        // Drawing2.dxf, until close_all resets it.
        if (fileName.empty())
            title = L"Drawing" + std::to_wstring(++mNewCount) + L".dxf";
        mDocs.push_back(std::unique_ptr<ZcApDocument>(new ZcApDocument(database, own, fileName, title)));
        ZcApDocument* doc = mDocs.back().get();
        // A new document always becomes current, and its activation notices are sent before
        // documentCreated.
        setCurDocument(doc, ZcAp::kNone, true);
        notify([&](ZcApDocManagerReactor* r) { r->documentCreated(doc); });
        return doc;
    }

    void close_all()
    {
        // Closes from the back; each close of the current document makes the new last one current
        // until none remain.
        while (!mDocs.empty())
            closeDocument(mDocs.back().get());
        mNewCount = 0;
    }

    void remove_all_reactors() { mReactors.clear(); }

    std::vector<platform::Sent_String> mSent;

private:
    bool known(const ZcApDocument* doc) const
    {
        return doc != nullptr && std::any_of(mDocs.begin(), mDocs.end(),
                                             [doc](const auto& d) { return d.get() == doc; });
    }

    template <class F>
    void notify(F&& notification)
    {
        // Notifies over a copy, so a callback may add or remove reactors; one removed by an
        // earlier callback is skipped.
        std::vector<ZcApDocManagerReactor*> snapshot = mReactors;
        for (ZcApDocManagerReactor* reactor : snapshot)
            if (std::find(mReactors.begin(), mReactors.end(), reactor) != mReactors.end())
                notification(reactor);
    }

    std::vector<std::unique_ptr<ZcApDocument>> mDocs;
    ZcApDocument* mCurrent = nullptr;
    std::vector<ZcApDocManagerReactor*> mReactors;
    int mNewCount = 0;
};

namespace {

// Created on first use, after the runtime classes are registered, and never deleted.
ZcApDocManagerImpl& Manager()
{
    static ZcApDocManagerImpl* manager = [] {
        ZcApDocument::rxInit();
        ZcApDocManager::rxInit();
        return new ZcApDocManagerImpl();
    }();
    return *manager;
}

}  // namespace

ZcApDocManager* zcDocManagerPtr() { return &Manager(); }

ZcAxDocLock::ZcAxDocLock() : ZcAxDocLock(zcDocManager->curDocument()) {}

ZcAxDocLock::ZcAxDocLock(ZcApDocument* pDoc, ZcAp::DocLockMode mode) : mDoc(pDoc)
{
    // A null document gives eNoDatabase; a failed lock clears mDoc so the destructor doesn't
    // unlock.
    mStatus = pDoc == nullptr ? Zcad::eNoDatabase : zcDocManager->lockDocument(pDoc, mode);
    if (mStatus != Zcad::eOk)
        mDoc = nullptr;
}

ZcAxDocLock::~ZcAxDocLock()
{
    if (mDoc != nullptr && zcDocManager->document(mDoc->database()) == mDoc)
        zcDocManager->unlockDocument(mDoc);
}

namespace platform {

ZcApDocument* Add_Document(ZcDbDatabase* database, bool takeOwnership, const std::wstring& fileName)
{
    // With takeOwnership the document deletes the database when closed; the new document becomes
    // current.
    return Manager().add(database, takeOwnership, fileName);
}

void Close_All_Documents() { Manager().close_all(); }

const std::vector<Sent_String>& Sent_Strings() { return Manager().mSent; }

void Clear_Sent_Strings() { Manager().mSent.clear(); }

void Remove_All_Document_Reactors() { Manager().remove_all_reactors(); }

}  // namespace platform
