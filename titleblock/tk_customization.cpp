/*
 * Reads and writes one title-block definition and the catalogue's text settings as a sequence of
 * line tokens. Reading goes through a Token_Field_Reader that gates each field by the version from
 * which it exists. Writing goes through the Write_*_Line helpers, in the same order Read consumes
 * the fields. Tokens_Of gives the token count of a record for a version. Range_Of_Type maps
 * range-type numbers onto the stored boxes.
 */
#include "titleblock/tk_customization.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/option_fields.h"
#include "core/text_tokens.h"

namespace {

// A box as min x, min y, max x, max y; false when its min exceeds its max or a value is no
// finite number (no box the program writes).
bool Read_Range(Token_Field_Reader& reader, ZcDbExtents& range, int32_t since)
{
    // Starts from the current box, so when the fields are gated out for this version the box keeps
    // its values.
    double v[4] = {range.minPoint().x, range.minPoint().y, range.maxPoint().x, range.maxPoint().y};
    for (double& value : v)
        reader.Real(value, since);
    // When the reader is not reading, the box is left untouched and counts as valid.
    if (!reader.Reading())
        return true;
    // The box is stored even when the check below then fails.
    range = ZcDbExtents(ZcGePoint3d(v[0], v[1], 0.0), ZcGePoint3d(v[2], v[3], 0.0));
    // For example, min (0,0) and max (800,600) pass, but a min x of 900 against a max x of 800
    // fails.
    return std::all_of(std::begin(v), std::end(v), [](double value) { return std::isfinite(value); }) &&
           v[0] <= v[2] && v[1] <= v[3];
}

void Write_Range(std::ostream& out, const ZcDbExtents& range)
{
    // An invalid box is written as zeros, so every box still takes exactly four tokens, which
    // Tokens_Of counts on.
    const ZcDbExtents box = range.isValid() ? range : Zero_Extents();
    Write_Real_Line(out, box.minPoint().x);
    Write_Real_Line(out, box.minPoint().y);
    Write_Real_Line(out, box.maxPoint().x);
    Write_Real_Line(out, box.maxPoint().y);
}

}  // namespace

bool TK_Customization::Read(std::istream& in, int32_t file_version)
{
    Token_Field_Reader reader(in, file_version, Stamp_Gate::At_Least);
    reader.Text(Title, 0);
    reader.Text(Block_Name, 0);
    reader.Text(Name_Rule, 0);
    reader.Real(Angle, 0);
    reader.Real(Scale, 0);
    reader.Int(Paper.Long_Side, 0);
    reader.Int(Paper.Short_Side, 0);
    // Standard is not part of the record, so every paper read here is marked non-standard.
    Paper.Standard = false;
    bool boxes = true;
    // Read_Range stands before the && so each box is read even after an earlier one failed.
    // Reversed, short-circuiting would skip the reads and shift every later field.
    for (ZcDbExtents* range : {&Frame_Ext, &Range_A, &Range_B, &Range_C, &Range_D, &Range_E, &Range_F,
                               &Stamp_Range_1, &Stamp_Range_2, &Stamp_Range_3})
        boxes = Read_Range(reader, *range, 0) && boxes;
    reader.Int(Seq_Digits, 0);
    reader.Int(Priority, 0);
    boxes = Read_Range(reader, Plot_Range, Since_Plot_Range) && boxes;
    reader.Int(Is_Dynamic, Since_Is_Dynamic);
    boxes = Read_Range(reader, Stamp_Range_4, Since_Stamp_Range_4) && boxes;
    // A stream that ran out returns false before any value is checked.
    if (reader.Cut_Short())
        return false;
    // Only values the fields can hold: a value out of place is another field's.
    return boxes && !Block_Name.IsEmpty() && std::isfinite(Angle) && std::isfinite(Scale) && Scale > 0.0 &&
           Paper.Short_Side > 0 && Paper.Long_Side >= Paper.Short_Side && Seq_Digits >= 1 && Seq_Digits <= 5 &&
           Priority >= 0 && Priority <= 8 && (Is_Dynamic == 0 || Is_Dynamic == 1);
}

