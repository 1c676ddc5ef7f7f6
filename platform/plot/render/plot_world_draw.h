// The renderer's drawing context: entities draw themselves into it through worldDraw; it
// resolves layers, colours and lineweights (ByLayer, ByBlock, the plot-style table), maps the
// geometry onto the paper and hands it to the output device.
#pragma once
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/array_cells.h"
#include "db/block_walk.h"
#include "db/gi.h"
#include "plot/render/drawing_cull_box.h"
#include "plot/render/plot_device.h"
#include "plot/render/plot_style_table.h"

class ZcDbLayerTableRecord;

namespace platform {

// Whether the entities of the layer plot: not off, not frozen, plotted, and not "Defpoints"
// (the layer of definition points, which never plots; any case).
bool Layer_Plots(const ZcDbLayerTableRecord& layer);

struct Plot_Draw_Options {
    const Plot_Style_Table* styles = nullptr;  // nullptr: every colour plots as the object is
    bool plot_lineweights = true;
    double lineweight_scale = 1.0;             // lineweights scaled with the plot
    uint32_t background_rgb = 0xFFFFFF;
    double tolerance_mm = 0.02;                // chord error of curves on the paper
    double linetype_scale = 1.0;               // the drawing's LTSCALE
    std::wstring drawing_folder;               // where relative image paths start
};

// A device passing everything on to another, counting what it puts on the page (strokes,
// fills, texts, images, clips): the same count before and after a stretch of drawing means
// the page did not change in it.
class Page_Marks_Device final : public Plot_Device {
public:
    explicit Page_Marks_Device(Plot_Device& device) : mDevice(device) {}
    uint64_t marks() const { return mMarks; }

    bool begin_page(double width_mm, double height_mm, uint32_t background_rgb) override
    {
        return mDevice.begin_page(width_mm, height_mm, background_rgb);
    }
    void set_pen(const Plot_Pen& pen) override { mDevice.set_pen(pen); }
    double thinnest_line_mm() const override { return mDevice.thinnest_line_mm(); }
    void polyline(const Paper_Point* points, size_t count) override { ++mMarks, mDevice.polyline(points, count); }
    void arc(const Paper_Point& center, const Paper_Point& u, const Paper_Point& v, double sweep,
             double tolerance_mm) override
    {
        ++mMarks, mDevice.arc(center, u, v, sweep, tolerance_mm);
    }
    void fill(const std::vector<Paper_Ring>& rings) override { ++mMarks, mDevice.fill(rings); }
    void text(const Plot_Text& text) override { ++mMarks, mDevice.text(text); }
    void image(const Plot_Image& image) override { ++mMarks, mDevice.image(image); }
    void push_clip(const Paper_Ring& polygon, bool inverted = false) override { ++mMarks, mDevice.push_clip(polygon, inverted); }
    void pop_clip() override { ++mMarks, mDevice.pop_clip(); }
    bool finish(std::wstring& error) override { return mDevice.finish(error); }
    std::vector<std::wstring> files() const override { return mDevice.files(); }

private:
    Plot_Device& mDevice;
    uint64_t mMarks = 0;
};

class Plot_World_Draw : public ZcGiWorldDraw, public ZcGiWorldGeometry, public ZcGiSubEntityTraits {
public:
    // Entities drawn for one entity of the space (its nested ones, counted over every path
    // through nested references, an arc once more per 64 pieces of it on the page); past this
    // many the rest of it is left out.
    static constexpr double kMaxPieces = 1e6;

    Plot_World_Draw(Plot_Device& device, const Plot_Draw_Options& options);

