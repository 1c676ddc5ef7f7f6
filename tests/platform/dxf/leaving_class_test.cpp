// Objects whose class leaves the host (its module unloads) stay as proxies holding the class's
// names, proxy flags and everything the object filed: saved, read back with the class or
// without it and saved again, nothing of them is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "dxf/dxf_output.h"
#include "dxf/dxf_writer.h"
#include "dxf_file_records.h"
#include "dxf_test_support.h"
#include "rx/rxclass.h"
#include "win/written_outputs.h"

// A module's entity that files text, a real, a whole number, a point, a layer it names, bytes
// and a flag.
class KorvelLeavingSeal : public ZcDbEntity {
 public:
  ZCRX_DECLARE_MEMBERS(KorvelLeavingSeal);
  std::wstring signer;
  double scale = 0;
  int32_t code = 0;
  ZcGePoint3d at;
  ZcDbObjectId named_layer;
  std::string picture;
  bool checked = false;

  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* f) const override {
    ZcDbEntity::dxfOutFields(f);
    f->writeString(ZcDb::kDxfSubclass, L"KorvelLeavingSeal");
    f->writeString(ZcDb::kDxfText, signer.c_str());
    f->writeDouble(ZcDb::kDxfReal, scale);
    f->writeInt32(ZcDb::kDxfInt32, code);
    f->writePoint3d(ZcDb::kDxfXCoord, at);
    f->writeObjectId(ZcDb::kDxfHardPointerId, named_layer);
    f->writeBytes(ZcDb::kDxfBinaryChunk, picture.data(), picture.size());
    f->writeBool(ZcDb::kDxfBool, checked);
    return f->filerStatus();
  }
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* f) override {
    Zcad::ErrorStatus es = ZcDbEntity::dxfInFields(f);
    if (es != Zcad::eOk) return es;
    if (!f->atSubclassData(L"KorvelLeavingSeal")) return Zcad::eBadDxfSequence;
    resbuf rb{};
    while (!f->atEOF() && f->readResBuf(&rb) == Zcad::eOk) {
      switch (rb.restype) {
        case 1: signer = rb.resval.rstring; delete[] rb.resval.rstring; break;
        case 40: scale = rb.resval.rreal; break;
        case 90: code = rb.resval.rlong; break;
        case 10: at = ZcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]); break;
        case 340: named_layer.setFromOldId(rb.resval.rlname[0]); break;
        case 310:
          picture.append(rb.resval.rbinary.buf, static_cast<size_t>(rb.resval.rbinary.clen));
          delete[] rb.resval.rbinary.buf;
          break;
        case 290: checked = rb.resval.rint != 0; break;
        default: break;
      }
    }
    return f->filerStatus();
  }
};
ZCRX_DXF_DEFINE_MEMBERS(KorvelLeavingSeal, ZcDbEntity, 33, 0, 0xBFF, KORVEL_LEAVING_SEAL, "Korvel_Leaving_App")

// A module's object (not an entity), kept in the named objects dictionary.
class KorvelLeavingNote : public ZcDbObject {
 public:
  ZCRX_DECLARE_MEMBERS(KorvelLeavingNote);
  std::wstring text;
  int32_t count = 0;

  Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* f) const override {
    ZcDbObject::dxfOutFields(f);
    f->writeString(ZcDb::kDxfSubclass, L"KorvelLeavingNote");
    f->writeString(ZcDb::kDxfText, text.c_str());
    f->writeInt32(ZcDb::kDxfInt32, count);
    return f->filerStatus();
  }
  Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* f) override {
    Zcad::ErrorStatus es = ZcDbObject::dxfInFields(f);
    if (es != Zcad::eOk) return es;
    if (!f->atSubclassData(L"KorvelLeavingNote")) return Zcad::eBadDxfSequence;
    resbuf rb{};
    while (!f->atEOF() && f->readResBuf(&rb) == Zcad::eOk) {
      if (rb.restype == 1) {
        text = rb.resval.rstring;
        delete[] rb.resval.rstring;
      } else if (rb.restype == 90) {
        count = rb.resval.rlong;
      }
    }
    return f->filerStatus();
  }
};
ZCRX_DXF_DEFINE_MEMBERS(KorvelLeavingNote, ZcDbObject, 33, 0, 0x1, KORVEL_LEAVING_NOTE, "Korvel_Leaving_App")