// The base is 3 texts + 2 reals + 2 ints + 10 boxes × 4 + 2 ints = 49. A file at Since_Is_Dynamic
// takes 49 + 4 + 1 = 54, and one at Since_Stamp_Range_4 or later takes 58.
int TK_Customization::Tokens_Of(int32_t file_version)
{
    // Three texts, the angle, scale and paper, ten boxes, the digits and priority; then the
    // fields of later versions.
    return 49 + (file_version >= Since_Plot_Range ? 4 : 0) + (file_version >= Since_Is_Dynamic ? 1 : 0) +
           (file_version >= Since_Stamp_Range_4 ? 4 : 0);
}

// Writes every field whatever the version it was read from, so the output always has the latest
// 58-token layout.
void TK_Customization::Write(std::ostream& out) const
{
    Write_Escaped_Line(out, Title);
    Write_Escaped_Line(out, Block_Name);
    Write_Escaped_Line(out, Name_Rule);
    Write_Real_Line(out, Angle);
    Write_Real_Line(out, Scale);
    Write_Int_Line(out, Paper.Long_Side);
    Write_Int_Line(out, Paper.Short_Side);
    for (const ZcDbExtents* range : {&Frame_Ext, &Range_A, &Range_B, &Range_C, &Range_D, &Range_E, &Range_F,
                                     &Stamp_Range_1, &Stamp_Range_2, &Stamp_Range_3})
        Write_Range(out, *range);
    Write_Int_Line(out, Seq_Digits);
    Write_Int_Line(out, Priority);
    Write_Range(out, Plot_Range);
    Write_Int_Line(out, Is_Dynamic);
    Write_Range(out, Stamp_Range_4);
}

const ZcDbExtents& TK_Customization::Range_Of_Type(int range_type) const
{
    switch (range_type) {
    case TK_Range_A: return Range_A;
    case TK_Range_B: return Range_B;
    case TK_Range_C: return Range_C;
    case TK_Range_D: return Range_D;
    case TK_Range_E: return Range_E;
    case TK_Range_F: return Range_F;
    case TK_Range_Stamp_1: return Stamp_Range_1;
    case TK_Range_Stamp_2: return Stamp_Range_2;
    case TK_Range_Stamp_3: return Stamp_Range_3;
    case TK_Range_Stamp_4: return Stamp_Range_4;
    // Covers TK_Range_Plot and every number not listed above.
    default: return Plot_Range;
    }
}

ZcDbExtents& TK_Customization::Range_Of_Type(int range_type)
{
    // Delegates to the const overload so the mapping lives in one switch.
    return const_cast<ZcDbExtents&>(static_cast<const TK_Customization&>(*this).Range_Of_Type(range_type));
}

bool TK_Text_Settings::Read(std::istream& in)
{
    // Version 0 with every field gated at 0 means all thirteen fields are always read.
    Token_Field_Reader reader(in, 0, Stamp_Gate::At_Least);
    reader.Text(Style_Name, 0);
    reader.Text(Font_File, 0);
    reader.Text(Big_Font_File, 0);
    reader.Real(Style_Height, 0);
    reader.Real(Style_Width, 0);
    reader.Int(Style_Is_Shx, 0);
    reader.Real(Text_Height, 0);
    reader.Real(Text_Width, 0);
    reader.Int(Text_Color, 0);
    reader.Text(Layer_Name, 0);
    reader.Int(Layer_Color, 0);
    reader.Text(Layer_Linetype, 0);
    reader.Int(Layer_Lineweight, 0);
    // A layer colour of 0 or below resets the colour, linetype and lineweight together to the
    // member defaults.
    if (Layer_Color <= 0) {
        Layer_Color = 1;
        Layer_Linetype = L"Continuous";
        Layer_Lineweight = -3;
    }
    // Only a stream that ran out fails; the values themselves are not checked.
    return !reader.Cut_Short();
}

void TK_Text_Settings::Write(std::ostream& out) const
{
    // Same field order as Read, so written settings read back field for field.
    Write_Escaped_Line(out, Style_Name);
    Write_Escaped_Line(out, Font_File);
    Write_Escaped_Line(out, Big_Font_File);
    Write_Real_Line(out, Style_Height);
    Write_Real_Line(out, Style_Width);
    Write_Int_Line(out, Style_Is_Shx);
    Write_Real_Line(out, Text_Height);
    Write_Real_Line(out, Text_Width);
    Write_Int_Line(out, Text_Color);
    Write_Escaped_Line(out, Layer_Name);
    Write_Int_Line(out, Layer_Color);
    Write_Escaped_Line(out, Layer_Linetype);
    Write_Int_Line(out, Layer_Lineweight);
}
