// Named views, named UCSs and the unnamed styles of shape files that complex linetypes draw
// with: kept through a read and a write of real drawings, written from records made here, and
// copied with the linetypes that name them by wblock and insert, as ezdxf sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"

namespace platform {
namespace {

using namespace dxf_test;
namespace fs = std::filesystem;

// The records as the check lists them, one a line.
std::string Records_Of(const std::string& path) {
  std::string output;
  EXPECT_EQ(Run_Command(korvel_test::Python_Script("tests/platform/dxf/dxf_tables_check.py") + " " + Quoted(path),
                        output),
            0)
      << output;
  return output;
}

// A folder of this test process named as users name theirs, removed at the end.
class Named_Tables : public testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a "/": the folder may lie deeper than one level.
    folder_ = root_ / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  // The drawing read and saved, and that read and saved again: the two saves.
  std::vector<std::string> Saved_Twice(std::string source) const {
    std::vector<std::string> saves;
    for (const char* saved : {"\u53E6\u5B58 \u4E00.dxf", "\u53E6\u5B58 \u4E8C.dxf"}) {
      std::string error;
      std::unique_ptr<ZcDbDatabase> db = Read(source, &error);
      EXPECT_TRUE(db) << error;
      if (!db || Write_Dxf_File(db.get(), Wide(Path(saved))) != Zcad::eOk) break;
      source = saves.emplace_back(Path(saved));
    }
    return saves;
  }