// A class that names no record for drawing files.
class KorvelUnfiledMark : public ZcDbEntity {
 public:
  ZCRX_DECLARE_MEMBERS(KorvelUnfiledMark);
};
ZCRX_CONS_DEFINE_MEMBERS(KorvelUnfiledMark, ZcDbEntity, 0)

namespace platform {
namespace {

using namespace dxf_test;

const wchar_t* const kSigner = L"\u5F20\u4E09 \u5BA1\u5B9A \u7B2C\u4E8C";
const wchar_t* const kLayer = L"\u7B7E\u5B57 \u5C42";
const wchar_t* const kBlock = L"\u56FE\u6846 A";
const wchar_t* const kApp = L"KORVEL_\u5370\u7AE0";

// A folder of the test's own, with Chinese characters and a space, removed at the end.
struct Scratch_Folder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("leaving_class_" + std::to_string(getpid()) + " \u5BA1\u6838 \u56FE\u7EB8");
  Scratch_Folder() { std::filesystem::create_directories(path); }
  ~Scratch_Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string file(const char* name) const { return (path / name).string(); }
};

ZcDbObjectId Add_Record(ZcDbDatabase* db, ZcDbObjectId table_id, ZcDbSymbolTableRecord* record, const wchar_t* name) {
  ZcDbSymbolTable* table = nullptr;
  EXPECT_EQ(zcdbOpenObject(table, table_id, ZcDb::kForWrite), Zcad::eOk);
  record->setName(name);
  ZcDbObjectId id;
  EXPECT_EQ(table->add(id, record), Zcad::eOk);
  record->close();
  table->close();
  return id;
}

ZcDbObjectId Append(ZcDbObjectId block, ZcDbEntity* e) {
  ZcDbBlockTableRecord* btr = nullptr;
  EXPECT_EQ(zcdbOpenObject(btr, block, ZcDb::kForWrite), Zcad::eOk);
  ZcDbObjectId id;
  EXPECT_EQ(btr->appendZcDbEntity(id, e), Zcad::eOk);
  e->close();
  btr->close();
  return id;
}

// Where each filed thing sits: a seal in model space, one in a block definition, a note in
// the named objects dictionary.
struct Drawing {
  std::unique_ptr<ZcDbDatabase> db = std::make_unique<ZcDbDatabase>(true, false);
  ZcDbObjectId layer, model_seal, block_seal, note;
};

KorvelLeavingSeal* New_Seal(ZcDbObjectId layer, int32_t code) {
  auto* seal = new KorvelLeavingSeal();
  seal->signer = kSigner;
  seal->scale = 0.1 + code;
  seal->code = code;
  seal->at = ZcGePoint3d(12.5, -3.25, 1e-7);
  seal->named_layer = layer;
  seal->picture = std::string("\x00\x01\xFE\xFF", 4) + std::string(300, 'k');
  seal->checked = true;
  seal->setLayer(layer);
  seal->setColorIndex(3);
  return seal;
}

Drawing Make_Drawing() {
  Drawing d;
  d.layer = Add_Record(d.db.get(), d.db->layerTableId(), new ZcDbLayerTableRecord(), kLayer);
  Add_Record(d.db.get(), d.db->regAppTableId(), new ZcDbRegAppTableRecord(), kApp);
  const ZcDbObjectId block = Add_Record(d.db.get(), d.db->blockTableId(), new ZcDbBlockTableRecord(), kBlock);
  d.model_seal = Append(d.db->modelSpaceId(), New_Seal(d.layer, 7));
  d.block_seal = Append(block, New_Seal(d.layer, 8));
  {
    ZcDbObjectPointer<ZcDbEntity> seal(d.model_seal, ZcDb::kForWrite);
    resbuf* xdata = zcutBuildList(1001, kApp, 1000, L"\u5370\u7AE0 1", 1070, 5, 0);
    EXPECT_EQ(seal->setXData(xdata), Zcad::eOk);
    zcutRelRb(xdata);
    EXPECT_EQ(seal->createExtensionDictionary(), Zcad::eOk);
  }
  auto* note = new KorvelLeavingNote();
  note->text = L"\u5907\u6CE8 note";
  note->count = 3;
  ZcDbDictionary* nod = nullptr;
  EXPECT_EQ(d.db->getNamedObjectsDictionary(nod, ZcDb::kForWrite), Zcad::eOk);
  EXPECT_EQ(nod->setAt(L"KORVEL_\u5907\u6CE8", note, d.note), Zcad::eOk);
  note->close();
  nod->close();
  return d;
}

ZcDbObjectId Only_Of(ZcDbObjectId block, const ZcRxClass* cls) {
  ZcDbObjectPointer<ZcDbBlockTableRecord> btr(block, ZcDb::kForRead);
  ZcDbObjectId found;
  for (ZcDbObjectId id : btr->entityIds())
    if (id.objectClass() != nullptr && id.objectClass()->isDerivedFrom(cls)) found = id;
  return found;
}

// The filed values of both seals and the note, read with the classes registered.
void Expect_Whole(ZcDbDatabase* db, const std::string& what) {
  SCOPED_TRACE(what);
  const ZcDbObjectId layer = Record_Id(db->layerTableId(), kLayer);
  ASSERT_FALSE(layer.isNull());
  const ZcDbObjectId blocks[] = {db->modelSpaceId(), Record_Id(db->blockTableId(), kBlock)};
  for (int i = 0; i < 2; ++i) {
    ZcDbObjectPointer<KorvelLeavingSeal> seal(Only_Of(blocks[i], KorvelLeavingSeal::desc()), ZcDb::kForRead);
    ASSERT_EQ(seal.openStatus(), Zcad::eOk) << "seal " << i;
    EXPECT_EQ(seal->signer, kSigner);
    EXPECT_EQ(seal->scale, 0.1 + 7 + i);
    EXPECT_EQ(seal->code, 7 + i);
    EXPECT_EQ(seal->at, ZcGePoint3d(12.5, -3.25, 1e-7));
    EXPECT_EQ(seal->named_layer, layer);
    EXPECT_EQ(seal->picture, std::string("\x00\x01\xFE\xFF", 4) + std::string(300, 'k'));
    EXPECT_TRUE(seal->checked);
    EXPECT_EQ(seal->layerId(), layer);
    EXPECT_EQ(seal->colorIndex(), 3);
    if (i == 0) {
      resbuf* xdata = seal->xData(kApp);
      ASSERT_NE(xdata, nullptr);
      ASSERT_NE(xdata->rbnext, nullptr);
      EXPECT_STREQ(xdata->rbnext->resval.rstring, L"\u5370\u7AE0 1");
      zcutRelRb(xdata);
      EXPECT_FALSE(seal->extensionDictionary().isNull());
    }
  }
  ZcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, ZcDb::kForRead), Zcad::eOk);
  ZcDbObjectId note_id;
  nod->getAt(L"KORVEL_\u5907\u6CE8", note_id);
  nod->close();
  ZcDbObjectPointer<KorvelLeavingNote> note(note_id, ZcDb::kForRead);
  ASSERT_EQ(note.openStatus(), Zcad::eOk);
  EXPECT_EQ(note->text, L"\u5907\u6CE8 note");
  EXPECT_EQ(note->count, 3);
}

