// Records whose groups stand on the other side of their subclass markers (before their own
// marker, or after the marker of a later subclass): read wherever they stand, without a warning,
// and saved so that ezdxf reads the copy as the record meant it. Where the codes of two
// subclasses collide, the marker decides.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "db/dbdictdflt.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbimage.h"
#include "db/dblayout.h"
#include "db/dbleader.h"
#include "db/dbmline.h"
#include "db/dbmtext.h"
#include "db/dbviewport.h"
#include "dxf/dxf_writer.h"
#include "dxf_group_text.h"
#include "dxf_test_support.h"
#include "script/utf8.h"

namespace platform::dxf_test {
namespace {

// Records as "code|value|..." text.
std::string Groups(std::string_view pipes) { return korvel_test::Dxf_Group_Text(pipes); }

// A drawing of R2007 (UTF-8) with the block definitions, entities and objects given (and the
// dimension style leaders and dimensions take by default).
std::string Drawing(const std::string& blocks, const std::string& entities, const std::string& objects = "") {
  return Groups("0|SECTION|2|HEADER|9|$ACADVER|1|AC1021|0|ENDSEC|0|SECTION|2|TABLES|0|TABLE|2|DIMSTYLE|5|A|70|1|"
                "0|DIMSTYLE|105|1A|330|A|100|AcDbSymbolTableRecord|100|AcDbDimStyleTableRecord|2|Standard|70|0|"
                "0|ENDTAB|0|ENDSEC|0|SECTION|2|BLOCKS") +
         blocks +
         Groups("0|ENDSEC|0|SECTION|2|ENTITIES") + entities + Groups("0|ENDSEC|0|SECTION|2|OBJECTS") + objects +
         Groups("0|ENDSEC|0|EOF");
}

// The lines ezdxf prints for a file, by what stands before their "|": a layer or a block.
std::map<std::string, std::string> Ezdxf_Values(const std::string& path) {
  std::string out;
  EXPECT_EQ(Run_Command(Oracle("entity_values_dump.py") + " " + Quoted(path), out), 0) << out;
  std::map<std::string, std::string> lines;
  size_t start = 0;
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = out.substr(start, end - start);
    lines[line.substr(0, line.find('|'))] = line;
  }
  return lines;
}

void Write_Text(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// One record (or block definition) with groups across its markers; `key` is its layer ("block
// NAME" for a definition) as the dump names it.
struct Placed_Groups {
  const char* what;
  const char* key;
  const char* record;
  const char* values;         // what ezdxf prints of it in our copy, after the key
  bool ezdxf_reads_original;  // ezdxf reads the original alike (it reads these kinds so)
};

const Placed_Groups kBlockCases[] = {
    {"a block's base point before its marker", "block 图块 甲",
     "0|BLOCK|5|B1|100|AcDbEntity|8|0|10|1|20|2|30|0|100|AcDbBlockBegin|2|图块 甲|70|0|3|图块 甲|1|",
     "(1,2,0)", true},
};

const Placed_Groups kEntityCases[] = {
    {"a circle's centre and radius before its marker", "圆 前",
     "0|CIRCLE|5|A1|100|AcDbEntity|8|圆 前|10|10|20|20|30|0|40|5|100|AcDbCircle", "CIRCLE (10,20,0) r=5", true},
    {"an arc's radius after the arc marker", "圆弧 后",
     "0|ARC|5|A2|100|AcDbEntity|8|圆弧 后|100|AcDbCircle|10|30|20|20|30|0|100|AcDbArc|40|6|50|10|51|80",
     "ARC (30,20,0) r=6 10..80", true},
    {"an arc's groups all before its markers", "圆弧 前",
     "0|ARC|5|A3|100|AcDbEntity|8|圆弧 前|10|40|20|20|30|0|40|4|50|90|51|180|100|AcDbCircle|100|AcDbArc",
     "ARC (40,20,0) r=4 90..180", true},
    {"an ellipse's groups before its marker", "椭圆 前",
     "0|ELLIPSE|5|A4|100|AcDbEntity|8|椭圆 前|10|60|20|20|30|0|11|20|21|0|31|0|40|0.5|41|0|42|3.14159265358979|"
     "100|AcDbEllipse",
     "ELLIPSE (60,20,0) axis=(20,0,0) ratio=0.5 0..3.141593", true},
    {"a line's end before its marker", "直线 前",
     "0|LINE|5|A5|100|AcDbEntity|8|直线 前|11|100|21|5|31|0|100|AcDbLine|10|0|20|5|30|0", "LINE (0,5,0)(100,5,0)", true},
    {"a point before its marker", "点 前", "0|POINT|5|A6|100|AcDbEntity|8|点 前|10|7|20|8|30|0|100|AcDbPoint",
     "POINT (7,8,0)", true},
    {"a solid's first corners before its marker", "实体 前",
     "0|SOLID|5|A7|100|AcDbEntity|8|实体 前|10|0|20|30|30|0|11|10|21|30|31|0|100|AcDbTrace|12|0|22|40|32|0|13|10|23|40|"
     "33|0",
     "SOLID (0,30,0)(10,30,0)(0,40,0)(10,40,0)", true},
    {"a face's corners before its marker", "面 前",
     "0|3DFACE|5|A8|100|AcDbEntity|8|面 前|10|20|20|30|30|0|11|30|21|30|31|0|12|30|22|40|32|0|13|20|23|40|33|0|"
     "100|AcDbFace",
     "3DFACE (20,30,0)(30,30,0)(30,40,0)(20,40,0)", true},
    {"a text's string and height before its marker", "文字 前",
     "0|TEXT|5|A9|100|AcDbEntity|8|文字 前|40|2.5|1|图名 一|100|AcDbText|10|5|20|70|30|0|50|30|100|AcDbText",
     "TEXT '图名 一' h=2.5 at=(5,70,0) rot=30 style=Standard align=0,0 to=(0,0,0)", true},
    {"a block reference's groups before its marker", "插入 前",
     "0|INSERT|5|C1|100|AcDbEntity|8|插入 前|66|1|2|图块 甲|10|50|20|50|30|0|41|2|42|2|43|2|50|45|"
     "100|AcDbBlockReference",
     "INSERT 图块 甲 at=(50,50,0) scale=2,2,2 rot=45", true},
    // The attribute follows the reference above: its tag before the attribute marker, text
    // groups after it (where the format's reference lists them).
    {"an attribute's groups on either side of its marker", "属性 后",
     "0|ATTRIB|5|C2|100|AcDbEntity|8|属性 后|100|AcDbText|10|50|20|40|30|0|40|3|1|张 三|2|设计人|"
     "100|AcDbAttribute|70|0|50|45|41|0.8",
     "ATTRIB '张 三' h=3 at=(50,40,0) rot=45 style=Standard align=0,0 to=(0,0,0) tag=设计人", false},
    {"the end of the attributes", "", "0|SEQEND|5|C3|100|AcDbEntity|8|插入 前", "", false},
    {"a light polyline's first vertex and flags before its marker", "多段线 前",
     "0|LWPOLYLINE|5|D1|100|AcDbEntity|8|多段线 前|90|3|70|1|10|0|20|0|100|AcDbPolyline|10|10|20|0|42|0.5|10|10|20|10",
     "LWPOLYLINE (0,0,0,0,0) (10,0,0,0,0.5) (10,10,0,0,0) closed=1", false},
    {"a multiline text's place and height before its marker", "多行文字 前",
     "0|MTEXT|5|D2|100|AcDbEntity|8|多行文字 前|10|5|20|60|30|0|40|2.5|100|AcDbMText|41|40|71|1|1|说明 文字",
     "MTEXT '说明 文字' h=2.5 at=(5,60,0) width=40", false},
    {"a construction line before its marker", "构造线 前",
     "0|XLINE|5|D3|100|AcDbEntity|8|构造线 前|10|0|20|90|30|0|11|1|21|0|31|0|100|AcDbXline",
     "XLINE (0,90,0)(1,0,0)", false},
    {"a spline's degree and knots before its marker", "样条 前",
     "0|SPLINE|5|D5|100|AcDbEntity|8|样条 前|70|8|71|3|72|8|73|4|40|0|40|0|40|0|40|0|40|1|40|1|40|1|40|1|"
     "100|AcDbSpline|10|0|20|0|30|0|10|10|20|10|30|0|10|20|20|0|30|0|10|30|20|10|30|0",
     "SPLINE degree=3 (0,0,0) (10,10,0) (20,0,0) (30,10,0)", false},
};

// The first entity of a block (model space when none is named), opened for reading.
template <class T>
void With_First(ZcDbDatabase& db, ZcDbObjectId block, const std::function<void(T&)>& check) {
  ZcDbObjectPointer<ZcDbBlockTableRecord> space(block.isNull() ? db.modelSpaceId() : block);
  ASSERT_EQ(space.openStatus(), Zcad::eOk);
  ASSERT_FALSE(space->entityIds().empty());
  ZcDbObjectPointer<T> e(space->entityIds().front());
  ASSERT_EQ(e.openStatus(), Zcad::eOk) << "not read as its class";
  check(*e.object());
}

// The object of an entry of the named-object dictionary, opened for reading.
template <class T>
void With_Entry(ZcDbDatabase& db, const wchar_t* name, const std::function<void(T&)>& check) {
  ZcDbObjectId id;
  {
    ZcDbObjectPointer<ZcDbDictionary> nod(db.namedObjectsDictionaryId());
    ASSERT_EQ(nod.openStatus(), Zcad::eOk);
    ASSERT_EQ(nod->getAt(name, id), Zcad::eOk) << To_Utf8(name) << " is not entered";
  }
  ZcDbObjectPointer<T> o(id);
  ASSERT_EQ(o.openStatus(), Zcad::eOk) << "not read as its class";
  check(*o.object());
}

ZcDbObjectId Block_Id(ZcDbDatabase& db, const wchar_t* name) { return Record_Id(db.blockTableId(), name); }

// A drawing (blocks, entities, objects as "code|value" groups) whose groups stand across
// markers, and what must be read of it.
struct Read_Case {
  const char* what;
  const char* blocks;
  const char* entities;
  const char* objects;
  std::function<void(ZcDbDatabase&)> check;
};

// Reads the case's drawing: no warning, then its checks.
void Read_Without_Warning(const Read_Case& c) {
  SCOPED_TRACE(c.what);
  ZcDbDatabase db(false, true);
  DxfReadReport report;
  ASSERT_EQ(Read_Dxf_Data(&db, Drawing(Groups(c.blocks), Groups(c.entities), Groups(c.objects)), "组码 图.dxf", &report),
            Zcad::eOk)
      << report.error;
  EXPECT_EQ(report.warnings.count(), 0u) << Listed(report.warnings);
  c.check(db);
}

}  // namespace

// Every case in one drawing, read without a warning, saved (under a Chinese name with a blank)
// and read by ezdxf: our copy holds what each record meant; where ezdxf reads a kind's groups
// wherever they stand, it reads the original alike.
TEST(GroupsAcrossMarkers, AreReadWhereTheyStandAndSavedSo) {
  std::string blocks, entities;
  for (const Placed_Groups& c : kBlockCases) blocks += Groups(c.record);
  blocks += Groups("0|LINE|5|B2|100|AcDbEntity|8|0|100|AcDbLine|10|0|20|0|30|0|11|1|21|1|31|0");
  blocks += Groups("0|ENDBLK|5|B3|100|AcDbEntity|8|0|100|AcDbBlockEnd");
  for (const Placed_Groups& c : kEntityCases) entities += Groups(c.record);
  const std::string original = Temp_Path("组码 原图.dxf"), copy = Temp_Path("组码 副本.dxf");
  Write_Text(original, Drawing(blocks, entities));

  auto db = std::make_unique<ZcDbDatabase>(false, true);
  DxfReadReport report;
  ASSERT_EQ(Read_Dxf_File(db.get(), Wide(original), &report), Zcad::eOk) << report.error;
  EXPECT_EQ(report.warnings.count(), 0u) << Listed(report.warnings);
  ASSERT_EQ(Write_Dxf_File(db.get(), Wide(copy)), Zcad::eOk);

  const auto read_original = Ezdxf_Values(original), read_copy = Ezdxf_Values(copy);
  std::remove(original.c_str());
  std::remove(copy.c_str());
  auto check = [&](const Placed_Groups& c) {
    if (*c.key == 0) return;
    SCOPED_TRACE(c.what);
    const auto saved = read_copy.find(c.key);
    ASSERT_NE(saved, read_copy.end()) << "not in the copy";
    EXPECT_EQ(saved->second, std::string(c.key) + "|" + c.values);
    if (!c.ezdxf_reads_original) return;
    const auto read = read_original.find(c.key);
    ASSERT_NE(read, read_original.end());
    EXPECT_EQ(read->second, saved->second) << "ezdxf reads the original otherwise";
  };
  for (const Placed_Groups& c : kBlockCases) check(c);
  for (const Placed_Groups& c : kEntityCases) check(c);
}

// Kinds of which ezdxf reads the groups of one subclass only, read here wherever they stand.
TEST(GroupsAcrossMarkers, EveryKindWhoseCodesCannotCollideReadsThemWherever) {
  const Read_Case cases[] = {
      {"a leader's vertices before its marker", "",
       "0|LEADER|5|E1|100|AcDbEntity|8|0|76|2|10|0|20|80|30|0|10|20|20|90|30|0|100|AcDbLeader|71|0", "",
       [](ZcDbDatabase& db) {
         With_First<ZcDbLeader>(db, {}, [](ZcDbLeader& l) {
           ASSERT_EQ(l.numVertices(), 2);
           EXPECT_EQ(l.vertexAt(1), ZcGePoint3d(20, 90, 0));
           EXPECT_FALSE(l.hasArrowHead());
         });
       }},
      {"a multiline's scale before its marker", "",
       "0|MLINE|5|E2|100|AcDbEntity|8|0|40|4|100|AcDbMline|2|STANDARD|70|0|71|1|72|2|73|2|10|0|20|0|30|0|"
       "11|0|21|0|31|0|12|1|22|0|32|0|13|0|23|1|33|0|74|1|41|0|75|0|74|1|41|1|75|0|"
       "11|10|21|0|31|0|12|1|22|0|32|0|13|0|23|1|33|0|74|1|41|0|75|0|74|1|41|1|75|0",
       "",
       [](ZcDbDatabase& db) {
         With_First<ZcDbMline>(db, {}, [](ZcDbMline& m) {
           EXPECT_DOUBLE_EQ(m.scale(), 4);
           ASSERT_EQ(m.numVertices(), 2);
           EXPECT_EQ(m.vertexAt(1), ZcGePoint3d(10, 0, 0));
         });
       }},
      {"a dimension's own groups before its marker", "",
       "0|DIMENSION|5|E3|100|AcDbEntity|8|0|10|0|20|0|30|0|11|50|21|10|31|0|70|1|1|长 度|100|AcDbDimension|"
       "100|AcDbAlignedDimension|13|0|23|0|33|0|14|100|24|0|34|0",
       "",
       [](ZcDbDatabase& db) {
         With_First<ZcDbDimension>(db, {}, [](ZcDbDimension& d) {
           EXPECT_NE(ZcDbAlignedDimension::cast(&d), nullptr) << "its type is group 70's";
           EXPECT_EQ(d.textPosition(), ZcGePoint3d(50, 10, 0));
           EXPECT_STREQ(d.dimensionText(), L"长 度");
         });
       }},
      {"an image's placement before its marker", "",
       "0|IMAGE|5|E4|100|AcDbEntity|8|0|10|5|20|5|30|0|11|0.1|21|0|31|0|12|0|22|0.1|32|0|13|100|23|50|"
       "100|AcDbRasterImage|90|0|70|7|280|0",
       "",
       [](ZcDbDatabase& db) {
         With_First<ZcDbRasterImage>(db, {}, [](ZcDbRasterImage& image) {
           ZcGePoint3d origin;
           ZcGeVector3d u, v;
           image.getOrientation(origin, u, v);
           EXPECT_EQ(origin, ZcGePoint3d(5, 5, 0));
           EXPECT_TRUE(u.isEqualTo(ZcGeVector3d(10, 0, 0))) << u.x << "," << u.y;
           EXPECT_TRUE(v.isEqualTo(ZcGeVector3d(0, 5, 0))) << v.x << "," << v.y;
         });
       }},
      {"a viewport's size before its marker, its layer after it", "",
       "0|VIEWPORT|5|E5|100|AcDbEntity|67|1|10|100|20|80|30|0|40|200|41|150|100|AcDbViewport|8|视口 层|69|2", "",
       [](ZcDbDatabase& db) {
         With_First<ZcDbViewport>(db, db.paperSpaceId(), [](ZcDbViewport& v) {
           EXPECT_EQ(v.centerPoint(), ZcGePoint3d(100, 80, 0));
           EXPECT_DOUBLE_EQ(v.width(), 200);
           EXPECT_DOUBLE_EQ(v.height(), 150);
           std::unique_ptr<wchar_t[]> layer(v.layer());
           EXPECT_STREQ(layer.get(), L"视口 层");
         });
       }},
      {"an attribute definition's tag and prompt before its marker, its text after it",
       "0|BLOCK|5|B1|100|AcDbEntity|8|0|100|AcDbBlockBegin|2|图签 块|70|2|10|0|20|0|30|0|3|图签 块|1||"
       "0|ATTDEF|5|B2|100|AcDbEntity|8|0|2|图号|3|输入 图号|100|AcDbText|10|0|20|0|30|0|1|默认|"
       "100|AcDbAttributeDefinition|40|2.5|50|90|70|0|"
       "0|ENDBLK|5|B3|100|AcDbEntity|8|0|100|AcDbBlockEnd",
       "", "",
       [](ZcDbDatabase& db) {
         With_First<ZcDbAttributeDefinition>(db, Block_Id(db, L"图签 块"), [](ZcDbAttributeDefinition& a) {
           EXPECT_STREQ(a.tagConst(), L"图号");
           EXPECT_STREQ(a.promptConst(), L"输入 图号");
           EXPECT_DOUBLE_EQ(a.height(), 2.5);
           EXPECT_NEAR(a.rotation(), 3.14159265358979323846 / 2, 1e-12);
         });
       }},
      {"dictionaries' entries and default before their markers", "", "",
       "0|DICTIONARY|5|C|330|0|3|图框 库|350|D|3|默认 字典|350|E|100|AcDbDictionary|281|1|"
       "0|XRECORD|5|D|330|C|100|AcDbXrecord|280|1|1|值|"
       "0|ACDBDICTIONARYWDFLT|5|E|330|C|340|D|100|AcDbDictionary|281|1|100|AcDbDictionaryWithDefault",
       [](ZcDbDatabase& db) {
         With_Entry<ZcDbXrecord>(db, L"图框 库", [](ZcDbXrecord&) {});
         ZcDbObjectId xrecord;
         {
           ZcDbObjectPointer<ZcDbDictionary> nod(db.namedObjectsDictionaryId());
           ASSERT_EQ(nod->getAt(L"图框 库", xrecord), Zcad::eOk);
         }
         With_Entry<ZcDbDictionaryWithDefault>(db, L"默认 字典", [&](ZcDbDictionaryWithDefault& d) {
           EXPECT_EQ(d.defaultId(), xrecord);
         });
       }},
      {"an image definition's file and size before its marker", "", "",
       "0|DICTIONARY|5|C|330|0|100|AcDbDictionary|281|1|3|图像 一|350|10|"
       "0|IMAGEDEF|5|10|330|C|1|图像 一.png|10|640|20|480|100|AcDbRasterImageDef|90|0|11|1|21|1|280|1|281|0",
       [](ZcDbDatabase& db) {
         With_Entry<ZcDbRasterImageDef>(db, L"图像 一", [](ZcDbRasterImageDef& def) {
           EXPECT_STREQ(def.sourceFileName(), L"图像 一.png");
           EXPECT_EQ(def.size(), ZcGeVector2d(640, 480));
         });
       }},
      {"raster variables before their marker", "", "",
       "0|DICTIONARY|5|C|330|0|100|AcDbDictionary|281|1|3|ACAD_IMAGE_VARS|350|11|"
       "0|RASTERVARIABLES|5|11|330|C|70|0|72|3|100|AcDbRasterVariables|90|0",
       [](ZcDbDatabase& db) {
         With_Entry<ZcDbRasterVariables>(db, L"ACAD_IMAGE_VARS", [](ZcDbRasterVariables& vars) {
           EXPECT_EQ(vars.imageFrame(), 0);
           EXPECT_EQ(vars.userScale(), 3);
         });
       }},
      {"plot settings before their marker", "", "",
       "0|DICTIONARY|5|C|330|0|100|AcDbDictionary|281|1|3|ACAD_PLOTSETTINGS|350|12|"
       "0|DICTIONARY|5|12|330|C|100|AcDbDictionary|281|1|3|页面 一|350|13|"
       "0|PLOTSETTINGS|5|13|330|12|1|页面 一|2|绘图仪 一.pc5|4|ISO_A3_(420.00_x_297.00_MM)|100|AcDbPlotSettings|70|0",
       [](ZcDbDatabase& db) {
         ZcDbObjectId settings;
         With_Entry<ZcDbDictionary>(db, L"ACAD_PLOTSETTINGS", [&](ZcDbDictionary& d) {
           ASSERT_EQ(d.getAt(L"页面 一", settings), Zcad::eOk);
         });
         ZcDbObjectPointer<ZcDbPlotSettings> ps(settings);
         ASSERT_EQ(ps.openStatus(), Zcad::eOk);
         const wchar_t* text = nullptr;
         ASSERT_EQ(ps->getPlotCfgName(text), Zcad::eOk);
         EXPECT_STREQ(text, L"绘图仪 一.pc5");
         ASSERT_EQ(ps->getCanonicalMediaName(text), Zcad::eOk);
         EXPECT_STREQ(text, L"ISO_A3_(420.00_x_297.00_MM)");
       }},
  };
  for (const Read_Case& c : cases) Read_Without_Warning(c);
}

// Codes that mean one thing in one subclass and another in the next are read in their own.
TEST(GroupsAcrossMarkers, CollidingCodesKeepToTheirMarker) {
  const Read_Case cases[] = {
      // A multiline attribute's "AcDbXrecord" part repeats the tag, the alignment point, a scale
      // in 40 and a 280 that is no lock flag.
      {"an attribute's record part",
       "0|BLOCK|5|B1|100|AcDbEntity|8|0|100|AcDbBlockBegin|2|图签 块|70|2|10|0|20|0|30|0|3|图签 块|1||"
       "0|ENDBLK|5|B3|100|AcDbEntity|8|0|100|AcDbBlockEnd",
       "0|INSERT|5|C1|100|AcDbEntity|8|0|100|AcDbBlockReference|66|1|2|图签 块|10|0|20|0|30|0|"
       "0|ATTRIB|5|C2|100|AcDbEntity|8|0|100|AcDbText|10|5|20|6|30|0|40|3|1|张 三|100|AcDbAttribute|280|0|"
       "2|设计人|70|0|100|AcDbXrecord|280|1|70|2|70|1|70|0|10|9|20|9|30|0|40|0.5|2|别的|"
       "0|SEQEND|5|C3|100|AcDbEntity|8|0",
       "",
       [](ZcDbDatabase& db) {
         ZcDbObjectId attribute;
         With_First<ZcDbBlockReference>(db, {}, [&](ZcDbBlockReference& ref) {
           std::unique_ptr<ZcDbObjectIterator> it(ref.attributeIterator());
           ASSERT_FALSE(it->done());
           attribute = it->objectId();
         });
         ZcDbObjectPointer<ZcDbAttribute> a(attribute);
         ASSERT_EQ(a.openStatus(), Zcad::eOk);
         EXPECT_STREQ(a->tagConst(), L"设计人");
         EXPECT_DOUBLE_EQ(a->height(), 3);
         EXPECT_EQ(a->position(), ZcGePoint3d(5, 6, 0));
         EXPECT_FALSE(a->lockPositionInBlock());
       }},
      // The common part's 48 is the linetype scale, the text's (after its column type) the
      // column width.
      {"a multiline text's column width", "",
       "0|MTEXT|5|D2|100|AcDbEntity|8|0|48|2|100|AcDbMText|10|0|20|0|30|0|40|2.5|41|100|46|20|71|1|1|说明|"
       "75|1|76|2|79|0|78|0|48|30|49|5",
       "",
       [](ZcDbDatabase& db) {
         With_First<ZcDbMText>(db, {}, [](ZcDbMText& m) {
           EXPECT_DOUBLE_EQ(m.linetypeScale(), 2);
           EXPECT_DOUBLE_EQ(m.columnWidth(), 30);
         });
       }},
  };
  for (const Read_Case& c : cases) Read_Without_Warning(c);
}

}  // namespace platform::dxf_test
