// Saved drawings name only handles they define: broken layout links of the file read are mended
// with warnings, links to objects that are not written are left out with warnings, and ezdxf
// reads every copy.
#include <gtest/gtest.h>

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dblayout.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"
#include "rx/zcadstrc.h"

namespace platform {
namespace {

using namespace dxf_test;

// The checker itself: it must see each kind of fault it is there for.
TEST(DxfHandleCheck, ReportsDanglingDoubledAndUnlinkedHandles) {
  const std::string text =
      "  0\nSECTION\n  2\nHEADER\n  9\n$HANDSEED\n  5\n99\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n1\n330\n0\n"
      "  0\nBLOCK_RECORD\n  5\n2\n330\n1\n100\nAcDbBlockTableRecord\n  2\n*Model_Space\n340\n3\n"
      "  0\nBLOCK_RECORD\n  5\n4\n330\n1\n100\nAcDbBlockTableRecord\n  2\n*Paper_Space\n340\n0\n"
      "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
      "  0\nLINE\n  5\n2\n330\n7\n100\nAcDbEntity\n1001\nAPP\n1005\n77\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nOBJECTS\n"
      "  0\nLAYOUT\n  5\n3\n330\n1\n100\nAcDbLayout\n  1\nModel\n330\n2\n"
      "  0\nLAYOUT\n  5\n5\n330\n1\n100\nAcDbLayout\n  1\nLayout1\n330\n4\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const std::vector<std::string> expected = {
      "line 55: LINE defines handle 2, which BLOCK_RECORD at line 23 defines already",
      "line 59: LINE 2 group 330 names handle 7, which no record defines",
      "line 55: LINE 2 is owned by 7, not by the model space (2)",
      "line 73: LAYOUT 3 is owned by TABLE 1, which does not name it",
      "line 85: LAYOUT 5 is owned by TABLE 1, which does not name it",
      "line 85: LAYOUT 5 names block record 4, which names layout 0",
  };
  EXPECT_EQ(korvel_test::Dxf_Handle_Problems(text), expected);
}

// "code\nvalue\n" lines of group pairs.
std::string Groups(std::initializer_list<std::pair<int, const char*>> pairs) {
  std::string text;
  for (const auto& [code, value] : pairs) text += std::to_string(code) + "\n" + value + "\n";
  return text;
}

// The owner check: each record stands in, or is reached from, the record that owns it.
TEST(DxfHandleCheck, ReportsOwnersThatDoNotHoldTheirRecords) {
  const std::string tables = Groups({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "VPORT"}, {5, "10"}, {330, "0"},
                                     {0, "VPORT"}, {5, "11"}, {330, "10"}, {100, "AcDbSymbolTableRecord"},
                                     {2, "*Active"}, {361, "51"}, {0, "ENDTAB"}, {0, "TABLE"},
                                     {2, "BLOCK_RECORD"}, {5, "1"}, {330, "0"}, {0, "BLOCK_RECORD"}, {5, "2"},
                                     {330, "1"}, {100, "AcDbSymbolTableRecord"}, {2, "*Model_Space"},
                                     {0, "BLOCK_RECORD"}, {5, "3"}, {330, "1"}, {100, "AcDbSymbolTableRecord"},
                                     {2, "门窗"}, {0, "ENDTAB"}, {0, "ENDSEC"}});
  const std::string blocks = Groups({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {5, "20"}, {330, "3"},
                                     {100, "AcDbEntity"}, {2, "门窗"}, {0, "LINE"}, {5, "21"}, {330, "3"},
                                     {100, "AcDbEntity"}, {0, "ENDBLK"}, {5, "22"}, {330, "3"},
                                     {100, "AcDbEntity"}, {0, "ENDSEC"}});
  const std::string entities = Groups({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POLYLINE"}, {5, "30"}, {102, "{ACAD_XDICTIONARY"},
                                       {360, "52"}, {102, "}"}, {330, "2"}, {100, "AcDbEntity"}, {0, "VERTEX"},
                                       {5, "31"}, {330, "30"}, {100, "AcDbEntity"}, {0, "SEQEND"}, {5, "32"},
                                       {330, "30"}, {100, "AcDbEntity"}, {0, "ENDSEC"}});
  const std::string objects = Groups({{0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "50"}, {330, "0"},
                                      {100, "AcDbDictionary"}, {3, "记录"}, {350, "53"}, {0, "SUN"}, {5, "51"},
                                      {330, "11"}, {100, "AcDbSun"}, {0, "DICTIONARY"}, {5, "52"}, {330, "30"},
                                      {100, "AcDbDictionary"}, {0, "XRECORD"}, {5, "53"}, {330, "50"},
                                      {100, "AcDbXrecord"}, {0, "ENDSEC"}, {0, "EOF"}});
  const std::string sound = tables + blocks + entities + objects;
  ASSERT_EQ(korvel_test::Dxf_Handle_Problems(sound), std::vector<std::string>());
  struct Case {
    const char* what;
    std::string from, to;  // the change made to the sound text
    const char* problem;
  } cases[] = {
      {"an object of owner 0", "SUN\n5\n51\n330\n11\n", "SUN\n5\n51\n330\n0\n", "SUN 51 names no owner"},
      {"an owner that does not name the object", "361\n51\n", "", "SUN 51 is owned by VPORT 11, which does not name it"},
      {"a nested dictionary of owner 0", "DICTIONARY\n5\n52\n330\n30\n", "DICTIONARY\n5\n52\n330\n0\n",
       "DICTIONARY 52 names no owner"},
      {"an entity owned by another block", "LINE\n5\n21\n330\n3\n", "LINE\n5\n21\n330\n2\n",
       "LINE 21 is owned by 2, not by the block record of its BLOCK (3)"},
      {"a vertex owned by the space", "VERTEX\n5\n31\n330\n30\n", "VERTEX\n5\n31\n330\n2\n",
       "VERTEX 31 is owned by 2, not by the record it follows (30)"},
      {"an entity of ENTITIES owned by a block", "POLYLINE\n5\n30\n102\n{ACAD_XDICTIONARY\n360\n52\n102\n}\n330\n2\n",
       "POLYLINE\n5\n30\n102\n{ACAD_XDICTIONARY\n360\n52\n102\n}\n330\n3\n",
       "POLYLINE 30 is owned by 3, not by the model space (2)"},
      {"a table record without owner", "VPORT\n5\n11\n330\n10\n", "VPORT\n5\n11\n", "VPORT 11 names no owner"},
      {"a BLOCK owned by no block record", "BLOCK\n5\n20\n330\n3\n", "BLOCK\n5\n20\n330\n50\n",
       "BLOCK 20 is owned by 50, which is no BLOCK_RECORD"},
  };
  for (const Case& c : cases) {
    std::string text = sound;
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.from.size(), c.to);
    const std::vector<std::string> problems = korvel_test::Dxf_Handle_Problems(text);
    std::string listed;
    for (const std::string& p : problems) listed += p + "\n";
    EXPECT_NE(listed.find(c.problem), std::string::npos) << c.what << ":\n" << listed;
  }
}

