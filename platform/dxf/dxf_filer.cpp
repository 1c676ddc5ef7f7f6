#include "dxf/dxf_filer.h"

#include <cstring>

#include "rx/zcadstrc.h"

namespace platform {

DxfInFiler::DxfInFiler(DxfReadContext& ctx, const DxfRecord& record) : ctx_(ctx), begin_(record.groups.data()) {
  end_ = record.data_end;
  // The handle and owner groups before the first subclass are the reader's.
  while (pos_ < end_ && begin_[pos_].code != 100 && (begin_[pos_].code == 5 || begin_[pos_].code == 330)) ++pos_;
}

bool DxfInFiler::atSubclassData(const wchar_t* name) {
  if (pos_ >= end_ || begin_[pos_].code != 100 || name == nullptr) return false;
  if (ctx_.wide(begin_[pos_].trimmed()) != name) return false;
  last_ = pos_++;
  return true;
}

Zcad::ErrorStatus DxfInFiler::readResBuf(resbuf* rb) {
  if (rb == nullptr) return Zcad::eNullObjectPointer;
  if (pos_ >= end_) return Zcad::eEndOfFile;
  last_ = pos_;
  // One group, or the three groups of a point (a value that does not fit is a warning of the
  // read and reads as 0).
  size_t n = 1;
  const ZcRbValueKind kind = zcutGroupCodeType(begin_[pos_].code);
  if (kind == kRbPoint) {
    while (n < 3 && pos_ + n < end_ && begin_[pos_ + n].code == begin_[pos_].code + 10 * static_cast<int>(n)) ++n;
  }
  resbuf* chain = ctx_.to_chain(DxfSpan(begin_ + pos_, begin_ + pos_ + n));
  pos_ += n;
  if (chain == nullptr) return Zcad::eInvalidDxfCode;
  *rb = *chain;
  rb->rbnext = nullptr;
  // The value's storage now belongs to rb.
  chain->resval.rstring = nullptr;
  chain->resval.rbinary.buf = nullptr;
  std::memset(&chain->resval, 0, sizeof chain->resval);
  zcutRelRb(chain);
  return Zcad::eOk;
}

}  // namespace platform
