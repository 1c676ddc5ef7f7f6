// ZcDbText, ZcDbAttribute, ZcDbAttributeDefinition.
#include <cmath>
#include <memory>
#include <vector>

#include "db/db_internal.h"
#include "db/dbtext.h"
#include "db/geom_util.h"
#include "db/gi.h"
#include "db/text_codes.h"
#include "db/text_metrics.h"
#include "db/vertical_text.h"

ZCRX_DXF_DEFINE_MEMBERS(ZcDbText, ZcDbEntity, 0, 0, 0, TEXT, AutoCAD)
ZCRX_DXF_DEFINE_MEMBERS(ZcDbAttribute, ZcDbText, 0, 0, 0, ATTRIB, AutoCAD)
ZCRX_DXF_DEFINE_MEMBERS(ZcDbAttributeDefinition, ZcDbText, 0, 0, 0, ATTDEF, AutoCAD)

#define ZC_WRITE_OR_FAIL() \
    if (!assertWriteEnabled()) return Zcad::eNotOpenForWrite

namespace {

struct Text_Segment {
    ZcGePoint3d from, to;
};

// The underlines and overlines of a laid-out text, leaning with its obliquing.
std::vector<Text_Segment> Text_Stroke_Segments(const ZcDbText::Layout& l, double oblique, const platform::Decoded_Text& d)
{
    std::vector<Text_Segment> out;
    // Each stroke is slid along the baseline by its rise times tan(oblique), so that it keeps to
    // the leaning glyphs. With zero obliquing the shift is zero.
    const double shear = std::tan(oblique);
    for (const platform::Text_Stroke_Span& span : d.strokes) {
        const double x0 = platform::Measure_Text_Line(d.plain.substr(0, span.begin), l.height, l.widthFactor).width;
        const double x1 = platform::Measure_Text_Line(d.plain.substr(0, span.end), l.height, l.widthFactor).width;
        // The rise is a fraction of the laid-out height, so fitted or aligned text that changed
        // l.height moves its strokes with it.
        const double y = (span.overline ? platform::kOverlineRise : platform::kUnderlineRise) * l.height;
        out.push_back({l.origin + l.direction * (x0 + y * shear) + l.up * y, l.origin + l.direction * (x1 + y * shear) + l.up * y});
    }
    return out;
}

// Each character of a vertical text with the left end of its baseline.
template <typename Take>
void For_Each_Vertical_Character(const ZcDbText::Layout& l, const std::wstring& s, Take take)
{
    // The first cell's top is placed on the layout origin, so the first baseline lies one height
    // below it. The top a further column would take is not used.
    double next_top = 0.0;
    for (const platform::Vertical_Character& c : platform::Vertical_Characters(s, l.height, l.widthFactor, 0.0, next_top))
        take(l.origin + l.direction * c.x + l.up * c.y, s.substr(c.begin, c.count));
}

// A copy of an attribute's multiline text (nullptr for none).
std::unique_ptr<ZcDbMText> Copy_MText(const ZcDbMText* src)
{
    if (src == nullptr) return nullptr;
    // The clone is cast back to ZcDbMText and handed to a unique_ptr, which then owns it.
    return std::unique_ptr<ZcDbMText>(ZcDbMText::cast(src->clone()));
}

// A presence flag goes before the fields so that File_In_MText can tell an absent text from a
// present one. The two must keep the same order.
void File_Out_MText(ZcDbDwgFiler* f, const ZcDbMText* mtext)
{
    f->writeBool(mtext != nullptr);
    if (mtext) mtext->dwgOutFields(f);
}

void File_In_MText(ZcDbDwgFiler* f, std::unique_ptr<ZcDbMText>& mtext)
{
    bool present = false;
    f->readBool(&present);
    if (!present) {
        mtext.reset();
        return;
    }
    // An existing object is reused and its fields overwritten; only a missing one is created.
    if (!mtext) mtext = std::make_unique<ZcDbMText>();
    mtext->dwgInFields(f);
}

// Keeps a copy of src (nullptr: none); false when it cannot be copied.
bool Keep_MText_Copy(std::unique_ptr<ZcDbMText>& kept, const ZcDbMText* src)
{
    std::unique_ptr<ZcDbMText> copy = Copy_MText(src);
    // A non-null source whose copy came back empty is a failure, and kept is left as it was.
    if (src && !copy) return false;
    kept = std::move(copy);
    return true;
}

}  // namespace