// Files whose layouts lost their links (as three programs write them) open with a warning each;
// their copies are sound and keep every layout with its entity.
TEST(SavedLinks, BrokenLayoutLinksAreMendedWithWarnings) {
  struct Case {
    const char* fixture;
    std::vector<const char*> warnings;
  } cases[] = {
      // The block record has no handle, so it gets a new one its layout does not name.
      {"layout_renumbered_block.dxf", {"layout 'Layout1' names no block record of its own; linked to '*Paper_Space'"}},
      {"layout_on_model_space.dxf",
       {"layout 'Layout1' names no block record of its own; linked to '*Paper_Space'",
        "layout '布局2' names no block record of its own; linked to '*Paper_Space0'"}},
      {"layout_lost_marker.dxf", {"LAYOUT without its 100 AcDbLayout marker"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    auto db = std::make_unique<ZcDbDatabase>(false, true);
    DxfReadReport report;
    ASSERT_EQ(Read_Dxf_File(db.get(), Wide(Fixture(c.fixture)), &report), Zcad::eOk) << report.error;
    const std::string warnings = Listed(report.warnings);
    EXPECT_EQ(report.warnings.count(), c.warnings.size()) << warnings;
    for (const char* w : c.warnings) EXPECT_NE(warnings.find(w), std::string::npos) << warnings;
    const std::string saved = Temp_Path(std::string("links_") + c.fixture);
    DxfWarnings written;
    ASSERT_EQ(Write_Dxf_File(db.get(), Wide(saved), &written), Zcad::eOk);
    EXPECT_EQ(written.count(), 0u) << Listed(written);
    EXPECT_EQ(Handle_Problems(saved), std::vector<std::string>());
    std::string summary;
    ASSERT_EQ(Run_Command(Oracle("dxf_summary.py") + " " + Quoted(saved), summary), 0) << summary;
    EXPECT_NE(summary.find("\"layouts\": {\"Layout1\": {\"CIRCLE\": 1}, \"Model\": {\"LINE\": 1}, "
                           "\"布局2\": {\"TEXT\": 1}}"),
              std::string::npos)
        << summary;
  }
}

ZcDbObjectId Layout_Named(ZcDbDatabase& db, const wchar_t* name) {
  ZcDbDictionary* layouts = nullptr;
  ZcDbObjectId id;
  if (zcdbOpenObject(layouts, db.layoutDictionaryId(), ZcDb::kForRead) == Zcad::eOk) {
    layouts->getAt(name, id);
    layouts->close();
  }
  return id;
}

// A drawing changed in memory so that it links to what is not written: the links are left
// out of the copy, each with a warning, and ezdxf reads the copy.
TEST(SavedLinks, LinksToUnwrittenObjectsAreLeftOutWithWarnings) {
  ZcDbDatabase db;
  ZcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
  auto* gone = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0));
  ZcDbObjectId gone_id;
  ASSERT_EQ(ms->appendZcDbEntity(gone_id, gone), Zcad::eOk);
  gone->erase();
  gone->close();
  auto* kept = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(5, 5, 0));
  ASSERT_EQ(ms->appendZcDbEntity(kept), Zcad::eOk);
  kept->close();
  ms->close();
  // An XRECORD naming the erased line.
  resbuf* chain = zcutNewRb(340);
  chain->resval.rlname[0] = gone_id.asOldId();
  auto* record = new ZcDbXrecord();
  record->setFromRbChain(*chain);
  zcutRelRb(chain);
  ZcDbDictionary* nod = nullptr;
  ASSERT_EQ(zcdbOpenObject(nod, db.namedObjectsDictionaryId(), ZcDb::kForWrite), Zcad::eOk);
  ZcDbObjectId record_id;
  ASSERT_EQ(nod->setAt(L"图层记录", record, record_id), Zcad::eOk);
  record->close();
  nod->close();
  // Layout2 drawing on the model space, which the Model layout has.
  ZcDbLayout* layout = nullptr;
  ASSERT_EQ(zcdbOpenObject(layout, Layout_Named(db, L"Layout2"), ZcDb::kForWrite), Zcad::eOk);
  layout->setBlockTableRecordId(db.modelSpaceId());
  layout->close();

  const std::string saved = Temp_Path("links_unwritten.dxf");
  DxfWarnings written;
  ASSERT_EQ(Write_Dxf_File(&db, Wide(saved), &written), Zcad::eOk);
  const std::string warnings = Listed(written);
  EXPECT_NE(warnings.find("layout 'Layout2' has no block record naming it; not written"), std::string::npos) << warnings;
  char dangling[80];
  std::snprintf(dangling, sizeof dangling, "group 340 names handle %llX, which is not written; dropped",
                static_cast<unsigned long long>(gone_id.handle().value()));
  EXPECT_NE(warnings.find(dangling), std::string::npos) << warnings;
  EXPECT_EQ(Handle_Problems(saved), std::vector<std::string>());
  std::string summary;
  ASSERT_EQ(Run_Command(Oracle("dxf_summary.py") + " " + Quoted(saved), summary), 0) << summary;
  EXPECT_NE(summary.find("\"Model\": {\"LINE\": 1}"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("Layout2"), std::string::npos) << summary;
}

}  // namespace
}  // namespace platform