void Register_Classes() {
  KorvelLeavingSeal::rxInit();
  KorvelLeavingNote::rxInit();
  zcrxBuildClassHierarchy();
}

void Remove_Classes() {
  deleteZcRxClass(KorvelLeavingSeal::desc());
  deleteZcRxClass(KorvelLeavingNote::desc());
}

struct Classes_Removed_At_End {
  ~Classes_Removed_At_End() { Remove_Classes(); }
};

TEST(DxfLeavingClass, ObjectsOfALeavingClassStayAsProxiesInTheirPlace) {
  Register_Classes();
  Classes_Removed_At_End removed;
  Drawing d = Make_Drawing();
  Remove_Classes();

  // The same ids (handle, owner) now open as proxies with the class's names and flags.
  for (ZcDbObjectId id : {d.model_seal, d.block_seal}) {
    ZcDbObjectPointer<ZcDbProxyEntity> proxy(id, ZcDb::kForRead);
    ASSERT_EQ(proxy.openStatus(), Zcad::eOk);
    EXPECT_STREQ(proxy->originalDxfName(), L"KORVEL_LEAVING_SEAL");
    EXPECT_STREQ(proxy->originalClassName(), L"KorvelLeavingSeal");
    EXPECT_STREQ(proxy->applicationDescription(), L"\"Korvel_Leaving_App\"");
    EXPECT_EQ(proxy->classInfo().proxyFlags, 0xBFF);
    EXPECT_EQ(proxy->layerId(), d.layer);
    EXPECT_EQ(proxy->colorIndex(), 3);
    ASSERT_FALSE(proxy->rawGroups().empty());
    EXPECT_EQ(proxy->rawGroups().front().code, 100);
    EXPECT_EQ(proxy->rawGroups().front().value, "KorvelLeavingSeal");
  }
  ZcDbObjectPointer<ZcDbEntity> model_seal(d.model_seal, ZcDb::kForRead);
  EXPECT_EQ(model_seal->ownerId(), d.db->modelSpaceId());
  EXPECT_FALSE(model_seal->extensionDictionary().isNull());
  resbuf* xdata = model_seal->xData(kApp);
  EXPECT_NE(xdata, nullptr);
  zcutRelRb(xdata);
  ZcDbObjectPointer<ZcDbProxyObject> note(d.note, ZcDb::kForRead);
  ASSERT_EQ(note.openStatus(), Zcad::eOk);
  EXPECT_STREQ(note->originalDxfName(), L"KORVEL_LEAVING_NOTE");
  EXPECT_EQ(note->classInfo().proxyFlags, 1);
}

