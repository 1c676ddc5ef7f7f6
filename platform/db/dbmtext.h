// ZcDbMText: paragraph text with format codes, laid out in lines of single-line text.
#pragma once
#include "db/not_in_host_sdk.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/color.h"
#include "db/dbentity.h"
#include "ge/gept3dar.h"

class ZcDbMText : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbMText);
    ZcDbMText() { mBackgroundColor.setColorMethod(ZcCm::kNone); }

    enum AttachmentPoint {
        kTopLeft = 1, kTopCenter = 2, kTopRight = 3, kMiddleLeft = 4, kMiddleCenter = 5, kMiddleRight = 6,
        kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9
    };
    enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };
    enum LineSpacingStyle { kAtLeast = 1, kExactly = 2 };
    enum ColumnType { kNoColumns = 0, kStaticColumns = 1, kDynamicColumns = 2 };

    ZcGePoint3d location() const { return mLocation; }
    Zcad::ErrorStatus setLocation(const ZcGePoint3d& pt);
    ZcGeVector3d normal() const { return mNormal; }
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& n);
    // Unit direction of the text lines (world).
    ZcGeVector3d direction() const { return mDirection; }
    Zcad::ErrorStatus setDirection(const ZcGeVector3d& dir);
    double rotation() const;
    Zcad::ErrorStatus setRotation(double angle);
    // Column width; 0 = no wrapping.
    double width() const { return mWidth; }
    Zcad::ErrorStatus setWidth(double w);
    // Defined height: the height of every column of static columns and of dynamic columns of
    // automatic height (0: as the text needs).
    double height() const { return mRectHeight; }
    Zcad::ErrorStatus setHeight(double h);
    double textHeight() const { return mTextHeight; }
    Zcad::ErrorStatus setTextHeight(double h);
    AttachmentPoint attachment() const { return mAttachment; }
    Zcad::ErrorStatus setAttachment(AttachmentPoint type);
    FlowDirection flowDirection() const { return kLtoR; }
    ZcDbObjectId textStyle() const { return mStyle; }
    Zcad::ErrorStatus setTextStyle(ZcDbObjectId style);
    double lineSpacingFactor() const { return mLineSpacingFactor; }
    Zcad::ErrorStatus setLineSpacingFactor(double factor);
    LineSpacingStyle lineSpacingStyle() const { return mLineSpacingStyle; }
    Zcad::ErrorStatus setLineSpacingStyle(LineSpacingStyle style);

    // Columns: the text flows from one column to the next when a column is full and at "\N";
    // every column has the column width, the gutter is the space between two columns. Static
    // columns and dynamic columns of automatic height are all of the defined height; dynamic
    // columns of manual height have one height each (the last takes the rest). Text that
    // fills them all goes on in more columns of the last one's height.
    ColumnType columnType() const { return mColumnType; }
    Zcad::ErrorStatus setColumnType(ColumnType type);
    bool columnAutoHeight() const { return mColumnAutoHeight; }
    Zcad::ErrorStatus setColumnAutoHeight(bool autoHeight);
    int columnCount() const { return mColumnCount; }
    Zcad::ErrorStatus setColumnCount(int count);
    double columnWidth() const { return mColumnWidth; }
    Zcad::ErrorStatus setColumnWidth(double width);
    double columnGutterWidth() const { return mColumnGutter; }
    Zcad::ErrorStatus setColumnGutterWidth(double width);
    // Kept as read; the columns are laid out left to right.
    bool columnFlowReversed() const { return mColumnFlowReversed; }
    Zcad::ErrorStatus setColumnFlowReversed(bool reversed);
    // Heights of dynamic columns of manual height, first column first.
    const std::vector<double>& columnHeights() const { return mColumnHeights; }
    Zcad::ErrorStatus setColumnHeights(const std::vector<double>& heights);

    // Background fill: the frame of each column, widened on every side by (scale - 1) text
    // heights, filled behind the text in the fill colour or, with the background colour on,
    // in the colour of the paper (the drawing window).
    bool backgroundFillOn() const { return (mBackgroundFlags & (kFillColorFlag | kWindowColorFlag)) != 0; }
    Zcad::ErrorStatus setBackgroundFill(bool on);
    bool useBackgroundColorOn() const { return (mBackgroundFlags & kWindowColorFlag) != 0; }
    Zcad::ErrorStatus setUseBackgroundColor(bool on);
    ZcCmColor backgroundFillColor() const { return mBackgroundColor; }
    Zcad::ErrorStatus setBackgroundFillColor(const ZcCmColor& color);
    double backgroundScaleFactor() const { return mBackgroundScale; }
    Zcad::ErrorStatus setBackgroundScaleFactor(double scale);
    // The file's transparency value of the fill, kept as it is (fills are drawn opaque).
    int32_t backgroundTransparency() const { return mBackgroundTransparency; }
    Zcad::ErrorStatus setBackgroundTransparency(int32_t value);
    // The file's background flags: 1 fill colour, 2 window colour, 16 text frame.
    int32_t backgroundFlags() const { return mBackgroundFlags; }
    Zcad::ErrorStatus setBackgroundFlags(int32_t flags);

    // Contents with format codes (copy in new wchar_t[], the caller deletes it).
    wchar_t* contents() const;
    const wchar_t* contentsConst() const { return mContents.c_str(); }
    Zcad::ErrorStatus setContents(const wchar_t* text);
    // The text without format codes, paragraphs separated by "\r\n" (new wchar_t[]).
    wchar_t* text() const;
    // Size of the laid-out text: without columns the widest line and the height of the lines;
    // with columns the frame of the columns.
    double actualHeight() const;
    double actualWidth() const;
    // The corners of the text boundary (without columns the column width, or the widest line
    // when wider, by the laid-out height; with columns their frame): top left, top right,
    // bottom left, bottom right. Empty contents give no points.
    void getBoundingPoints(ZcGePoint3dArray& points) const;
    // Base line spacing of one line: 5/3 of the text height times the factor.
    double lineSpacing() const;
    // Hands the pieces explode makes (single-line texts and the lines of underlines, bars and
    // strikes) to fn one at a time, in explode's order: each piece lives only during its call,
    // so the text is taken apart without holding every piece at once. fn returns false to end
    // the walk.
    NOT_IN_HOST_SDK void explodePieces(const std::function<bool(const ZcDbEntity& piece)>& fn) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // Characters drawn in one go, in the line's frame (x from the line's start, y up from its
    // baseline), as the format codes before them set them.
    struct Run {
        std::wstring text;
        double x = 0.0;
        double y = 0.0;
        double height = 0.0;
        double width_factor = 1.0;
        double oblique = 0.0;                   // radians
        std::optional<ZcCmEntityColor> color;  // none: the entity's
        bool ink_only = false;                  // the second strike of bold characters: ink, not text
    };
    // A line drawn with the text (underline, overline, strike-through, fraction bar), in the
    // line's frame.
    struct Stroke {
        double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
        std::optional<ZcCmEntityColor> color;  // none: the entity's
    };
    // One laid-out line: its plain text (stacks as "a/b") and baseline start in the text's own
    // frame (x along the direction from the location, y up from it), with what it draws. Its
    // height is its tallest character's; with line spacing "at least" its top stands 5/3 of the
    // height of the line before it (times the spacing factor) below that one's top, its baseline
    // its height below its top; "exactly" spaces every line as if of the text's height.
    struct Line {
        std::wstring text;
        double x = 0.0;
        double baseline = 0.0;
        double width = 0.0;
        double height = 0.0;
        std::vector<Run> runs;
        std::vector<Stroke> strokes;
    };
    // A column's frame in the text's own frame: left edge, top, width and height.
    struct Column_Frame {
        double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    };
    // The text laid out: made once after each change and kept until the next.
    NOT_IN_HOST_SDK const std::vector<Line>& layoutLines() const;
    NOT_IN_HOST_SDK const std::vector<Column_Frame>& layoutColumns() const;

