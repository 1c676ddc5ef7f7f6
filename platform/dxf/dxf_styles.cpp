/*
 * Reads and writes symbol-table records whose groups are kept as read, and TABLESTYLE objects.
 * Read_Kept_Groups turns a span of groups into kept groups, storing object-naming codes as ids
 * resolved through the read context and all other codes as UTF-8 text. Write_Record_Start and
 * Write_Kept_Groups put them back, so a DIMSTYLE round-trips as its groups without being
 * interpreted. A table style is parsed by position: style-wide groups until the first 7 group,
 * then one run of cell groups per row type in kRowOrder. Write_Table_Style emits the same layout
 * in the same order, so its output reads back through the same rules.
 */
#include "dxf/dxf_styles.h"

#include "db/dbsymtb.h"
#include "db/dbtablestyle.h"
#include "dxf/dxf_enums.h"
#include "script/utf8.h"

namespace platform {

namespace {

// Groups of a DIMSTYLE record that are not dimension values: name, handle, owner, markers.
bool Is_Record_Group(int code) { return code == 2 || code == 105 || code == 100 || code == 330 || code == 360; }

// Colour numbers of table styles: 0 by block, 1-255, 256 by layer, 257 none.
constexpr int kNoColor = 257;

// An index outside 0-256 other than 257, such as -5 or 300, falls back to 256 (by layer) rather
// than being stored as is.
ZcCmColor Index_Color(int index) {
  ZcCmColor color;
  if (index == kNoColor) color.setColorMethod(ZcCm::kNone);
  else color.setColorIndex(static_cast<int16_t>(index >= 0 && index <= 256 ? index : 256));
  return color;
}

// The inverse of Index_Color; a colour given by RGB is turned into an index with lookUpACI, since
// these groups carry only colour numbers.
int Color_Index(const ZcCmColor& color) {
  if (color.isNone()) return kNoColor;
  if (color.isByColor()) return ZcCmEntityColor::lookUpACI(color.red(), color.green(), color.blue());
  return color.colorIndex();
}

}  // namespace

// Groups for which skip returns true are dropped. Values are decoded with the file's code page
// through the context and stored as UTF-8.
std::vector<ZcDbKeptGroup> Read_Kept_Groups(DxfReadContext& ctx, DxfSpan groups, bool (*skip)(int code)) {
  std::vector<ZcDbKeptGroup> kept;
  for (const DxfGroup& g : groups) {
    if (skip(g.code)) continue;
    ZcDbKeptGroup group;
    group.code = static_cast<int16_t>(g.code);
    if (ZcDbKeptGroup::namesObject(g.code)) {
      group.id = ctx.id_of(g.to_handle());
      // A handle that names no object read into this drawing gives a null id, and the group is
      // dropped rather than kept as a dangling reference.
      if (group.id.isNull()) continue;
    } else {
      group.value = To_Utf8(ctx.wide(g.value));
    }
    kept.push_back(std::move(group));
  }
  return kept;
}

void Write_Record_Start(DxfOutput& out, const char* subclass, const ZcDbSymbolTableRecord* record,
                        const std::vector<ZcDbKeptGroup>& groups, int flags) {
  out.raw(100, "AcDbSymbolTableRecord");
  out.raw(100, subclass);
  out.text(2, record->name());
  bool kept_flags = false;
  for (const ZcDbKeptGroup& g : groups) kept_flags = kept_flags || g.code == 70;
  // A kept 70 group is written later by Write_Kept_Groups, so writing the flags here as well would
  // give the record two 70 groups.
  if (!kept_flags) out.integer(70, flags);
}

void Write_Kept_Groups(DxfOutput& out, const ZcDbSymbolTableRecord* record, const std::vector<ZcDbKeptGroup>& groups) {
  for (const ZcDbKeptGroup& g : groups) {
    if (!ZcDbKeptGroup::namesObject(g.code)) {
      out.raw(g.code, g.value);
    } else if (!g.id.isNull() && !g.id.isErased() && g.id.database() == record->database()) {
      out.handle(g.code, DxfWriteContext::handle(g.id));
    }
  }
}

void Read_Dim_Style(DxfReadContext& ctx, const DxfRecord& record, ZcDbDimStyleTableRecord* style) {
  // Is_Record_Group leaves out name, handle, owner and markers, which the table reader and writer
  // handle themselves; every other group of the subclass is kept in order.
  style->setKeptGroups(Read_Kept_Groups(ctx, record.subclass("AcDbDimStyleTableRecord"), Is_Record_Group));
}

void Write_Dim_Style(DxfOutput& out, const ZcDbDimStyleTableRecord* style) {
  // The flags passed are 0, so the 70 group comes from the kept groups whenever the file had one.
  Write_Record_Start(out, "AcDbDimStyleTableRecord", style, style->keptGroups(), 0);
  Write_Kept_Groups(out, style, style->keptGroups());
}

// TABLESTYLE: style-wide values, then one run of cell groups per row type (data, title,
// header), each starting with its text style's name (7).
ZcDbTableStyle* Read_Table_Style(DxfReadContext& ctx, const DxfRecord& record) {
  auto* style = new ZcDbTableStyle();
  DxfSpan s = record.subclass("AcDbTableStyle");
  int row = -1;  // index into the row order; -1 while the style-wide groups last
  bool past_version = false;  // a 280 before the style-wide values is the version
  for (const DxfGroup& g : s) {
    if (g.code == 7) {
      // The first three 7 groups start the runs for kRowOrder[0], [1] and [2]; a fourth ends
      // reading, and the rest of the subclass is ignored.
      if (++row >= 3) break;
      const ZcDbObjectId text_style = ctx.text_style(g.value);
      // A text style name that the context cannot resolve leaves that row's text style unchanged.
      if (!text_style.isNull()) style->setTextStyle(text_style, ZcDbTableStyle::kRowOrder[row]);
      continue;
    }
    if (row < 0) {
      // Write_Table_Style emits "280 0" before 3, 70, 71, 40 and 41, and the title flag as a
      // second 280 after them; a 280 seen before any of those codes is therefore ignored.
      past_version = past_version || g.code == 3 || g.code == 70 || g.code == 71 || g.code == 40 || g.code == 41;
      switch (g.code) {
        case 3: style->setDescription(ctx.wide(g.value).c_str()); break;
        case 70: style->setFlowDirection(g.to_int() == 1 ? ZcDb::kBtoT : ZcDb::kTtoB); break;
        case 71: style->setBitFlags(static_cast<uint32_t>(g.to_int())); break;
        case 40: style->setHorzCellMargin(g.to_double()); break;
        case 41: style->setVertCellMargin(g.to_double()); break;
        case 280: if (past_version) style->suppressTitleRow(g.to_int() != 0); break;
        case 281: style->suppressHeaderRow(g.to_int() != 0); break;
        default: break;
      }
      continue;
    }
    // rows is the row type of the current run, passed to every setter below so that each value
    // applies to that row only.
    const int rows = ZcDbTableStyle::kRowOrder[row];
    ZcValue::DataType type = ZcValue::kGeneral;
    ZcValue::UnitType unit = ZcValue::kUnitless;
    // Each of these three code ranges picks a grid line by its offset into kGridOrder; for example
    // 276 sets the weight of kGridOrder[2] and 66 sets its colour.
    if (g.code >= 274 && g.code <= 279) {
      style->setGridLineWeight(Dxf_Line_Weight(g, ZcDb::kLnWtByBlock), ZcDbTableStyle::kGridOrder[g.code - 274], rows);
    } else if (g.code >= 284 && g.code <= 289) {
      style->setGridVisibility(g.to_int() != 0 ? ZcDb::kVisible : ZcDb::kInvisible,
                               ZcDbTableStyle::kGridOrder[g.code - 284], rows);
    } else if (g.code >= 64 && g.code <= 69) {
      style->setGridColor(Index_Color(g.to_int()), ZcDbTableStyle::kGridOrder[g.code - 64], rows);
    } else {
      switch (g.code) {
        case 140: style->setTextHeight(g.to_double(), rows); break;
        case 170: style->setAlignment(static_cast<ZcDb::CellAlignment>(Dxf_Enum_Value(g, ZcDb::kTopLeft, ZcDb::kBottomRight, ZcDb::kTopLeft)), rows); break;
        case 62: style->setColor(Index_Color(g.to_int()), rows); break;
        case 63: style->setBackgroundColor(Index_Color(g.to_int()), rows); break;
        case 283: style->setBackgroundColorNone(g.to_int() == 0, rows); break;
        case 90:
          // 90 and 91 each give one half of the data type and unit pair, so the current pair is
          // read first and the other half is kept.
          style->getDataType(type, unit, ZcDbTableStyle::kRowOrder[row]);
          style->setDataType(static_cast<ZcValue::DataType>(Dxf_Enum_Value(g, 0, 2 * ZcValue::kGeneral - 1, type)), unit, rows);
          break;
        case 91:
          style->getDataType(type, unit, ZcDbTableStyle::kRowOrder[row]);
          style->setDataType(type, static_cast<ZcValue::UnitType>(Dxf_Enum_Value(g, 0, 2 * ZcValue::kVolume - 1, unit)), rows);
          break;
        case 1: style->setFormat(ctx.wide(g.value).c_str(), rows); break;
        default: break;
      }
    }
  }
  return style;
}

void Write_Table_Style(DxfWriteContext& ctx, const ZcDbTableStyle* style) {
  DxfOutput& out = ctx.out();
  // The 280 written right after the marker is the version group that the reader skips; it must
  // come before the description for past_version to work.
  ctx.object_start("TABLESTYLE", style);
  out.raw(100, "AcDbTableStyle");
  out.integer(280, 0);
  out.text(3, style->description());
  out.integer(70, style->flowDirection());
  out.integer(71, style->bitFlags());
  out.real(40, style->horzCellMargin());
  out.real(41, style->vertCellMargin());
  out.integer(280, style->isTitleSuppressed() ? 1 : 0);
  out.integer(281, style->isHeaderSuppressed() ? 1 : 0);
  for (ZcDb::RowType row : ZcDbTableStyle::kRowOrder) {
    const std::wstring text_style = DxfWriteContext::record_name(style->textStyle(row));
    // A row without a text style still writes a 7 group ("Standard"), because the reader uses each
    // 7 to start the next row's run.
    out.text(7, text_style.empty() ? L"Standard" : text_style);
    out.real(140, style->textHeight(row));
    out.integer(170, style->alignment(row));
    out.integer(62, Color_Index(style->color(row)));
    out.integer(63, Color_Index(style->backgroundColor(row)));
    out.integer(283, style->isBackgroundColorNone(row) ? 0 : 1);
    ZcValue::DataType type = ZcValue::kGeneral;
    ZcValue::UnitType unit = ZcValue::kUnitless;
    style->getDataType(type, unit, row);
    out.integer(90, type);
    out.integer(91, unit);
    out.text(1, style->format(row));
    // The six grid lines follow kGridOrder, with codes 274, 284 and 64 plus the same offset i that
    // the reader subtracts.
    for (int i = 0; i < 6; ++i) {
      const ZcDb::GridLineType grid = ZcDbTableStyle::kGridOrder[i];
      out.integer(274 + i, style->gridLineWeight(grid, row));
      out.integer(284 + i, style->gridVisibility(grid, row) == ZcDb::kVisible ? 1 : 0);
      out.integer(64 + i, Color_Index(style->gridColor(grid, row)));
    }
  }
}

}  // namespace platform