// Each road: saved with the class loaded, after it left, and a file saved without the class
// saved again; every file read back with the class holds everything.
TEST(DxfLeavingClass, WhatALeavingClassFiledIsSavedWholeOnEveryRoad) {
  Scratch_Folder folder;
  Register_Classes();
  Classes_Removed_At_End removed;
  Drawing d = Make_Drawing();
  const std::string loaded = folder.file("\u5DF2\u52A0\u8F7D.dxf");
  ASSERT_EQ(Write_Dxf_File(d.db.get(), Wide(loaded)), Zcad::eOk);
  Remove_Classes();
  const std::string left = folder.file("\u5DF2\u5378\u8F7D.dxf");
  DxfWarnings warnings;
  ASSERT_EQ(Write_Dxf_File(d.db.get(), Wide(left), &warnings), Zcad::eOk);
  EXPECT_EQ(warnings.count(), 0u) << Listed(warnings);

  // Read without the classes and saved again.
  std::string error;
  auto without = Read(left, &error);
  ASSERT_TRUE(without) << error;
  const std::string again = folder.file("\u518D\u5B58 \u4E00\u6B21.dxf");
  ASSERT_EQ(Write_Dxf_File(without.get(), Wide(again)), Zcad::eOk);

  for (const std::string& path : {loaded, left, again}) EXPECT_TRUE(Handle_Problems(path).empty()) << path;
  // Another program sees the classes with their application and proxy flags.
  std::string classes;
  Run_Command("/usr/bin/python3 -c \"import ezdxf,sys; d = ezdxf.readfile(sys.argv[1]); "
              "[print(c.dxf.name, c.dxf.cpp_class_name, c.dxf.flags, c.dxf.instance_count, c.dxf.is_an_entity) "
              "for c in d.classes if c.dxf.name.startswith('KORVEL')]\" " + Quoted(again),
              classes);
  EXPECT_NE(classes.find("KORVEL_LEAVING_SEAL KorvelLeavingSeal 3071 2 1"), std::string::npos) << classes;
  EXPECT_NE(classes.find("KORVEL_LEAVING_NOTE KorvelLeavingNote 1 1 0"), std::string::npos) << classes;

  Register_Classes();
  for (const std::string& path : {loaded, left, again}) {
    auto read = Read(path, &error);
    ASSERT_TRUE(read) << path << ": " << error;
    Expect_Whole(read.get(), path);
  }
}

