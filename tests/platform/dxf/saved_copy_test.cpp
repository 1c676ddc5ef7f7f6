// Saved copies other programs take as they are: objects keep the owners that name them,
// references keep their block, entities of old files are written in the full form, and ezdxf's
// audit finds nothing in a copy that its original lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"

namespace platform {
namespace {

using namespace dxf_test;

// Reads the drawing at `path` and saves it under `copy_name` in the temporary folder; the
// copy's path. `read` and `written` get the warnings.
std::string Saved_Copy_Of(const std::string& path, const std::string& copy_name, DxfWarnings* read = nullptr,
                          DxfWarnings* written = nullptr) {
  auto db = std::make_unique<ZcDbDatabase>(false, true);
  DxfReadReport report;
  EXPECT_EQ(Read_Dxf_File(db.get(), Wide(path), &report), Zcad::eOk) << report.error;
  if (read) *read = report.warnings;
  const std::string saved = Temp_Path(copy_name);
  EXPECT_EQ(Write_Dxf_File(db.get(), Wide(saved), written), Zcad::eOk);
  return saved;
}

// A fixture's saved copy.
std::string Saved_Copy(const char* fixture, DxfWarnings* read = nullptr, DxfWarnings* written = nullptr) {
  return Saved_Copy_Of(Fixture(fixture), std::string("copy_") + fixture, read, written);
}

// What ezdxf's audit finds in the copy and not in the original (empty when nothing).
std::string New_Audit_Findings(const std::string& original, const std::string& copy) {
  std::string output;
  const int status = Run_Command(Oracle("dxf_audit.py") + " " + Quoted(original) + " " + Quoted(copy), output);
  return status == 0 ? output : "exit status " + std::to_string(status) + ": " + output;
}

// The records of a file's OBJECTS section by handle: the type, then what each holds, one item
// each: its entries (name=handle), its default (default=handle) and its value (value=text).
std::map<std::string, std::vector<std::string>> Objects_Section(const std::string& path) {
  namespace check = korvel_test::dxf_handle_check_detail;
  const std::string text = Read_Text(path);
  std::map<std::string, std::vector<std::string>> objects;
  std::vector<std::string>* record = nullptr;
  std::string type, name;
  bool in_objects = false;
  for (const check::Group& g : check::Groups(text)) {
    const std::string value(check::Trim(g.value));
    if (g.code == 0) {
      type = value, record = nullptr;
    } else if (g.code == 2 && type == "SECTION") {
      in_objects = value == "OBJECTS";
    } else if (in_objects && g.code == 5 && record == nullptr) {
      record = &objects[value];
      record->push_back(type);
    } else if (record && g.code == 3) {
      name = value;
    } else if (record && (g.code == 350 || g.code == 360)) {
      record->push_back(name + "=" + value);
    } else if (record && g.code == 340) {
      record->push_back("default=" + value);
    } else if (record && g.code == 1) {
      record->push_back("value=" + value);
    }
  }
  return objects;
}

// A SUN owned by the "*Active" viewport record, records and a dictionary owned through the 360
// groups of an XRECORD, an image's reactor and a DICTIONARYVAR: each is written with the owner
// it had, and that owner names it.
TEST(SavedCopies, ObjectsKeepTheOwnersThatNameThem) {
  DxfWarnings written;
  const std::string saved = Saved_Copy("owned_objects.dxf", nullptr, &written);
  EXPECT_EQ(written.count(), 0u) << Listed(written);
  EXPECT_EQ(Handle_Problems(saved), std::vector<std::string>());
  EXPECT_EQ(New_Audit_Findings(Fixture("owned_objects.dxf"), saved), "");
  const std::string text = Read_Text(saved);
  for (const char* kept : {"\nSUN\n  5\n", "\nIMAGEDEF_REACTOR\n  5\n", "\nDICTIONARYVAR\n  5\n", "\n内层记录\n", "\n外层记录\n"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept;
  std::string summary;
  ASSERT_EQ(Run_Command(Oracle("dxf_summary.py") + " " + Quoted(saved), summary), 0) << summary;
  EXPECT_NE(summary.find("\"/外层记录\": [[1, \"外层\"]]"), std::string::npos) << summary;
}

// A SUN and an image's reactor that name no owner of their own take the record that names them.
TEST(SavedCopies, ObjectsOfNoOwnerTakeTheRecordNamingThem) {
  std::string text = Read_Text(Fixture("owned_objects.dxf"));
  for (const char* type : {"\nSUN\n  5\n", "\nIMAGEDEF_REACTOR\n  5\n"}) {
    const size_t record = text.find(type);
    ASSERT_NE(record, std::string::npos) << type;
    const size_t owner = text.find("330\n", record);
    text.erase(owner, text.find('\n', owner + 4) + 1 - owner);
  }
  const std::string path = Temp_Path("objects_of_no_owner.dxf");
  std::ofstream(path, std::ios::binary) << text;
  DxfWarnings written;
  const std::string saved = Saved_Copy_Of(path, "copy_objects_of_no_owner.dxf", nullptr, &written);
  EXPECT_EQ(written.count(), 0u) << Listed(written);
  EXPECT_EQ(Handle_Problems(saved), std::vector<std::string>());
  const std::string copy = Read_Text(saved);
  for (const char* kept : {"\nSUN\n  5\n", "\nIMAGEDEF_REACTOR\n  5\n"}) EXPECT_NE(copy.find(kept), std::string::npos) << kept;
}

// An object whose owner is not written (a view record's extension dictionary, a SUN of no
// viewport) would stand alone: it is left out with a warning, and the copy stays sound.
TEST(SavedCopies, ObjectsOfAnOwnerNotWrittenAreLeftOut) {
  const std::string original = Read_Text(Fixture("owned_objects.dxf"));
  // The SUN names an owner the file lacks, and the viewport record does not name it.
  const size_t sun = original.find("\nSUN\n  5\n");
  ASSERT_NE(sun, std::string::npos);
  const size_t owner = original.find("\n330\n", sun);
  const size_t end = original.find('\n', owner + 5);
  std::string changed = original.substr(0, owner + 5) + "FFFF0" + original.substr(end);
  const size_t named = changed.find("361\n");
  ASSERT_NE(named, std::string::npos);
  changed.erase(named, changed.find('\n', named + 4) + 1 - named);
  const std::string path = Temp_Path("sun_of_no_owner.dxf");
  std::ofstream(path, std::ios::binary) << changed;
  DxfWarnings written;
  const std::string saved = Saved_Copy_Of(path, "copy_sun_of_no_owner.dxf", nullptr, &written);
  EXPECT_NE(Listed(written).find(": its owner is not written or does not name it; left out"), std::string::npos)
      << Listed(written);
  EXPECT_EQ(Read_Text(saved).find("\nSUN\n  5\n"), std::string::npos);
  EXPECT_EQ(Handle_Problems(saved), std::vector<std::string>());
}

// The SUN a layout's viewport owns stays in the copy, named by its viewport, with nothing for
// ezdxf's audit to mend.
TEST(SavedCopies, AViewportKeepsItsSun) {
  for (const char* name : {"qcad/examples/flange.dxf", "qcad/libraries/templates/metric/iso_en_a4_metric_landscape_aec.dxf"}) {
    SCOPED_TRACE(name);
    KORVEL_REQUIRE_REAL_DRAWING(name);
    const std::string original = Real_Drawing(name);
    DxfWarnings written;
    const std::string saved =
        Saved_Copy_Of(original, "sun_of_" + std::filesystem::path(name).filename().string(), nullptr, &written);
    EXPECT_EQ(Listed(written).find("SUN"), std::string::npos) << Listed(written);
    auto suns = [](const std::string& text) {
      namespace check = korvel_test::dxf_handle_check_detail;
      const std::vector<check::Group> groups = check::Groups(text);
      return std::count_if(groups.begin(), groups.end(),
                           [](const check::Group& g) { return g.code == 0 && check::Trim(g.value) == "SUN"; });
    };
    const std::string copy = Read_Text(saved);
    EXPECT_EQ(suns(copy), suns(Read_Text(original)));
    EXPECT_GT(suns(copy), 0);
    EXPECT_EQ(Handle_Problems(saved), std::vector<std::string>());
    EXPECT_EQ(New_Audit_Findings(original, saved), "");
  }
}

// An image definition that no dictionary lists and that names no owner (as some programs write
// it) goes into the image dictionary with a warning; its copy is owned there.
TEST(SavedCopies, AnImageDefinitionOfNoOwnerGoesIntoTheImageDictionary) {
  std::string text = Read_Text(Fixture("owned_objects.dxf"));
  const std::string entry = "  3\n底图.png\n350\n";
  const size_t listed = text.find(entry, text.find("\nACAD_IMAGE_DICT\n"));
  ASSERT_NE(listed, std::string::npos);
  text.erase(listed, text.find('\n', listed + entry.size()) + 1 - listed);
  const size_t marker = text.find("100\nAcDbRasterImageDef\n", text.find("\nIMAGEDEF\n  5\n"));
  const size_t owner = text.rfind("330\n", marker);
  ASSERT_NE(owner, std::string::npos);
  text.erase(owner, marker - owner);
  const std::string path = Temp_Path("image_def_of_no_owner.dxf");
  std::ofstream(path, std::ios::binary) << text;
  DxfWarnings read;
  const std::string saved = Saved_Copy_Of(path, "copy_image_def_of_no_owner.dxf", &read);
  EXPECT_EQ(Listed(read), "image definition 底图.png has no owner; entered in ACAD_IMAGE_DICT\n");
  // The warning names the line of the definition's record.
  const size_t record_end = text.find("\nIMAGEDEF\n  5\n");
  ASSERT_EQ(read.listed().size(), 1u);
  EXPECT_EQ(read.listed()[0].line, static_cast<size_t>(std::count(text.begin(), text.begin() + record_end, '\n')) + 1);
  EXPECT_EQ(Handle_Problems(saved), std::vector<std::string>());
  EXPECT_EQ(New_Audit_Findings(path, saved), "");
  EXPECT_NE(Read_Text(saved).find("  3\n底图\n350\n"), std::string::npos);
}

// A reference to a block defined further on keeps it; one to a block the file never defines
// keeps its name, with an empty definition and a warning, so that no program deletes it.
TEST(SavedCopies, ReferencesKeepTheirBlockName) {
  DxfWarnings read;
  const std::string saved = Saved_Copy("insert_block_undefined.dxf", &read);
  EXPECT_EQ(read.count(), 1u) << Listed(read);
  EXPECT_NE(Listed(read).find("block '未定义' is referenced but not defined; an empty definition stands"),
            std::string::npos)
      << Listed(read);
  EXPECT_EQ(Handle_Problems(saved), std::vector<std::string>());
  std::string summary;
  ASSERT_EQ(Run_Command(Oracle("dxf_summary.py") + " " + Quoted(saved), summary), 0) << summary;
  EXPECT_NE(summary.find("\"门\": {\"INSERT\": 1, \"LINE\": 1}"), std::string::npos) << summary;
  EXPECT_NE(summary.find("\"Model\": {\"INSERT\": 2}"), std::string::npos) << summary;
  // ezdxf's audit deletes the original's reference to the undefined block, not the copy's.
  EXPECT_EQ(New_Audit_Findings(Fixture("insert_block_undefined.dxf"), saved), "");
  const std::string text = Read_Text(saved);
  EXPECT_NE(text.find("AcDbBlockReference\n  2\n未定义\n"), std::string::npos);
  EXPECT_NE(text.find("AcDbBlockReference\n  2\n窗\n"), std::string::npos);
}

// Hatches and a dimension of an old file (no subclass markers) are written with their markers
// and required groups: ezdxf, which refuses the original, reads the copy with the same boundary
// paths, pattern, dimension block and points, and its audit finds nothing.
TEST(SavedCopies, EntitiesOfOldFilesAreWrittenInTheFullForm) {
  const std::string saved = Saved_Copy("hatch_without_markers.dxf");
  EXPECT_EQ(Handle_Problems(saved), std::vector<std::string>());
  EXPECT_EQ(New_Audit_Findings(Fixture("hatch_without_markers.dxf"), saved), "");
  std::string dump;
  ASSERT_EQ(Run_Command(Oracle("kinds_dump.py") + " " + Quoted(saved), dump), 0) << dump;
  EXPECT_EQ(dump,
            "HATCH 填充 SOLID solid=1 pattern_lines=0 [edges (0.000000,0.000000) (10.000000,0.000000) "
            "(10.000000,10.000000) (0.000000,10.000000)]\n"
            "HATCH 填充 ANSI31 solid=0 pattern_lines=1 [polyline (20.000000,0.000000) (30.000000,0.000000) "
            "(25.000000,8.000000)]\n"
            "DIMENSION 标注 *D1 type=0 (10.000000,-5.000000,0.000000)(0.000000,0.000000,0.000000)"
            "(10.000000,0.000000,0.000000)\n");
}

// A section template (its name, then the end of the file) opens empty with a warning, and its
// copy is a sound drawing.
TEST(SavedCopies, AFileEndingAfterASectionNameOpens) {
  DxfWarnings read;
  const std::string saved = Saved_Copy("section_name_only.dxf", &read);
  EXPECT_EQ(Listed(read), "the file ends after the name of section ENTITIES (line 1); the section is empty\n");
  EXPECT_EQ(Handle_Problems(saved), std::vector<std::string>());
  std::string summary;
  ASSERT_EQ(Run_Command(Oracle("dxf_summary.py") + " " + Quoted(saved), summary), 0) << summary;
  EXPECT_NE(summary.find("\"Model\": {}"), std::string::npos) << summary;
}

// An R12 file with objects of low handles after tables and entities without any, and no handle
// seed (as small DXF libraries write it): the objects keep their handles, so that every entry
// names what it named; the copy holds each object as read (the plot-style names with their
// default, the dictionary variables with their values), and ezdxf's audit finds nothing new.
TEST(SavedCopies, AnR12FileKeepsItsObjects) {
  DxfWarnings read;
  const std::string saved = Saved_Copy("r12_objects.dxf", &read);
  EXPECT_EQ(Listed(read), "");
  EXPECT_EQ(Handle_Problems(saved), std::vector<std::string>());
  EXPECT_EQ(New_Audit_Findings(Fixture("r12_objects.dxf"), saved), "");
  const auto original = Objects_Section(Fixture("r12_objects.dxf"));
  const auto copy = Objects_Section(saved);
  ASSERT_EQ(original.size(), 9u);
  for (const auto& [handle, items] : original) {
    SCOPED_TRACE(handle + " " + items.front());
    const auto kept = copy.find(handle);
    ASSERT_TRUE(kept != copy.end()) << "not in the copy";
    if (handle != "C") {
      EXPECT_EQ(kept->second, items);
      continue;
    }
    // The named-object dictionary gains the entries of a drawing's defaults.
    for (const std::string& item : items)
      EXPECT_TRUE(std::find(kept->second.begin(), kept->second.end(), item) != kept->second.end()) << item;
  }
}

}  // namespace
}  // namespace platform
