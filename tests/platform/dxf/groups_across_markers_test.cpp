// Records whose groups stand on the other side of their subclass markers (before their own
// marker, or after the marker of a later subclass): read wherever they stand, without a warning,
// and saved so that ezdxf reads the copy as the record meant it. Where the codes of two
// subclasses collide, the marker decides.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"

namespace platform::dxf_test {
namespace {

// DXF text of "code|value|code|value..." (blanks belong to the values).
std::string Groups(std::string_view pipes) {
  std::string text;
  size_t start = 0;
  bool code = true;
  while (start <= pipes.size()) {
    size_t end = pipes.find('|', start);
    if (end == std::string_view::npos) end = pipes.size();
    const std::string_view part = pipes.substr(start, end - start);
    if (code && part.size() < 3) text.append(3 - part.size(), ' ');
    text.append(part).append("\n");
    code = !code;
    start = end + 1;
  }
  return text;
}

// A drawing of R2007 (UTF-8) with the block definitions and entities given.
std::string Drawing(const std::string& blocks, const std::string& entities) {
  return Groups("0|SECTION|2|HEADER|9|$ACADVER|1|AC1021|0|ENDSEC|0|SECTION|2|BLOCKS") + blocks +
         Groups("0|ENDSEC|0|SECTION|2|ENTITIES") + entities + Groups("0|ENDSEC|0|EOF");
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

}  // namespace platform::dxf_test