    // Drawing coordinates -> page millimetres for what follows (resets the model transforms).
    void set_paper_transform(const ZcGeMatrix3d& paperFromDrawing);
    // Geometry wholly outside this page rectangle is left out.
    void set_cull_box(const Paper_Point& min, const Paper_Point& max);
    // Layers frozen in the viewport being drawn (none outside viewports).
    void set_frozen_layers(const std::vector<ZcDbObjectId>& layers);
    // Linetype patterns at this many times the options' scale (a viewport's paper-space
    // linetype scaling); 1 outside viewports.
    void set_viewport_linetype_scale(double factor);
    // The height of the view being plotted, in units of the space being drawn (the plot's
    // window, or a viewport's view): what view-relative sizes (point figures) go by.
    void set_view_height(double height);
    // Draws one entity of the space (not nested).
    void draw_entity(const ZcDbEntity* entity);
    // What of the space stopped drawing at kMaxPieces, each once, in the order met: "Block <
    // name >" for a reference, "Entity < handle >" for another entity.
    const std::vector<std::wstring>& cut_entities() const { return mCutEntities; }
    // Image files that could not be drawn, each once, in the order met: "Image < path > cannot
    // be plotted: why".
    const std::vector<std::wstring>& undrawn_images() const { return mUndrawnImages; }
    // Whether a box of drawing coordinates lies wholly off the cull box of the page.
    bool off_page(const ZcDbExtents& box) const;
    // The rectangle of drawing x, y outside which off_page holds for every box; false when
    // the transform gives none.
    bool cull_rectangle(double& x0, double& y0, double& x1, double& y1) const;
    // A box sure to hold what a common entity draws (lines, circles, arcs, polylines, texts),
    // found without drawing it, to be widened by pad; false for other kinds.
    static bool Quick_Bounds(const ZcDbEntity* entity, ZcDbExtents& box, double& pad);
    // Whether the entity's layer lets it plot at the top level (on, thawed, plottable).
    bool layer_plots(ZcDbObjectId layerId);

    // ZcGiWorldDraw
    ZcGiWorldGeometry& geometry() const override { return const_cast<Plot_World_Draw&>(*this); }
    ZcGiSubEntityTraits& subEntityTraits() const override { return const_cast<Plot_World_Draw&>(*this); }
    double viewHeight() const override;

    // ZcGiGeometry
    bool circle(const ZcGePoint3d& center, double radius, const ZcGeVector3d& normal) override;
    bool circularArc(const ZcGePoint3d& center, double radius, const ZcGeVector3d& normal,
                     const ZcGeVector3d& startVector, double sweepAngle, ZcGiArcType arcType) override;
    bool polyline(uint32_t nbPoints, const ZcGePoint3d* pts, const ZcGeVector3d* normal, intptr_t marker) override;
    bool polygon(uint32_t nbPoints, const ZcGePoint3d* pts) override;
    bool polyPolygon(uint32_t numLoops, const uint32_t* numVertices, const ZcGePoint3d* vertices) override;
    bool pline(const ZcDbPolyline& polyline, uint32_t fromIndex, uint32_t numSegs) override;
    bool image(const ZcGiImage& img) override;
    // Ended where they leave the cull box.
    bool xline(const ZcGePoint3d& first, const ZcGePoint3d& second) override;
    bool ray(const ZcGePoint3d& base, const ZcGePoint3d& through) override;
    bool pushClipBoundary(const ZcGiClipBoundary& boundary) override;
    bool popClipBoundary() override;
    bool text(const ZcGePoint3d& position, const ZcGeVector3d& normal, const ZcGeVector3d& direction, double height,
              double width, double oblique, const wchar_t* pMsg) override;
    bool textInk(const ZcGePoint3d& position, const ZcGeVector3d& normal, const ZcGeVector3d& direction,
                 double height, double width, double oblique, const wchar_t* pMsg) override;
    bool draw(const ZcDbEntity* entity) override;
    // Only the cells on the page; cells closer than a device pixel to a drawn one, or more than
    // the piece budget allows, are left out; cells smaller than a pixel plot as a dot (when
    // they hold what plots).
    bool drawArrayCells(ZcDbMInsertBlock& array) override;
    // A reference wholly off the page plots nothing, one smaller than a device pixel a dot
    // (when it holds what plots), one of a block holding nothing that plots nothing; a copy of
    // a block falling exactly on one drawn before (same place on the page, same properties,
    // nothing drawn since) is not drawn again.
    bool drawReferenceWithoutEntities(const ZcDbBlockReference& reference) override;
    bool pushModelTransform(const ZcGeMatrix3d& xMat) override;
    bool popModelTransform() override;
    void getModelToWorldTransform(ZcGeMatrix3d& xMat) const override;