  const fs::path root_ = Temp_Path("命名 表");
  fs::path folder_;
};

// Every real drawing with named views, named UCSs or shape-file styles: the same records, their
// extension dictionaries and the linetypes' shape files, after our read and write and after a
// read and write of that.
class Real_Drawing_Named_Tables : public Named_Tables, public testing::WithParamInterface<const char*> {};

TEST_P(Real_Drawing_Named_Tables, Are_Kept_Through_A_Save_And_A_Save_Of_That) {
  KORVEL_REQUIRE_REAL_DRAWING(GetParam());
  const std::string before = Records_Of(Real_Drawing(GetParam()));
  EXPECT_TRUE(before.find("view ") != std::string::npos || before.find("shapestyle ") != std::string::npos) << before;
  const std::vector<std::string> saves = Saved_Twice(Real_Drawing(GetParam()));
  ASSERT_EQ(saves.size(), 2u);
  for (const std::string& saved : saves) EXPECT_EQ(Records_Of(saved), before) << saved;
}

INSTANTIATE_TEST_SUITE_P(RealDxf, Real_Drawing_Named_Tables,
                         testing::Values("libredwg/test/test-data/example_2000.dxf",
                                         "acadsharp/samples/sample_AC1032_ascii.dxf",
                                         "acadsharp/samples/sample_AC1032_binary.dxf", "qcad/examples/flange.dxf",
                                         "skymakerolof-dxf/test/resources/floorplan.dxf", "dxf-json/sample/A_000217.dxf"));

ZcDbObjectId Add_Record(ZcDbObjectId table_id, ZcDbSymbolTableRecord* record) {
  ZcDbObjectPointer<ZcDbSymbolTable> table(table_id, ZcDb::kForWrite);
  ZcDbObjectId id;
  EXPECT_EQ(table->add(id, record), Zcad::eOk);
  record->close();
  return id;
}

ZcDbObjectId Shape_Style(ZcDbDatabase* db, const wchar_t* file) {
  auto* style = new ZcDbTextStyleTableRecord();
  style->setIsShapeFile(true);
  style->setFileName(file);
  return Add_Record(db->textStyleTableId(), style);
}

// A linetype drawing shape 132 of the style between two dashes.
ZcDbObjectId Shape_Linetype(ZcDbDatabase* db, const wchar_t* name, ZcDbObjectId style) {
  auto* linetype = new ZcDbLinetypeTableRecord();
  linetype->setName(name);
  linetype->setPatternLength(1.5);
  linetype->setNumDashes(2);
  linetype->setDashLengthAt(0, 1.0);
  linetype->setDashLengthAt(1, -0.5);
  linetype->setShapeStyleAt(1, style);
  linetype->setShapeNumberAt(1, 132);
  linetype->setShapeScaleAt(1, 0.1);
  return Add_Record(db->linetypeTableId(), linetype);
}

ZcDbObjectId Line_In(ZcDbDatabase* db, ZcDbObjectId linetype, double y) {
  auto* line = new ZcDbLine(ZcGePoint3d(0, y, 0), ZcGePoint3d(100, y, 0));
  line->setDatabaseDefaults(db);
  line->setLinetype(linetype);
  ZcDbObjectPointer<ZcDbBlockTableRecord> model(db->modelSpaceId(), ZcDb::kForWrite);
  ZcDbObjectId id;
  EXPECT_EQ(model->appendZcDbEntity(id, line), Zcad::eOk);
  line->close();
  return id;
}

// A drawing with two shape-file styles, a linetype drawing with each and a line of each; a
// named UCS and a named view that names it, with an XRECORD in its extension dictionary.
struct Built_Drawing {
  Built_Drawing() {
    lines.append(Line_In(db.get(), Shape_Linetype(db.get(), L"甲 线", Shape_Style(db.get(), L"ltypeshp.shx")), 0));
    lines.append(Line_In(db.get(), Shape_Linetype(db.get(), L"乙", Shape_Style(db.get(), L"形 文件.shx")), 10));
    auto* ucs = new ZcDbUCSTableRecord();
    ucs->setName(L"轴网 UCS");
    ucs->setOrigin(ZcGePoint3d(100, 50, 0));
    ucs->setXAxis(ZcGeVector3d(0, 1, 0));
    ucs->setYAxis(ZcGeVector3d(-1, 0, 0));
    const ZcDbObjectId ucs_id = Add_Record(db->UCSTableId(), ucs);
    auto* view = new ZcDbViewTableRecord();
    view->setName(L"立面 视图");
    view->setCenterPoint(ZcGePoint2d(50, 5));
    view->setWidth(120);
    view->setHeight(40);
    ZcDbKeptGroup names_ucs;
    names_ucs.code = 345;
    names_ucs.id = ucs_id;
    view->setKeptGroups({names_ucs});
    const ZcDbObjectId view_id = Add_Record(db->viewTableId(), view);
    ZcDbObjectPointer<ZcDbViewTableRecord> opened(view_id, ZcDb::kForWrite);
    EXPECT_EQ(opened->createExtensionDictionary(), Zcad::eOk);
    ZcDbObjectPointer<ZcDbDictionary> dictionary(opened->extensionDictionary(), ZcDb::kForWrite);
    auto* notes = new ZcDbXrecord();
    resbuf* chain = zcutBuildList(1, L"立面", 40, 2.5, RTNONE);
    notes->setFromRbChain(*chain);
    zcutRelRb(chain);
    ZcDbObjectId notes_id;
    EXPECT_EQ(dictionary->setAt(L"KV_视图 记录", notes, notes_id), Zcad::eOk);
    notes->close();
  }

