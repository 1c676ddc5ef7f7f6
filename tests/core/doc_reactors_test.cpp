// The document reactor gives every open drawing a database reactor and the point monitor;
// the database reactor removes exactly the sheet whose marker was erased.
#include <algorithm>
#include <vector>

#include "sheets/doc_reactors.h"
#include "app/module_load.h"
#include "core_fixture.h"
#include "db/dbcurve.h"
#include "db/dbsymtb.h"
#include "db/dbmain.h"
#include "core/point_monitor.h"
#include "sheets/marker_entities.h"

namespace {

// A result window holding one marker per sheet row.
class Fake_Sheet_Window : public Marker_Sheet_Window {
public:
    // The row is the marker's position in Markers, or -1 if absent; every lookup is counted so
    // tests can tell whether the window was consulted at all.
    int Find_Marker_Row(const ZcDbObjectId& marker) override
    {
        ++Lookups;
        auto found = std::find(Markers.begin(), Markers.end(), marker);
        return found == Markers.end() ? -1 : static_cast<int>(found - Markers.begin());
    }
    // The row must be a valid index into Markers.
    void Delete_Sheets(int row) override { Markers.erase(Markers.begin() + row); }

    std::vector<ZcDbObjectId> Markers;
    int Lookups = 0;
};

// The hook is a plain function pointer with no context, so the fake window is reached through this
// global.
Fake_Sheet_Window* g_Fake_Window = nullptr;
Marker_Sheet_Window* Fake_Window() { return g_Fake_Window; }

class Doc_Reactors_Test : public Core_Test {
public:
    void SetUp() override
    {
        Core_Test::SetUp();
        // The hook and the watch flag are set before Load_Module, so the reactors attached at load
        // use the fake window.
        g_Fake_Window = &m_Window;
        g_Open_Marker_Sheet_Window = Fake_Window;
        g_Watch_Marker_Erase = 1;
        Load_Module();
    }
    void TearDown() override
    {
        Core_Test::TearDown();
        g_Open_Marker_Sheet_Window = m_Default_Hook;
        g_Fake_Window = nullptr;
        g_Watch_Marker_Erase = 1;
    }

    // Appends an entity to the model space of the current drawing.
    static ZcDbObjectId Append(ZcDbEntity* entity)
    {
        ZcDbDatabase* database = zcDocManager->curDocument()->database();
        ZcDbBlockTable* table = nullptr;
        EXPECT_EQ(database->getBlockTable(table, ZcDb::kForRead), Zcad::eOk);
        ZcDbBlockTableRecord* model = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", model, ZcDb::kForWrite), Zcad::eOk);
        table->close();
        ZcDbObjectId id;
        EXPECT_EQ(model->appendZcDbEntity(id, entity), Zcad::eOk);
        entity->close();
        model->close();
        return id;
    }
    static ZcDbObjectId Append_Marker() { return Append(new Temp_PlotRec); }
    static void Erase(const ZcDbObjectId& id, bool erasing = true)
    {
        ZcDbObject* object = nullptr;
        // Passing true opens erased objects too, which lets Erase(id, false) unerase them.
        ASSERT_EQ(zcdbOpenObject(object, id, ZcDb::kForWrite, true), Zcad::eOk);
        EXPECT_EQ(object->erase(erasing), Zcad::eOk);
        object->close();
    }

