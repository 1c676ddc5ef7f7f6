// A long text is shown a run of characters at a time: its glyphs land where the text laid out
// whole puts them (its outline), with no gap, overlap or restart where one run joins the next.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "plot/drivers/plot_font.h"

namespace {

constexpr double kPxPerMm = 12.0;

// A surface of a strip of the page (millimetres, y up) from x0 on, at 12 pixels a millimetre.
struct Page {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int width = 0, height = 0;
    Page(double x0_mm, double width_mm, double height_mm)
        : width(int(std::ceil(width_mm * kPxPerMm))), height(int(std::ceil(height_mm * kPxPerMm)))
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
        cr = cairo_create(surface);
        cairo_translate(cr, 0, height);
        cairo_scale(cr, kPxPerMm, -kPxPerMm);
        cairo_translate(cr, -x0_mm, 0);
    }
    ~Page()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // The ink of each pixel column.
    std::vector<double> Column_Ink()
    {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        std::vector<double> ink(size_t(width), 0.0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) ink[size_t(x)] += data[y * stride + x] / 255.0;
        return ink;
    }
};

TEST(LongTextPlot, RunsJoinWhereTheWholeTextsLayoutPutsThem)
{
    const struct {
        const char* what;
        std::wstring text;
    } cases[] = {
        {"Latin letters", [] {
             std::wstring s(10000, L'W');
             for (size_t i = 7; i < s.size(); i += 8) s[i] = L'i';
             return s;
         }()},
        {"Chinese and Latin", [] {
             std::wstring s;
             while (s.size() < 9000) s += L"图纸A-01 总平面图；";
             return s;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Plot_Text t;
        t.text = c.text;
        t.origin = {2.0, 1.0};
        t.x_axis = {1.0, 0.0};
        t.y_axis = {0.0, 1.0};
        const double length_mm = platform::Plot_Text_Advance(t);
        const std::vector<platform::Paper_Ring> rings = platform::Plot_Text_Outline(t);
        // Strips of 100 characters across where runs join, and at the end.
        for (size_t at : {size_t(4096 - 50), size_t(8192 - 50), c.text.size() - 100}) {
            SCOPED_TRACE("from character " + std::to_string(at));
            platform::Plot_Text head = t;
            head.text = c.text.substr(0, at);
            const double x0 = t.origin.x + platform::Plot_Text_Advance(head);
            head.text = c.text.substr(at, 100);
            const double strip = platform::Plot_Text_Advance(head) + 3.0;
            Page shown(x0, strip, 3.0), outline(x0, strip, 3.0);
            ASSERT_TRUE(platform::Show_Plot_Text(shown.cr, t));
            for (const platform::Paper_Ring& ring : rings) {
                cairo_move_to(outline.cr, ring[0].x, ring[0].y);
                for (const platform::Paper_Point& p : ring) cairo_line_to(outline.cr, p.x, p.y);
                cairo_close_path(outline.cr);
            }
            cairo_fill(outline.cr);
            const std::vector<double> a = shown.Column_Ink(), b = outline.Column_Ink();
            // The shift of the shown ink against the outline's that matches best: none.
            auto mismatch = [&](int shift) {
                double sum = 0.0;
                for (int x = 0; x < int(a.size()); ++x) {
                    const int y = x + shift;
                    sum += std::fabs(a[size_t(x)] - (y >= 0 && y < int(b.size()) ? b[size_t(y)] : 0.0));
                }
                return sum;
            };
            int best = 0;
            double least = mismatch(0);
            for (int shift = -24; shift <= 24; ++shift)
                if (const double m = mismatch(shift); m < least) best = shift, least = m;
            EXPECT_EQ(best, 0);
            // Each half carries the outline's ink, give or take the difference of a rasterised
            // glyph from its filled outline.
            for (int half = 0; half < 2; ++half) {
                double shown_ink = 0.0, outline_ink = 0.0;
                for (size_t x = half * a.size() / 2; x < (half + 1) * a.size() / 2; ++x)
                    shown_ink += a[x], outline_ink += b[x];
                EXPECT_GT(outline_ink, 0.5 * a.size());
                EXPECT_NEAR(shown_ink / outline_ink, 1.0, 0.25) << "half " << half;
            }
        }
        EXPECT_GT(length_mm, 0.5 * double(c.text.size()));
    }
}

}  // namespace
