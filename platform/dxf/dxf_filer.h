// The group-code filers through which classes that file themselves (custom entities and
// objects of plug-ins) read their DXF data and write it.
#pragma once

#include "db/filer.h"
#include "db/raw_group_filer.h"
#include "dxf/dxf_read_context.h"
#include "dxf/dxf_write_context.h"

namespace platform {

// Reads the groups of one record, from after its handle and owner to its extended data.
class DxfInFiler : public ZcDbDxfFiler {
 public:
  DxfInFiler(DxfReadContext& ctx, const DxfRecord& record);

  Zcad::ErrorStatus filerStatus() const override { return status_; }
  ZcDb::FilerType filerType() const override { return ZcDb::kFileFiler; }
  void setFilerStatus(Zcad::ErrorStatus status) override { status_ = status; }
  void resetFilerStatus() override { status_ = Zcad::eOk; }
  ZcDbDatabase* database() const override { return ctx_.db(); }

  Zcad::ErrorStatus readResBuf(resbuf* rb) override;
  void pushBackItem() override { pos_ = last_; }
  bool atEOF() override { return pos_ >= end_; }
  bool atEndOfObject() override { return pos_ >= end_; }
  bool atExtendedData() override { return false; }
  bool atSubclassData(const wchar_t* subClassName) override;

  Zcad::ErrorStatus writeResBuf(const resbuf&) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeObjectId(ZcDb::DxfCode, const ZcDbObjectId&) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeString(ZcDb::DxfCode, const wchar_t*) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeBool(ZcDb::DxfCode, bool) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeInt8(ZcDb::DxfCode, int8_t) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeInt16(ZcDb::DxfCode, int16_t) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeUInt16(ZcDb::DxfCode, uint16_t) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeInt32(ZcDb::DxfCode, int32_t) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeUInt32(ZcDb::DxfCode, uint32_t) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeInt64(ZcDb::DxfCode, int64_t) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeDouble(ZcDb::DxfCode, double, int) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeHandle(ZcDb::DxfCode, const ZcDbHandle&) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeBytes(ZcDb::DxfCode, const void*, size_t) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writePoint2d(ZcDb::DxfCode, const ZcGePoint2d&, int) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writePoint3d(ZcDb::DxfCode, const ZcGePoint3d&, int) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeVector2d(ZcDb::DxfCode, const ZcGeVector2d&, int) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeVector3d(ZcDb::DxfCode, const ZcGeVector3d&, int) override { return Zcad::eNotApplicable; }
  Zcad::ErrorStatus writeScale3d(ZcDb::DxfCode, const ZcGeScale3d&, int) override { return Zcad::eNotApplicable; }

 private:
  DxfReadContext& ctx_;
  const DxfGroup* begin_;
  size_t pos_ = 0, last_ = 0, end_ = 0;
  Zcad::ErrorStatus status_ = Zcad::eOk;
};

// Writes into the drawing's group stream, each group formatted as the database's group filers
// format it.
class DxfOutFiler : public Group_Text_Filer {
 public:
  explicit DxfOutFiler(DxfWriteContext& ctx) : Group_Text_Filer(const_cast<ZcDbDatabase*>(ctx.db())), out_(ctx.out()) {}

 private:
  void put(int code, std::string_view value) override { out_.raw(code, value); }

  DxfOutput& out_;
};

}  // namespace platform