    // ZcGiSubEntityTraits
    void setColor(uint16_t colorIndex) override;
    void setTrueColor(const ZcCmEntityColor& color) override;
    void setLayer(const ZcDbObjectId layerId) override;
    void setLineType(const ZcDbObjectId linetypeId) override;
    void setLineWeight(ZcDb::LineWeight lineWeight) override;
    void setLineTypeScale(double scale) override;
    void setFillType(ZcGiFillType fillType) override;
    void setPaperColor(bool on) override;
    uint16_t color() const override { return uint16_t(mTraits.color.colorIndex()); }
    ZcCmEntityColor trueColor() const override { return mTraits.color; }
    ZcDbObjectId layerId() const override { return mTraits.layer; }
    ZcDbObjectId lineTypeId() const override { return mTraits.linetype; }
    ZcDb::LineWeight lineWeight() const override { return mTraits.lineweight; }
    ZcGiFillType fillType() const override { return mTraits.fill; }

private:
    // A text as characters, or as their ink only.
    void draw_text(const ZcGePoint3d& position, const ZcGeVector3d& normal, const ZcGeVector3d& direction,
                   double height, double width, double oblique, const wchar_t* pMsg, bool ink_only);
    struct Traits {
        ZcCmEntityColor color;
        ZcDbObjectId layer;
        ZcDbObjectId linetype;
        ZcDb::LineWeight lineweight = ZcDb::kLnWtByLayer;
        ZcGiFillType fill = kZcGiFillNever;
        double linetype_scale = 1.0;
        bool paper_color = false;
    };
    // What ByBlock and layer 0 mean for the entities being drawn: the inserting entity's
    // effective properties.
    struct Block_Context {
        int aci = 7;             // 1..255, or 0 for a true colour
        uint32_t rgb = 0;        // colour as the object shows it
        double lineweight_mm = 0.25;
        ZcDbObjectId layer;
        ZcDbObjectId linetype;   // a pattern's record, null for continuous lines
    };
    struct Layer_Info {
        bool plots = true;
        bool is_zero = false;
        ZcCmEntityColor color;
        ZcDb::LineWeight lineweight = ZcDb::kLnWtByLwDefault;
        ZcDbObjectId linetype;
    };
    // A linetype record as it plots: ByLayer and ByBlock stand for others; continuous lines
    // have no elements.
    struct Linetype_Info {
        bool by_layer = false, by_block = false;
        std::vector<double> elements;
        std::vector<bool> has_text;
        struct Text {
            std::wstring text;
            double scale = 1.0, rotation = 0.0;
            bool absolute = false;
            double x = 0.0, y = 0.0;
        };
        std::vector<Text> texts;  // one per element
    };

    const Layer_Info& layer_info(ZcDbObjectId id);
    ZcDbObjectId effective_layer() const;
    Block_Context effective() ;
    const Plot_Pen& pen();
    const Linetype_Info& linetype_info(ZcDbObjectId id);
    ZcDbObjectId resolve_linetype(ZcDbObjectId own, const Layer_Info& layer, const Block_Context* parent);
    // The pattern the strokes being drawn follow: null for continuous lines; scale gets the
    // factor from the pattern's lengths to the drawing's.
    const Linetype_Info* stroke_pattern(double& scale);
    // Draws the path (model coordinates) as the linetype has it; false when it is continuous.
    bool dash(const ZcGePoint3d* pts, uint32_t n);
    void draw_dashed(const ZcGePoint3d* pts, uint32_t n, const Linetype_Info& linetype, double scale);
    void stroke(const ZcGePoint3d* pts, uint32_t n);
    bool to_paper(const ZcGePoint3d* pts, uint32_t n, std::vector<Paper_Point>& out) const;
    // The part of the line from a through b (on both sides, or only on from a) in the cull box.
    bool unbounded_line(const ZcGePoint3d& a, const ZcGePoint3d& b, bool bothWays);
    int arc_segments(const ZcGePoint3d& center, const ZcGeVector3d& radiusVector, double sweep) const;
    // An arc inside a block counts towards the entities drawn by what holds it, once more per
    // kArcSegmentsPerPiece of its pieces on the page: its work grows with them.
    void count_arc_work(const ZcGePoint3d& center, const ZcGeVector3d& radiusVector, double sweep);
    // The points of center + u cos(t) + v sin(t), t from 0 to sweep, arc_segments apart.
    std::vector<ZcGePoint3d> arc_points(const ZcGePoint3d& center, const ZcGeVector3d& u, const ZcGeVector3d& v,
                                        double sweep) const;
    void draw_body(const ZcDbEntity* entity);
    // How many entities a cell of the block draws, nested references and arrays counted out.
    double block_pieces(ZcDbObjectId block);
    // The size of a device pixel on the paper, in millimetres.
    double pixel_mm() const;
    // A dot at the point of the paper, in the current pen.
    void draw_dot(double x, double y);
    // Whether the block shows an entity that plots here (on a layer that plots, or on layer 0
    // which takes the inserting reference's), directly or through its nested references.
    bool block_plots(ZcDbObjectId block);
    // Whether the block or one it reaches shows an entity that plots, the blocks seen in this
    // search (and so being searched from) left out.
    bool reaches_what_plots(ZcDbObjectId block, std::unordered_set<int64_t>& seen);
    // Whether one of the reference's attributes plots.
    bool attributes_plot(const ZcDbBlockReference& reference);
    // Whether the entity, inside a block drawn here, plots: shown, on a layer that plots or on
    // layer 0, and for a reference its block or one of its attributes plots.
    bool nested_entity_plots(const ZcDbEntity& entity);
    // Widens paper by the box that placement puts the box at (its eight corners).
    static void add_placed_box(const ZcDbExtents& box, const ZcGeMatrix3d& placement, Xy_Box& paper);
    // Whether the box of the paper lies wholly outside the cull box.
    bool outside_cull(const Xy_Box& paper) const;
    // Whether the entity shows inside a block: visible, and on a layer that plots or on layer 0
    // (which plots with the inserting entity's layer).
    bool shows_in_block(const ZcDbEntity& entity);
    // Whether the reference, about to be walked, repeats a copy drawn just before it; when it
    // does not, its copy is noted to be kept once drawn (see draw_body).
    bool repeats_copy(const ZcDbBlockReference& reference);
    // Forgets the copies drawn (the page's transform, culling or layers change).
    void forget_copies();
    // Keeps the name of the entity of the space that stopped at kMaxPieces (see cut_entities).
    void note_cut(const ZcDbEntity* entity);
    std::wstring Image_Path(const std::wstring& source) const;
    // Of a long text, the characters that may lie on the cull box (placed by their advances),
    // and in start where the first of them begins; along and across are the text's axes.
    std::wstring_view Characters_On_Page(std::wstring_view text, const ZcGePoint3d& position, const ZcGeVector3d& along,
                                         const ZcGeVector3d& across, double height, double width,
                                         ZcGePoint3d& start) const;