    Fake_Sheet_Window m_Window;
    // This is captured when the fixture is constructed, before SetUp swaps in the fake hook, so
    // TearDown can restore it.
    Marker_Sheet_Window* (*const m_Default_Hook)() = g_Open_Marker_Sheet_Window;
};

TEST_F(Doc_Reactors_Test, ErasedMarkersRemoveExactlyTheirOwnRows)
{
    std::vector<ZcDbObjectId> markers;
    for (int i = 0; i < 4; ++i)
        markers.push_back(Append_Marker());
    m_Window.Markers = markers;
    // The rows were renumbered and reordered since detection: rows follow the ids.
    std::swap(m_Window.Markers[0], m_Window.Markers[3]);

    // Erasing marker 3 removes row 0, leaving 1, 2, 0; erasing marker 1, now at row 0, leaves 2,
    // 0.
    Erase(markers[3]);
    Erase(markers[1]);
    EXPECT_EQ(m_Window.Markers, (std::vector<ZcDbObjectId>{markers[2], markers[0]}));

    // Unerasing, erasing a plain line and erasing a marker not in the window all leave the rows as
    // they are.
    Erase(markers[1], false);  // undoing the erase brings no row back
    Erase(Append(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0))));
    ZcDbObjectId stray = Append_Marker();  // a marker of no listed sheet
    Erase(stray);
    EXPECT_EQ(m_Window.Markers, (std::vector<ZcDbObjectId>{markers[2], markers[0]}));

    // With the watch flag at 0, erasing a listed marker leaves both rows.
    g_Watch_Marker_Erase = 0;  // the program's own marker erasures
    Erase(markers[2]);
    EXPECT_EQ(m_Window.Markers.size(), 2u);
}

TEST_F(Doc_Reactors_Test, WithoutAResultWindowAnErasedMarkerRemovesNothing)
{
    // With the default hook the fake window is never asked, as the zero lookup count shows.
    g_Open_Marker_Sheet_Window = m_Default_Hook;
    const ZcDbObjectId marker = Append_Marker();
    m_Window.Markers = {marker};
    Erase(marker);
    EXPECT_EQ(m_Window.Lookups, 0);
    EXPECT_EQ(m_Window.Markers.size(), 1u);
}

// Each of three new drawings gets a marker, and each erasure is made with its own drawing current,
// so every row is removed only if every drawing has its reactor.
TEST_F(Doc_Reactors_Test, EveryOpenDrawingHasADatabaseReactorUntilUnload)
{
    ZcApDocument* first = zcDocManager->curDocument();
    ASSERT_EQ(zcDocManager->appContextNewDocument(L""), Zcad::eOk);
    ZcApDocument* second = zcDocManager->curDocument();
    ASSERT_EQ(zcDocManager->appContextNewDocument(L""), Zcad::eOk);
    ZcApDocument* third = zcDocManager->curDocument();
    ASSERT_NE(second, first);
    ASSERT_NE(third, second);

    std::vector<ZcDbObjectId> markers;
    for (ZcApDocument* document : {first, second, third}) {
        ASSERT_EQ(zcDocManager->setCurDocument(document), Zcad::eOk);
        markers.push_back(Append_Marker());
    }
    m_Window.Markers = markers;
    for (size_t i = 0; i < markers.size(); ++i) {
        ASSERT_EQ(zcDocManager->setCurDocument(i == 0 ? first : i == 1 ? second : third), Zcad::eOk);
        Erase(markers[i]);
    }
    EXPECT_TRUE(m_Window.Markers.empty()) << "each drawing's reactor saw its erasure";

    // A closed drawing takes its reactor along; unloading removes the others.
    ASSERT_EQ(zcDocManager->closeDocument(second), Zcad::eOk);
    Unload_Module();
    ASSERT_EQ(zcDocManager->setCurDocument(third), Zcad::eOk);
    const ZcDbObjectId late = Append_Marker();
    m_Window.Markers = {late};
    // After unloading, an erasure in the remaining drawing must not consult the window at all.
    const int lookups = m_Window.Lookups;
    Erase(late);
    EXPECT_EQ(m_Window.Lookups, lookups);
    EXPECT_EQ(m_Window.Markers.size(), 1u);
}

TEST_F(Doc_Reactors_Test, ADrawingMadeAtTheAddressOfAClosedOneGetsThePointMonitor)
{
    ZcApDocument* document = zcDocManager->curDocument();
    ZcEdInputPointManager* points = zcedInputPointManager(document);
    ASSERT_TRUE(points->hasMonitor(&g_Point_Monitor));
    // The drawing goes, with its monitors; the next one is made at the same address.
    MyDocReactor reactor;
    reactor.documentToBeDestroyed(document);
    ASSERT_EQ(points->removePointMonitor(&g_Point_Monitor), Zcad::eOk);
    reactor.documentCreated(document);
    EXPECT_TRUE(points->hasMonitor(&g_Point_Monitor));
}

}  // namespace
