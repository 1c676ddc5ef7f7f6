/*
 * Draws plot text in one font, loaded once from Text_Font_Path through FreeType and wrapped as a
 * single cairo font face that every call shares. Set_Font turns the text's x and y axes into a
 * cairo font matrix and switches hinting off, so glyphs keep unhinted, linear advances.
 * Show_Plot_Text draws the text in bounded chunks and carries the pen from each chunk to the next.
 * Plot_Text_Outline lays out the whole text on a recording surface and flattens the glyph outlines
 * into rings.
 */
#include "plot/drivers/plot_font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <mutex>

#include "db/text_metrics.h"
#include "script/utf8.h"

namespace platform {

namespace {

FT_Face Ft_Face()
{
    // Built once, on the first call; the library and face then stay for the life of the process. A
    // failed init or load leaves null for every later call as well.
    static FT_Face face = [] {
        FT_Library lib = nullptr;
        FT_Face ft = nullptr;
        if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, Text_Font_Path(), 0, &ft) != 0) return FT_Face(nullptr);
        return ft;
    }();
    return face;
}

cairo_font_face_t* Font_Face()
{
    // Null when FreeType gave no face, so every caller tests it before use.
    static cairo_font_face_t* face =
        Ft_Face() ? cairo_ft_font_face_create_for_ft_face(Ft_Face(), FT_LOAD_NO_HINTING) : nullptr;
    return face;
}

bool Set_Font(cairo_t* cr, const Plot_Text& t)
{
    cairo_font_face_t* face = Font_Face();
    if (face == nullptr) return false;
    // Font space has y down; the page has y up.
    cairo_matrix_t m;
    // The columns are the text's x axis and its negated y axis. For example, x_axis (2,0) and
    // y_axis (0,3) give xx 2, yy -3 and det -6.
    cairo_matrix_init(&m, t.x_axis.x, t.x_axis.y, -t.y_axis.x, -t.y_axis.y, 0.0, 0.0);
    double det = m.xx * m.yy - m.xy * m.yx;
    // cairo cannot invert a zero or non-finite determinant, as with a y axis of (0,0), so the text
    // is refused before cr is touched.
    if (!std::isfinite(det) || std::fabs(det) < 1e-18) return false;
    cairo_set_font_face(cr, face);
    cairo_set_font_matrix(cr, &m);
    // Created once and shared by all contexts; unhinted metrics keep advances linear, matching the
    // no-hinting load of the face.
    static cairo_font_options_t* options = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        return o;
    }();
    cairo_set_font_options(cr, options);
    return true;
}

struct Glyph_Run {
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags = cairo_text_cluster_flags_t(0);
    // cairo's free functions accept null, so a run whose layout failed is still destroyed cleanly.
    ~Glyph_Run()
    {
        cairo_glyph_free(glyphs);
        cairo_text_cluster_free(clusters);
    }
};

bool Layout(cairo_t* cr, const Plot_Text& t, const std::string& utf8, Glyph_Run& run)
{
    if (!Set_Font(cr, t)) return false;
    cairo_scaled_font_t* sf = cairo_get_scaled_font(cr);
    return cairo_scaled_font_text_to_glyphs(sf, t.origin.x, t.origin.y, utf8.data(), int(utf8.size()), &run.glyphs,
                                            &run.glyph_count, &run.clusters, &run.cluster_count,
                                            &run.flags) == CAIRO_STATUS_SUCCESS;
}

// Characters laid out and shown at a time: a long text's glyphs and clusters take a bounded
// amount of memory, in cairo's calls as in ours.
constexpr size_t kCharactersPerRun = 4096;

}  // namespace

std::string Plot_Font_Family()
{
    FT_Face face = Ft_Face();
    return face && face->family_name ? face->family_name : "sans-serif";
}

double Plot_Text_Advance(const Plot_Text& text)
{
    return Measure_Text_Line(text.text, Cap_Height_Ratio()).width;
}

bool Show_Plot_Text(cairo_t* cr, const Plot_Text& text)
{
    if (!Set_Font(cr, text)) return false;
    cairo_scaled_font_t* sf = cairo_get_scaled_font(cr);
    const std::wstring_view all(text.text);
    double x = text.origin.x, y = text.origin.y;
    // The from == 0 test gives empty text one pass. Text of 10000 characters runs as chunks at 0,
    // 4096 and 8192, and each chunk is laid out from the pen the one before left.
    for (size_t from = 0; from < all.size() || from == 0; from += kCharactersPerRun) {
        const std::string utf8 = To_Utf8(all.substr(from, kCharactersPerRun));
        Glyph_Run run;
        if (cairo_scaled_font_text_to_glyphs(sf, x, y, utf8.data(), int(utf8.size()), &run.glyphs, &run.glyph_count,
                                             &run.clusters, &run.cluster_count, &run.flags) != CAIRO_STATUS_SUCCESS)
            return false;
        if (text.ink_only) {
            // As the font fills its outlines: where they overlap is ink too.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_glyph_path(cr, run.glyphs, run.glyph_count);
            cairo_fill(cr);
        } else {
            // As real text, the clusters tie each glyph back to its UTF-8 bytes.
            cairo_show_text_glyphs(cr, utf8.data(), int(utf8.size()), run.glyphs, run.glyph_count, run.clusters,
                                   run.cluster_count, run.flags);
        }
        // An empty chunk leaves the pen where it was.
        if (run.glyph_count == 0) continue;
        // The next run starts where this one's pen stopped: its last glyph plus that glyph's advance.
        cairo_text_extents_t last;
        cairo_scaled_font_glyph_extents(sf, &run.glyphs[run.glyph_count - 1], 1, &last);
        x = run.glyphs[run.glyph_count - 1].x + last.x_advance;
        y = run.glyphs[run.glyph_count - 1].y + last.y_advance;
    }
    return true;
}

std::vector<Paper_Ring> Plot_Text_Outline(const Plot_Text& text)
{
    std::vector<Paper_Ring> rings;
    // An unbounded surface: on a bounded one cairo leaves out glyphs that lie off it.
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* cr = cairo_create(surface);
    // Curves flatten to within 0.01 user units, which are millimetres on the page.
    cairo_set_tolerance(cr, 0.01);
    std::string utf8 = To_Utf8(text.text);
    Glyph_Run run;
    if (Layout(cr, text, utf8, run)) {
        cairo_glyph_path(cr, run.glyphs, run.glyph_count);
        cairo_path_t* path = cairo_copy_path_flat(cr);
        // Each header.length counts the header and its points, so i steps from header to header; a
        // flattened path holds only moves, lines and closes.
        for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
            const cairo_path_data_t& d = path->data[i];
            // Each move starts a new ring; a close adds no point.
            if (d.header.type == CAIRO_PATH_MOVE_TO) rings.emplace_back();
            if ((d.header.type == CAIRO_PATH_MOVE_TO || d.header.type == CAIRO_PATH_LINE_TO) && !rings.empty())
                rings.back().push_back({path->data[i + 1].point.x, path->data[i + 1].point.y});
        }
        cairo_path_destroy(path);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // A ring of fewer than three points encloses no area.
    std::erase_if(rings, [](const Paper_Ring& r) { return r.size() < 3; });
    return rings;
}

}  // namespace platform