    Page_Marks_Device mDevice;
    Plot_Draw_Options mOptions;
    std::vector<ZcGeMatrix3d> mStack;  // back() = current drawing -> paper
    Paper_Point mCullMin{-1e300, -1e300}, mCullMax{1e300, 1e300};
    mutable Drawing_Cull_Box mCullInDrawing;  // spares off_page mapping the corners of far boxes
    std::unordered_set<int64_t> mFrozen;
    std::unordered_map<int64_t, Layer_Info> mLayers;
    std::vector<Block_Context> mBlocks;  // one per nesting level being drawn
    Traits mTraits;
    bool mPenDirty = true;
    Plot_Pen mPen;
    bool mWipeout = false;
    bool mLinetypes = true;  // the entity's strokes follow linetypes (not hatch patterns or texts)
    double mViewportLinetypeScale = 1.0;
    double mViewHeight = 0.0;
    std::unordered_map<int64_t, Linetype_Info> mLinetypeInfos;
    int mClipDepth = 0;
    std::vector<Paper_Point> mScratch;
    std::vector<std::wstring> mUndrawnImages;
    std::unordered_set<std::wstring> mUndrawnImageFiles;  // not read again
    // Entities drawn for the entity of the space being drawn, arcs by their pieces too (nested
    // references can multiply a small drawing into billions).
    double mPieces = 0.0;
    std::vector<std::wstring> mCutEntities;
    // The entities the array being drawn may draw: arrays share theirs out among their cells.
    static constexpr double kArrayPieces = 5e5;
    double mArrayShare = kArrayPieces;
    std::unordered_map<int64_t, double> mBlockPieces;
    std::unordered_map<int64_t, bool> mBlockPlots;  // for the frozen layers in force
    Extents_Memo mExtentsMemo;
    // A copy of a block as it lands on the page (placed on the paper) and the properties its
    // entities take from it (ByBlock, layer 0).
    struct Copy_Key {
        Block_Copy copy;
        int aci;
        uint32_t rgb;
        double lineweight_mm;
        int64_t layer, linetype;
        auto operator<=>(const Copy_Key&) const = default;
    };
    // The copies drawn, with the page's marks once each was done.
    std::map<Copy_Key, uint64_t> mCopiesDrawn;
    // The copies being drawn, innermost last.
    std::vector<Copy_Key> mCopiesOpen;
};

}  // namespace platform