// The texts a module files: line breaks, carets (alone, before a letter, before a blank),
// leading and trailing blanks, tabs, Chinese text and nothing at all.
const wchar_t* const kFiledTexts[] = {
    L"\u7B2C\u4E00\u884C\r\n\u7B2C\u4E8C\u884C",
    L"a\nb\rc",
    L"^J is no line break, nor ^M^J",
    L"^ ^^ ^",
    L"x^",
    L"  \u524D\u7F6E\u7A7A\u683C",
    L"\u540E\u7F6E\u7A7A\u683C  ",
    L"\t\u5236\u8868\u7B26\t",
    L"\u5F20\u4E09 \u5BA1\u5B9A",
    L"",
};

// The signer of each seal of model space, by its code.
std::map<int32_t, std::wstring> Signers(ZcDbDatabase* db) {
  std::map<int32_t, std::wstring> signers;
  ZcDbObjectPointer<ZcDbBlockTableRecord> btr(db->modelSpaceId(), ZcDb::kForRead);
  for (ZcDbObjectId id : btr->entityIds()) {
    ZcDbObjectPointer<KorvelLeavingSeal> seal(id, ZcDb::kForRead);
    if (seal.openStatus() == Zcad::eOk) signers[seal->code] = seal->signer;
  }
  return signers;
}

// Gives the entity the text in its extended data and in an XRecord of its extension dictionary.
void Attach_Text(ZcDbObjectId id, const wchar_t* text) {
  ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
  resbuf* xdata = zcutBuildList(1001, kApp, 1000, text, 0);
  EXPECT_EQ(entity->setXData(xdata), Zcad::eOk);
  zcutRelRb(xdata);
  EXPECT_EQ(entity->createExtensionDictionary(), Zcad::eOk);
  ZcDbObjectPointer<ZcDbDictionary> dictionary(entity->extensionDictionary(), ZcDb::kForWrite);
  auto* record = new ZcDbXrecord();
  resbuf* chain = zcutBuildList(1, text, 0);
  EXPECT_EQ(record->setFromRbChain(*chain), Zcad::eOk);
  zcutRelRb(chain);
  ZcDbObjectId record_id;
  EXPECT_EQ(dictionary->setAt(L"KORVEL_TEXT", record, record_id), Zcad::eOk);
  record->close();
}

// The text of each entity of model space's extended data and of its XRecord, by the order of
// the entities.
std::vector<std::pair<std::wstring, std::wstring>> Attached_Texts(ZcDbDatabase* db) {
  std::vector<std::pair<std::wstring, std::wstring>> texts;
  ZcDbObjectPointer<ZcDbBlockTableRecord> btr(db->modelSpaceId(), ZcDb::kForRead);
  for (ZcDbObjectId id : btr->entityIds()) {
    ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
    std::pair<std::wstring, std::wstring> held;
    resbuf* xdata = entity->xData(kApp);
    if (xdata != nullptr && xdata->rbnext != nullptr && xdata->rbnext->restype == 1000)
      held.first = xdata->rbnext->resval.rstring;
    zcutRelRb(xdata);
    ZcDbObjectPointer<ZcDbDictionary> dictionary(entity->extensionDictionary(), ZcDb::kForRead);
    ZcDbObjectId record_id;
    if (dictionary.openStatus() == Zcad::eOk && dictionary->getAt(L"KORVEL_TEXT", record_id) == Zcad::eOk) {
      ZcDbObjectPointer<ZcDbXrecord> record(record_id, ZcDb::kForRead);
      resbuf* chain = nullptr;
      if (record.openStatus() == Zcad::eOk && record->rbChain(&chain) == Zcad::eOk && chain != nullptr)
        held.second = chain->resval.rstring;
      zcutRelRb(chain);
    }
    texts.push_back(held);
  }
  return texts;
}