ZcDbText::ZcDbText(const ZcGePoint3d& position, const wchar_t* text, ZcDbObjectId style, double height,
                   double rotation)
    : mPosition(position), mAlignmentPoint(position), mRotation(rotation), mHeight(height), mText(text ? text : L""),
      mStyle(style)
{
}

Zcad::ErrorStatus ZcDbText::setPosition(const ZcGePoint3d& pt) { ZC_WRITE_OR_FAIL(); mPosition = pt; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbText::setAlignmentPoint(const ZcGePoint3d& pt) { ZC_WRITE_OR_FAIL(); mAlignmentPoint = pt; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbText::setNormal(const ZcGeVector3d& n)
{
    // A zero vector is refused before the write check. Any other is stored as a unit vector, which
    // layout and subTransformBy build their axes from.
    if (n.isZeroLength()) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mNormal = n.normal();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbText::setThickness(double t) { ZC_WRITE_OR_FAIL(); mThickness = t; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbText::setOblique(double a)
{
    // Obliquing is limited to 85 degrees either way, in radians. The small tolerance lets exactly
    // 85 degrees, once converted, pass.
    if (std::fabs(a) > 85.0 * platform::kPi / 180.0 + 1e-12) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mOblique = a;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbText::setRotation(double a) { ZC_WRITE_OR_FAIL(); mRotation = a; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbText::setHeight(double h)
{
    // Written as !(h > 0) so that NaN is refused along with zero and negative heights;
    // setWidthFactor does the same.
    if (!(h > 0.0)) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mHeight = h;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbText::setWidthFactor(double w)
{
    if (!(w > 0.0)) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mWidthFactor = w;
    return Zcad::eOk;
}
// mGeneration is a bit set. Mirroring in X sets or clears the value 2 and mirroring in Y the value
// 4, leaving the other bits alone.
Zcad::ErrorStatus ZcDbText::mirrorInX(bool m) { ZC_WRITE_OR_FAIL(); mGeneration = m ? (mGeneration | 2) : (mGeneration & ~2); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbText::mirrorInY(bool m) { ZC_WRITE_OR_FAIL(); mGeneration = m ? (mGeneration | 4) : (mGeneration & ~4); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbText::setHorizontalMode(ZcDb::TextHorzMode m)
{
    if (m < ZcDb::kTextLeft || m > ZcDb::kTextFit) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mHorizontal = m;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbText::setVerticalMode(ZcDb::TextVertMode m)
{
    if (m < ZcDb::kTextBase || m > ZcDb::kTextTop) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mVertical = m;
    return Zcad::eOk;
}
wchar_t* ZcDbText::textString() const { return platform::Dup_String(mText.c_str()); }
Zcad::ErrorStatus ZcDbText::setTextString(const wchar_t* text)
{
    // A null pointer is refused, but an empty string is a valid text.
    if (text == nullptr) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mText = text;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbText::setTextStyle(ZcDbObjectId id) { ZC_WRITE_OR_FAIL(); mStyle = id; return Zcad::eOk; }

// Works out where and how large the line is drawn: its axes, its height and width factor after
// fitting, its measured box and its origin. subGetGeomExtents, subWorldDraw and adjustAlignment
// all start from this.
ZcDbText::Layout ZcDbText::layout() const
{
    Layout l;
    ZcGeVector3d x, y;
    platform::Plane_Axes(mNormal, x, y);
    // The rotation is measured in the normal's plane from that plane's own x axis.
    ZcGeVector3d rotDir = x * std::cos(mRotation) + y * std::sin(mRotation);
    l.height = mHeight;
    l.widthFactor = mWidthFactor;
    std::wstring s = platform::Decode_Text_Codes(displayString()).plain;
    // Vertical styles leave here for their own placement.
    if (platform::Style_Stands_Vertical(mStyle)) return verticalLayout(l, rotDir, s);
    // Align and Fit run the line from the position to the alignment point, scaling by the span
    // over the natural width. Fit scales the width factor and Align the height; a natural width of
    // 10 and a span of 20 doubles either. A zero span or empty text keeps rotation and sizes.
    bool fitted = mHorizontal == ZcDb::kTextAlign || mHorizontal == ZcDb::kTextFit;
    if (fitted) {
        ZcGeVector3d span = mAlignmentPoint - mPosition;
        double target = span.length();
        if (target > 0.0) rotDir = span / target;
        platform::Text_Line_Box natural = platform::Measure_Text_Line(s, l.height, l.widthFactor);
        if (natural.width > 0.0 && target > 0.0) {
            if (mHorizontal == ZcDb::kTextFit) l.widthFactor *= target / natural.width;
            else l.height *= target / natural.width;
        }
    }
    // Mirroring in X reverses only the run direction. Up is taken from the unmirrored direction,
    // so only mirroring in Y flips it.
    l.direction = isMirroredInX() ? -rotDir : rotDir;
    l.up = mNormal.crossProduct(rotDir).normal();
    if (isMirroredInY()) l.up = -l.up;
    // The line is measured again after fitting, so width and bottom reflect the scaled sizes.
    platform::Text_Line_Box box = platform::Measure_Text_Line(s, l.height, l.widthFactor);
    l.width = box.width;
    l.bottom = box.bottom;
    if (isDefaultAlignment() || fitted) {
        // A fitted text mirrored in X still fills its span: it runs back from the second point.
        l.origin = fitted && isMirroredInX() ? mAlignmentPoint : mPosition;
        return l;
    }
    double dx = 0.0, dy = 0.0;
    // Other placements shift the origin back from the alignment point: Center and Mid by half the
    // width, Right by all of it.
    switch (mHorizontal) {
    case ZcDb::kTextCenter:
    case ZcDb::kTextMid: dx = -l.width / 2.0; break;
    case ZcDb::kTextRight: dx = -l.width; break;
    default: break;
    }
    // Mid centres between the box's bottom and the height whatever the vertical mode: a height of
    // 2.5 with a bottom of -0.5 gives dy = -1. The other modes put the bottom, half height or top
    // on the alignment point; Base leaves the baseline there.
    if (mHorizontal == ZcDb::kTextMid) {
        dy = -(l.bottom + l.height) / 2.0;
    } else {
        switch (mVertical) {
        case ZcDb::kTextBottom: dy = -l.bottom; break;
        case ZcDb::kTextVertMid: dy = -l.height / 2.0; break;
        case ZcDb::kTextTop: dy = -l.height; break;
        default: break;
        }
    }
    // For Right and Top, with a width of 10 and a height of 2, the origin is the alignment point
    // less 10 along the direction and 2 along up.
    l.origin = mAlignmentPoint + l.direction * dx + l.up * dy;
    return l;
}

// l arrives with its height and width factor set. Its width becomes the column's length down the
// page rather than a line width.
ZcDbText::Layout ZcDbText::verticalLayout(Layout l, const ZcGeVector3d& rotDir, const std::wstring& s) const
{
    // The column runs down from the top centre of its first character: the start point, or the
    // alignment point at the column's top, middle or bottom. A vertical text is neither fitted
    // nor aligned between two points, nor placed by its top or bottom line.
    l.vertical = true;
    l.direction = isMirroredInX() ? -rotDir : rotDir;
    l.up = mNormal.crossProduct(rotDir).normal();
    if (isMirroredInY()) l.up = -l.up;
    double next_top = 0.0;
    l.width = platform::Vertical_Column_Length(
        platform::Vertical_Characters(s, l.height, l.widthFactor, 0.0, next_top).size(), l.height);
    double down = 0.0;
    // Right hangs the column a full length above the alignment point, and Center or Mid half a
    // length. The alignment point then ends at the column's bottom or middle.
    switch (mHorizontal) {
    case ZcDb::kTextCenter:
    case ZcDb::kTextMid: down = l.width / 2.0; break;
    case ZcDb::kTextRight: down = l.width; break;
    default: break;
    }
    const bool fromStart = isDefaultAlignment() || mHorizontal == ZcDb::kTextAlign || mHorizontal == ZcDb::kTextFit;
    l.origin = fromStart ? mPosition : mAlignmentPoint + l.up * down;
    return l;
}

// For Align and Fit, recomputes the rotation from the span, keeping it when the span is zero.
// Other non-default alignments store the computed origin as the position. The default alignment
// changes nothing.
Zcad::ErrorStatus ZcDbText::adjustAlignment(const ZcDbDatabase*)
{
    ZC_WRITE_OR_FAIL();
    if (mHorizontal == ZcDb::kTextAlign || mHorizontal == ZcDb::kTextFit) {
        ZcGeVector3d span = mAlignmentPoint - mPosition;
        if (!span.isZeroLength()) {
            ZcGeVector3d x, y;
            platform::Plane_Axes(mNormal, x, y);
            mRotation = platform::Angle_In_Plane(span, x, y);
        }
        return Zcad::eOk;
    }
    if (!isDefaultAlignment()) mPosition = layout().origin;
    return Zcad::eOk;
}

// Carries the text's frame through the matrix, not just its points, so that rotation, mirroring,
// height and width factor follow skew and uneven scaling.
Zcad::ErrorStatus ZcDbText::subTransformBy(const ZcGeMatrix3d& xform)
{
    ZcGeVector3d x, y;
    platform::Plane_Axes(mNormal, x, y);
    ZcGeVector3d rotDir = x * std::cos(mRotation) + y * std::sin(mRotation);
    ZcGeVector3d up = mNormal.crossProduct(rotDir);
    ZcGeVector3d ld = platform::Xform_Vector(xform, rotDir), lu = platform::Xform_Vector(xform, up);
    ZcGeVector3d n = platform::Xform_Vector(xform, mNormal);
    // Degenerate results are refused before any member changes, leaving the text as it was.
    if (n.isZeroLength() || ld.isZeroLength() || lu.isZeroLength()) return Zcad::eDegenerateGeometry;
    n = n.normal();
    // A matrix that reverses orientation makes direction cross up point against the new normal.
    bool mirrored = ld.crossProduct(lu).dotProduct(n) < 0.0;
    mPosition.transformBy(xform);
    mAlignmentPoint.transformBy(xform);
    mNormal = n;
    ZcGeVector3d nx, ny;
    platform::Plane_Axes(mNormal, nx, ny);
    // When mirrored, the rotation comes from the reversed direction and the X-mirror bit is
    // toggled. Layout's reversal then brings the run back to ld, so the text still reads along the
    // transformed baseline.
    mRotation = platform::Angle_In_Plane(mirrored ? -ld : ld, nx, ny);
    if (mirrored) mGeneration ^= 2;
    // Height scales with the transformed up vector, and the width factor with the run's scale over
    // that. With unit axes, doubling only along the run doubles the width factor, and a uniform
    // factor of 3 triples the height and keeps the width factor.
    double hs = lu.length();
    mWidthFactor *= ld.length() / hs;
    mHeight *= hs;
    // An embedded multiline text follows the same matrix, and its status becomes the result.
    if (ZcDbMText* mtext = embeddedMText()) return mtext->transformBy(xform);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbText::subGetGeomExtents(ZcDbExtents& extents) const
{
    if (const ZcDbMText* mtext = embeddedMText()) {
        ZcDbExtents own;
        Zcad::ErrorStatus es = mtext->getGeomExtents(own);
        if (es == Zcad::eOk) extents.addExt(own);
        return es;
    }
    platform::Decoded_Text d = platform::Decode_Text_Codes(displayString());
    // A text that shows no character has no extents, as in the host.
    if (d.plain.empty()) return Zcad::eInvalidExtents;
    Layout l = layout();
    // A vertical column adds each character's box at its own baseline point; underlines and
    // overlines are not added for it.
    if (l.vertical) {
        For_Each_Vertical_Character(l, d.plain, [&](const ZcGePoint3d& at, const std::wstring& c) {
            platform::Add_Text_Line_Extents(extents, at, l.direction, l.up, l.height, l.widthFactor, mOblique, c);
        });
        return Zcad::eOk;
    }
    platform::Add_Text_Line_Extents(extents, l.origin, l.direction, l.up, l.height, l.widthFactor, mOblique, d.plain);
    // Stroke ends are added as points so that strokes reaching past the glyph boxes are included.
    for (const Text_Segment& seg : Text_Stroke_Segments(l, mOblique, d)) {
        extents.addPoint(seg.from);
        extents.addPoint(seg.to);
    }
    return Zcad::eOk;
}

bool ZcDbText::subWorldDraw(ZcGiWorldDraw* mode)
{
    // The embedded multiline text, when present, is drawn instead, after taking this entity's
    // common properties. An empty decoded text draws nothing and still reports success.
    if (ZcDbMText* mtext = embeddedMText()) {
        mtext->setPropertiesFrom(this);
        return mtext->worldDraw(mode);
    }
    platform::Decoded_Text d = platform::Decode_Text_Codes(displayString());
    if (d.plain.empty()) return true;
    Layout l = layout();
    // The drawn normal comes from direction cross up, not from mNormal. A text mirrored in just
    // one of X or Y is therefore drawn with a reversed normal and appears mirrored.
    ZcGeVector3d normal = l.direction.crossProduct(l.up).normal();
    if (l.vertical) {
        For_Each_Vertical_Character(l, d.plain, [&](const ZcGePoint3d& at, const std::wstring& c) {
            mode->geometry().text(at, normal, l.direction, l.height, l.widthFactor, mOblique, c.c_str());
        });
        return true;
    }
    mode->geometry().text(l.origin, normal, l.direction, l.height, l.widthFactor, mOblique, d.plain.c_str());
    for (const Text_Segment& seg : Text_Stroke_Segments(l, mOblique, d)) {
        const ZcGePoint3d points[2] = {seg.from, seg.to};
        mode->geometry().polyline(2, points);
    }
    return true;
}

// Fields are read in the order dwgOutFields writes them, and the filer's status at the end reports
// any read that failed along the way.
Zcad::ErrorStatus ZcDbText::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    f->readPoint3d(&mPosition);
    f->readPoint3d(&mAlignmentPoint);
    f->readVector3d(&mNormal);
    f->readDouble(&mThickness);
    f->readDouble(&mOblique);
    f->readDouble(&mRotation);
    f->readDouble(&mHeight);
    f->readDouble(&mWidthFactor);
    // Generation bits and both modes travel as 32-bit integers and are cast back to their types.
    int32_t gen = 0, h = 0, v = 0;
    f->readInt32(&gen);
    f->readInt32(&h);
    f->readInt32(&v);
    mGeneration = gen;
    mHorizontal = ZcDb::TextHorzMode(h);
    mVertical = ZcDb::TextVertMode(v);
    f->readString(mText);
    ZcDbHardPointerId style;
    f->readHardPointerId(&style);
    mStyle = style;
    return f->filerStatus();
}

Zcad::ErrorStatus ZcDbText::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbEntity::dwgOutFields(f);
    f->writePoint3d(mPosition);
    f->writePoint3d(mAlignmentPoint);
    f->writeVector3d(mNormal);
    f->writeDouble(mThickness);
    f->writeDouble(mOblique);
    f->writeDouble(mRotation);
    f->writeDouble(mHeight);
    f->writeDouble(mWidthFactor);
    f->writeInt32(mGeneration);
    f->writeInt32(int32_t(mHorizontal));
    f->writeInt32(int32_t(mVertical));
    f->writeString(mText.c_str());
    f->writeHardPointerId(mStyle);
    return f->filerStatus();
}

// Attributes.

ZcDbAttribute::ZcDbAttribute(const ZcGePoint3d& position, const wchar_t* text, const wchar_t* tag, ZcDbObjectId style)
    : ZcDbText(position, text, style), mTag(tag ? tag : L"")
{
}

wchar_t* ZcDbAttribute::tag() const { return platform::Dup_String(mTag.c_str()); }

Zcad::ErrorStatus ZcDbAttribute::setTag(const wchar_t* tag)
{
    // A tag must be non-null, non-empty and free of spaces; ZcDbAttributeDefinition::setTag
    // applies the same rule.
    if (tag == nullptr || *tag == 0 || std::wcschr(tag, L' ')) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mTag = tag;
    return Zcad::eOk;
}
// The value 1 in mFlags marks the attribute invisible; the other bits are kept.
Zcad::ErrorStatus ZcDbAttribute::setInvisible(bool v) { ZC_WRITE_OR_FAIL(); mFlags = v ? (mFlags | 1) : (mFlags & ~1); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbAttribute::setLockPositionInBlock(bool v) { ZC_WRITE_OR_FAIL(); mLockPosition = v; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbAttribute::setFieldLength(uint16_t n) { ZC_WRITE_OR_FAIL(); mFieldLength = n; return Zcad::eOk; }

// Makes this attribute a copy of a definition placed by xform. The text geometry goes through the
// setters, so their checks apply. The attribute data is copied directly, and then the whole is
// transformed into the reference.
Zcad::ErrorStatus ZcDbAttribute::setAttributeFromBlock(const ZcDbAttributeDefinition* def, const ZcGeMatrix3d& xform)
{
    if (def == nullptr) return Zcad::eNullObjectPointer;
    ZC_WRITE_OR_FAIL();
    // The definition's text geometry and properties, then its placement in the reference.
    ZcDbEntity::setPropertiesFrom(def);
    setPosition(def->position());
    setAlignmentPoint(def->alignmentPoint());
    setNormal(def->normal());
    setThickness(def->thickness());
    setOblique(def->oblique());
    setRotation(def->rotation());
    // A non-positive height or width factor on the definition is skipped, leaving this attribute's
    // own value.
    if (def->height() > 0.0) setHeight(def->height());
    if (def->widthFactor() > 0.0) setWidthFactor(def->widthFactor());
    mirrorInX(def->isMirroredInX());
    mirrorInY(def->isMirroredInY());
    setHorizontalMode(def->horizontalMode());
    setVerticalMode(def->verticalMode());
    setTextStyle(def->textStyle());
    setTextString(def->textStringConst());
    mTag = def->mTag;
    mFlags = def->mFlags;
    mLockPosition = def->mLockPosition;
    mFieldLength = def->mFieldLength;
    // If the multiline text cannot be copied, the call returns before transforming, with the other
    // values already copied.
    if (!Keep_MText_Copy(mMText, def->mMText.get())) return Zcad::eInvalidInput;
    return transformBy(xform);
}

// The caller receives and owns a new copy, or nullptr when none is kept.
ZcDbMText* ZcDbAttribute::getMTextAttribute() const { return Copy_MText(mMText.get()).release(); }

Zcad::ErrorStatus ZcDbAttribute::setMTextAttribute(const ZcDbMText* mtext)
{
    ZC_WRITE_OR_FAIL();
    return Keep_MText_Copy(mMText, mtext) ? Zcad::eOk : Zcad::eInvalidInput;
}

// Only applies the transform; nothing is read from a definition.
Zcad::ErrorStatus ZcDbAttribute::setAttributeFromBlock(const ZcGeMatrix3d& xform) { return transformBy(xform); }

Zcad::ErrorStatus ZcDbAttribute::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbText::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    f->readString(mTag);
    int32_t flags = 0;
    f->readInt32(&flags);
    mFlags = flags;
    f->readBool(&mLockPosition);
    f->readUInt16(&mFieldLength);
    File_In_MText(f, mMText);
    return f->filerStatus();
}

Zcad::ErrorStatus ZcDbAttribute::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbText::dwgOutFields(f);
    f->writeString(mTag.c_str());
    f->writeInt32(mFlags);
    f->writeBool(mLockPosition);
    f->writeUInt16(mFieldLength);
    File_Out_MText(f, mMText.get());
    return f->filerStatus();
}

ZcDbAttributeDefinition::ZcDbAttributeDefinition(const ZcGePoint3d& position, const wchar_t* text, const wchar_t* tag,
                                                 const wchar_t* prompt, ZcDbObjectId style)
    : ZcDbText(position, text, style), mTag(tag ? tag : L""), mPrompt(prompt ? prompt : L"")
{
}

wchar_t* ZcDbAttributeDefinition::prompt() const { return platform::Dup_String(mPrompt.c_str()); }
// A null prompt is kept as an empty one.
Zcad::ErrorStatus ZcDbAttributeDefinition::setPrompt(const wchar_t* p) { ZC_WRITE_OR_FAIL(); mPrompt = p ? p : L""; return Zcad::eOk; }
wchar_t* ZcDbAttributeDefinition::tag() const { return platform::Dup_String(mTag.c_str()); }
Zcad::ErrorStatus ZcDbAttributeDefinition::setTag(const wchar_t* tag)
{
    if (tag == nullptr || *tag == 0 || std::wcschr(tag, L' ')) return Zcad::eInvalidInput;
    ZC_WRITE_OR_FAIL();
    mTag = tag;
    return Zcad::eOk;
}
// Definition flags are bits of mFlags: 1 invisible, 2 constant, 4 verifiable and 8 preset, each
// set or cleared alone.
Zcad::ErrorStatus ZcDbAttributeDefinition::setInvisible(bool v) { ZC_WRITE_OR_FAIL(); mFlags = v ? (mFlags | 1) : (mFlags & ~1); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbAttributeDefinition::setConstant(bool v) { ZC_WRITE_OR_FAIL(); mFlags = v ? (mFlags | 2) : (mFlags & ~2); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbAttributeDefinition::setVerifiable(bool v) { ZC_WRITE_OR_FAIL(); mFlags = v ? (mFlags | 4) : (mFlags & ~4); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbAttributeDefinition::setPreset(bool v) { ZC_WRITE_OR_FAIL(); mFlags = v ? (mFlags | 8) : (mFlags & ~8); return Zcad::eOk; }
Zcad::ErrorStatus ZcDbAttributeDefinition::setLockPositionInBlock(bool v) { ZC_WRITE_OR_FAIL(); mLockPosition = v; return Zcad::eOk; }
Zcad::ErrorStatus ZcDbAttributeDefinition::setFieldLength(uint16_t n) { ZC_WRITE_OR_FAIL(); mFieldLength = n; return Zcad::eOk; }

ZcDbMText* ZcDbAttributeDefinition::getMTextAttributeDefinition() const { return Copy_MText(mMText.get()).release(); }

Zcad::ErrorStatus ZcDbAttributeDefinition::setMTextAttributeDefinition(const ZcDbMText* mtext)
{
    ZC_WRITE_OR_FAIL();
    return Keep_MText_Copy(mMText, mtext) ? Zcad::eOk : Zcad::eInvalidInput;
}

Zcad::ErrorStatus ZcDbAttributeDefinition::dwgInFields(ZcDbDwgFiler* f)
{
    Zcad::ErrorStatus es = ZcDbText::dwgInFields(f);
    if (es != Zcad::eOk) return es;
    f->readString(mTag);
    f->readString(mPrompt);
    int32_t flags = 0;
    f->readInt32(&flags);
    mFlags = flags;
    f->readBool(&mLockPosition);
    f->readUInt16(&mFieldLength);
    File_In_MText(f, mMText);
    return f->filerStatus();
}

Zcad::ErrorStatus ZcDbAttributeDefinition::dwgOutFields(ZcDbDwgFiler* f) const
{
    ZcDbText::dwgOutFields(f);
    f->writeString(mTag.c_str());
    // The prompt sits between the tag and the flags and is the only field an attribute lacks.
    f->writeString(mPrompt.c_str());
    f->writeInt32(mFlags);
    f->writeBool(mLockPosition);
    f->writeUInt16(mFieldLength);
    File_Out_MText(f, mMText.get());
    return f->filerStatus();
}