  std::unique_ptr<ZcDbDatabase> db = std::make_unique<ZcDbDatabase>(true, true);
  ZcDbObjectIdArray lines;
};

const std::string Shape_Styles =
    "ltype 乙 draws with STYLE:形 文件.shx\n"
    "ltype 甲 线 draws with STYLE:ltypeshp.shx\n"
    "shapestyle ltypeshp.shx bigfont= flags=1 font=ltypeshp.shx generation_flags=0 height=0 last_height=2.5 name= "
    "oblique=0 width=1\n"
    "shapestyle 形 文件.shx bigfont= flags=1 font=形 文件.shx generation_flags=0 height=0 last_height=2.5 name= "
    "oblique=0 width=1\n";

TEST_F(Named_Tables, Records_Made_Here_Are_Written_With_Everything_They_Hold) {
  Built_Drawing drawing;
  ASSERT_EQ(Write_Dxf_File(drawing.db.get(), Wide(Path("视图.dxf"))), Zcad::eOk);
  EXPECT_EQ(Records_Of(Path("视图.dxf")),
            Shape_Styles +
                "ucs 轴网 UCS flags=0 name=轴网 UCS origin=100,50,0 xaxis=0,1,0 yaxis=-1,0,0\n"
                "view 立面 视图 back_clipping=0 center=50,5,0 direction=0,0,1 flags=0 focal_length=50 "
                "front_clipping=0 height=40 name=立面 视图 target=0,0,0 ucs_handle=UCS:轴网 UCS view_mode=0 "
                "view_twist=0 width=120\n"
                "view 立面 视图 xdict KV_视图 记录 XRECORD 1=立面 40=2.5\n");
}

// Shape-file styles are unnamed: the table takes any number of them, and no other unnamed record.
TEST_F(Named_Tables, The_Style_Table_Takes_Unnamed_Records_Of_Shape_Files_Only) {
  Built_Drawing drawing;
  ZcDbObjectPointer<ZcDbTextStyleTable> styles(drawing.db->textStyleTableId(), ZcDb::kForWrite);
  int unnamed = 0;
  for (ZcDbObjectId id : styles->recordIds()) {
    ZcDbObjectPointer<ZcDbTextStyleTableRecord> style(id, ZcDb::kForRead);
    unnamed += style->name()[0] == 0 && style->isShapeFile();
  }
  EXPECT_EQ(unnamed, 2);
  ZcDbObjectId found;
  EXPECT_EQ(styles->getAt(L"", found), Zcad::eKeyNotFound);
  auto* text = new ZcDbTextStyleTableRecord();
  EXPECT_EQ(styles->add(text), Zcad::eInvalidInput);
  delete text;
  ZcDbObjectPointer<ZcDbViewTable> views(drawing.db->viewTableId(), ZcDb::kForWrite);
  auto* view = new ZcDbViewTableRecord();
  EXPECT_EQ(views->add(view), Zcad::eInvalidInput);
  delete view;
}

// The copies of the lines bring their linetypes with the shape files those draw with, once
// however often they come; views and UCSs, which the lines do not name, stay behind.
TEST_F(Named_Tables, Linetypes_Copied_With_Lines_Keep_Their_Shape_Files) {
  struct Road {
    const char* name;
    std::function<Zcad::ErrorStatus(Built_Drawing&, std::unique_ptr<ZcDbDatabase>&)> copy;
  };
  const Road roads[] = {
      {"wblock", [](Built_Drawing& d, std::unique_ptr<ZcDbDatabase>& out) {
         ZcDbDatabase* written = nullptr;
         const Zcad::ErrorStatus es = d.db->wblock(written, d.lines, ZcGePoint3d::kOrigin);
         out.reset(written);
         return es;
       }},
      {"insert twice", [](Built_Drawing& d, std::unique_ptr<ZcDbDatabase>& out) {
         out = std::make_unique<ZcDbDatabase>(true, true);
         Zcad::ErrorStatus es = out->insert(ZcGeMatrix3d::kIdentity, d.db.get());
         return es != Zcad::eOk ? es : out->insert(ZcGeMatrix3d::kIdentity, d.db.get());
       }},
      {"insert as blocks", [](Built_Drawing& d, std::unique_ptr<ZcDbDatabase>& out) {
         out = std::make_unique<ZcDbDatabase>(true, true);
         ZcDbObjectId block;
         Zcad::ErrorStatus es = out->insert(block, L"块 一", d.db.get());
         return es != Zcad::eOk ? es : out->insert(block, L"块 二", d.db.get());
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    Built_Drawing drawing;
    std::unique_ptr<ZcDbDatabase> copy;
    ASSERT_EQ(road.copy(drawing, copy), Zcad::eOk);
    ASSERT_TRUE(copy);
    const std::string saved = Path(std::string(road.name) + ".dxf");
    ASSERT_EQ(Write_Dxf_File(copy.get(), Wide(saved)), Zcad::eOk);
    EXPECT_EQ(Records_Of(saved), Shape_Styles);
  }
}

// A drawing that has the style of a shape file already (its name in other letters) draws the
// copied linetypes with it: the copy adds no second style of that file.
TEST_F(Named_Tables, A_Shape_File_The_Target_Has_Is_Not_Added_Again) {
  Built_Drawing drawing;
  auto target = std::make_unique<ZcDbDatabase>(true, true);
  Line_In(target.get(), Shape_Linetype(target.get(), L"丙", Shape_Style(target.get(), L"LTYPESHP.SHX")), 0);
  ASSERT_EQ(target->insert(ZcGeMatrix3d::kIdentity, drawing.db.get()), Zcad::eOk);
  ASSERT_EQ(Write_Dxf_File(target.get(), Wide(Path("插入.dxf"))), Zcad::eOk);
  EXPECT_EQ(Records_Of(Path("插入.dxf")),
            "ltype 丙 draws with STYLE:LTYPESHP.SHX\n"
            "ltype 乙 draws with STYLE:形 文件.shx\n"
            "ltype 甲 线 draws with STYLE:LTYPESHP.SHX\n"
            "shapestyle LTYPESHP.SHX bigfont= flags=1 font=LTYPESHP.SHX generation_flags=0 height=0 last_height=2.5 "
            "name= oblique=0 width=1\n"
            "shapestyle 形 文件.shx bigfont= flags=1 font=形 文件.shx generation_flags=0 height=0 last_height=2.5 name= "
            "oblique=0 width=1\n");
}

// The flags of each named view, as the check lists them ("name=flags" a line).
std::string View_Flags(const std::string& path) {
  std::string flags;
  std::istringstream lines(Records_Of(path));
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(" flags=");
    if (line.rfind("view ", 0) != 0 || at == std::string::npos) continue;
    flags += line.substr(5, line.find(" back_clipping") - 5) + "=" + line.substr(at + 7, line.find(' ', at + 7) - at - 7) + "\n";
  }
  return flags;
}

// A named view's flags besides the paper space bit (the referenced bit another program writes)
// stay through a save, a save of that and a copy of the record.
TEST_F(Named_Tables, A_Views_Flags_Are_Kept_Whole) {
  const std::string made = Path("\u89C6\u56FE \u6807\u5FD7.dxf");
  std::string output;
  ASSERT_EQ(Run_Command("/usr/bin/python3 -c \"import ezdxf,sys; d = ezdxf.new('R2013'); "
                        "[d.views.new(n, dxfattribs={'flags': f, 'height': 40, 'width': 120}) for n, f in "
                        "(('\u5E73\u9762', 0), ('\u56FE\u7EB8 \u7A7A\u95F4', 1), ('\u5F15\u7528', 64), "
                        "('\u5F15\u7528 \u56FE\u7EB8', 65))]; d.saveas(sys.argv[1])\" " +
                            Quoted(made),
                        output),
            0)
      << output;
  const std::string expected = View_Flags(made);
  ASSERT_EQ(expected, "\u56FE\u7EB8 \u7A7A\u95F4=1\n\u5E73\u9762=0\n\u5F15\u7528=64\n\u5F15\u7528 \u56FE\u7EB8=65\n");
  const std::vector<std::string> saves = Saved_Twice(made);
  ASSERT_EQ(saves.size(), 2u);
  for (const std::string& saved : saves) EXPECT_EQ(View_Flags(saved), expected) << saved;
  // A copy of the record (as undo and copies file it) keeps them too.
  std::string error;
  std::unique_ptr<ZcDbDatabase> db = Read(made, &error);
  ASSERT_TRUE(db) << error;
  ZcDbObjectPointer<ZcDbViewTableRecord> view(Record_Id(db->viewTableId(), L"\u5F15\u7528 \u56FE\u7EB8"), ZcDb::kForRead);
  ASSERT_EQ(view.openStatus(), Zcad::eOk);
  std::unique_ptr<ZcRxObject> copy(view->clone());
  ASSERT_NE(ZcDbViewTableRecord::cast(copy.get()), nullptr);
  EXPECT_EQ(ZcDbViewTableRecord::cast(copy.get())->flags(), 65);
}

}  // namespace
}  // namespace platform