// The groups each seal of a file filed itself, from its subclass marker on.
std::vector<korvel_test::Dxf_Groups> Own_Groups(const std::string& path) {
  std::vector<korvel_test::Dxf_Groups> own;
  for (const korvel_test::Dxf_Groups& record : korvel_test::Dxf_File_Records(path, "KORVEL_LEAVING_SEAL")) {
    auto marker = std::find(record.begin(), record.end(), std::pair<int, std::string>(100, "KorvelLeavingSeal"));
    own.emplace_back(marker, record.end());
  }
  return own;
}

// Each text, saved with the class loaded, after it left, and saved again by a host without the
// class, reads back with the class as it was filed; so does the same text in the seal's
// extended data and in an XRecord of its extension dictionary.
TEST(DxfLeavingClass, EveryFiledTextComesBackAsItWasFiled) {
  Scratch_Folder folder;
  Register_Classes();
  Classes_Removed_At_End removed;
  ZcDbDatabase db(true, false);
  Add_Record(&db, db.regAppTableId(), new ZcDbRegAppTableRecord(), kApp);
  std::map<int32_t, std::wstring> filed;
  std::vector<std::pair<std::wstring, std::wstring>> attached;
  for (const wchar_t* text : kFiledTexts) {
    auto* seal = new KorvelLeavingSeal();
    seal->code = static_cast<int32_t>(filed.size());
    seal->signer = text;
    filed[seal->code] = text;
    Attach_Text(Append(db.modelSpaceId(), seal), text);
    attached.emplace_back(text, text);
  }
  const std::string loaded = folder.file("\u5DF2\u52A0\u8F7D.dxf");
  ASSERT_EQ(Write_Dxf_File(&db, Wide(loaded)), Zcad::eOk);
  Remove_Classes();
  const std::string left = folder.file("\u5DF2\u5378\u8F7D.dxf");
  ASSERT_EQ(Write_Dxf_File(&db, Wide(left)), Zcad::eOk);
  std::string error;
  auto without = Read(left, &error);
  ASSERT_TRUE(without) << error;
  const std::string again = folder.file("\u518D\u5B58 \u4E00\u6B21.dxf");
  ASSERT_EQ(Write_Dxf_File(without.get(), Wide(again)), Zcad::eOk);

  // Every road writes the seals' own groups alike.
  const auto records = Own_Groups(loaded);
  EXPECT_EQ(records.size(), std::size(kFiledTexts));
  for (const std::string& path : {left, again}) EXPECT_EQ(Own_Groups(path), records) << path;
  Register_Classes();
  for (const std::string& path : {loaded, left, again}) {
    SCOPED_TRACE(path);
    auto read = Read(path, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(Signers(read.get()), filed);
    EXPECT_EQ(Attached_Texts(read.get()), attached);
  }
}

// What a save cannot write is named in its warnings and counted for the run's closing line.
TEST(DxfLeavingClass, AnObjectASaveCannotWriteIsNamedAndCounted) {
  KorvelUnfiledMark::rxInit();
  Scratch_Folder folder;
  {
    ZcDbDatabase db(true, false);
    const ZcDbObjectId id = Append(db.modelSpaceId(), new KorvelUnfiledMark());
    const size_t before = Outputs_Written().objects_left_out;
    DxfWarnings warnings;
    ASSERT_EQ(Write_Dxf_File(&db, Wide(folder.file("\u672A\u5199 \u56FE.dxf")), &warnings), Zcad::eOk);
    EXPECT_NE(Listed(warnings).find("an object of class KorvelUnfiledMark, which has no DXF name (handle " +
                                    Handle_Text(id.handle().value()) + "); left out"),
              std::string::npos)
        << Listed(warnings);
    EXPECT_EQ(Outputs_Written().objects_left_out, before + 1);
  }
  deleteZcRxClass(KorvelUnfiledMark::desc());
}

}  // namespace
}  // namespace platform