protected:
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    bool subWorldDraw(ZcGiWorldDraw* mode) override;

private:
    static constexpr int32_t kFillColorFlag = 1, kWindowColorFlag = 2;
    struct Layout;
    const Layout& layout() const;
    // Every change of what the layout depends on drops the one kept.
    void changed() { mLayout.reset(); }
    void drawBackground(ZcGiWorldDraw* mode) const;
    // In a style that stands texts vertical, each laid-out line is a column of characters
    // running down from the text's top, each next one a line spacing to the right of the one
    // before; the attachment places the block of columns (its frame in block). A character:
    // its run, its code units in the run and the left end of its baseline in the text's frame.
    struct Vertical_Glyph {
        const Run* run = nullptr;
        size_t begin = 0, count = 0;
        double x = 0.0, y = 0.0;
    };
    bool standsVertical() const;
    std::vector<Vertical_Glyph> verticalGlyphs(Column_Frame& block) const;
    ZcDbExtents verticalExtents() const;
    // Makes the pieces of explode one by one and hands each to take, which owns it from then
    // on; take returns false to end the walk.
    void makePieces(const std::function<bool(ZcDbEntity* piece)>& take) const;

    ZcGePoint3d mLocation;
    ZcGeVector3d mNormal{0.0, 0.0, 1.0};
    ZcGeVector3d mDirection{1.0, 0.0, 0.0};
    double mWidth = 0.0;
    double mRectHeight = 0.0;
    double mTextHeight = 2.5;
    AttachmentPoint mAttachment = kTopLeft;
    double mLineSpacingFactor = 1.0;
    LineSpacingStyle mLineSpacingStyle = kAtLeast;
    std::wstring mContents;
    ZcDbObjectId mStyle;
    ColumnType mColumnType = kNoColumns;
    bool mColumnAutoHeight = false;
    bool mColumnFlowReversed = false;
    int mColumnCount = 0;
    double mColumnWidth = 0.0;
    double mColumnGutter = 0.0;
    std::vector<double> mColumnHeights;
    int32_t mBackgroundFlags = 0;
    ZcCmColor mBackgroundColor;
    double mBackgroundScale = 1.5;
    int32_t mBackgroundTransparency = 0;
    mutable std::shared_ptr<const Layout> mLayout;
};

namespace platform {
// The plain paragraphs of MText contents: format codes removed (see MText_Parse), stacks as "a/b".
std::vector<std::wstring> MText_Plain_Paragraphs(const std::wstring& contents);
}  // namespace platform
