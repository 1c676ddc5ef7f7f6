// The plot that tests/support/ink_compare.py reads: a window of model space or of a layout,
// fitted and centred on a page without margins, in black and white with lineweights, to PDF.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "db/dbdatabase.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "ink_compare.h"
#include "page_ink.h"
#include "plot/plot_job.h"
#include "plot/preview_image.h"
#include "plot/render/render_page.h"
#include "script/utf8.h"

namespace korvel_test {

struct Ink_Plot {
    std::wstring layout;  // a paper-space layout; empty: model space
    double page_width_mm = 420.0, page_height_mm = 297.0;
    bool extents = true;  // the extents of what plots; else the window below
    double window[4] = {0.0, 0.0, 0.0, 0.0};  // x0, y0, x1, y1; the window plotted after Plot_For_Ink
    platform::PlotDriver driver = platform::PlotDriver::Pdf;
    double dpi = 100.0;  // raster drivers
};

// The window as ink_compare.py's --window takes it.
inline std::string Ink_Window_Argument(const Ink_Plot& plot)
{
    char text[160];
    std::snprintf(text, sizeof text, "%.9g,%.9g,%.9g,%.9g", plot.window[0], plot.window[1], plot.window[2],
                  plot.window[3]);
    return text;
}

// Plots the drawing to the file (PDF unless the plot names another driver); false with the reason.
inline bool Plot_For_Ink(ZcDbDatabase& db, const std::string& pdf, Ink_Plot& plot, std::string& error)
{
    platform::PlotJob job;
    job.database = &db;
    job.driver = plot.driver;
    job.dpi = plot.dpi;
    if (!plot.layout.empty()) {
        ZcDbObjectId layoutId = zcdbHostApplicationServices()->layoutManager()->findLayoutNamed(plot.layout.c_str(), &db);
        ZcDbObjectPointer<ZcDbLayout> layout(layoutId);
        if (layout.openStatus() != Zcad::eOk) {
            error = "no layout " + platform::To_Utf8(plot.layout);
            return false;
        }
        job.space = layout->getBlockTableRecordId();
        job.model_space = false;
    }
    job.paper.width_mm = plot.page_width_mm;
    job.paper.height_mm = plot.page_height_mm;
    job.area = plot.extents ? platform::PlotArea::Extents : platform::PlotArea::Window;
    job.window_min = ZcGePoint2d(plot.window[0], plot.window[1]);
    job.window_max = ZcGePoint2d(plot.window[2], plot.window[3]);
    job.style_table_path = platform::From_Utf8(std::string(KORVEL_SOURCE_DIR) + "/res/plotstyles/ZCAD1.ccc");
    job.output_path = platform::From_Utf8(pdf);
    std::wstring message;
    ZcGePoint2d lo, hi;
    if (!platform::Resolve_Plot_Window(job, lo, hi, message)) {
        error = platform::To_Utf8(message);
        return false;
    }
    plot.window[0] = lo.x, plot.window[1] = lo.y, plot.window[2] = hi.x, plot.window[3] = hi.y;
    platform::PlotResult result = platform::Render_Plot(job);
    if (!result.ok) error = platform::To_Utf8(result.error);
    return result.ok;
}

// The ink of a window of model space plotted on a page of that size (to the PDF file) against
// ezdxf's drawing of `oracle` (the drawing's file, or a copy spelled for ezdxf); not ok, with
// the reason in output, when the plot fails.
inline Ink_Figures Window_Ink(ZcDbDatabase& db, const std::string& oracle, const std::string& pdf,
                              const double (&window)[4], double page_width_mm, double page_height_mm,
                              const std::string& options)
{
    Ink_Plot plot;
    plot.page_width_mm = page_width_mm, plot.page_height_mm = page_height_mm;
    plot.extents = false;
    std::copy(window, window + 4, plot.window);
    Ink_Figures figures;
    if (!Plot_For_Ink(db, pdf, plot, figures.output)) return figures;
    return Compare_Ink(oracle, pdf, Ink_Window_Argument(plot), options);
}

// The file formats a plot writes, each with its file extension.
struct Plot_Format {
    platform::PlotDriver driver;
    const char* extension;
};
inline const Plot_Format kPlotFormats[] = {{platform::PlotDriver::Pdf, "pdf"}, {platform::PlotDriver::Png, "png"},
                                           {platform::PlotDriver::Jpg, "jpg"}, {platform::PlotDriver::Svg, "svg"},
                                           {platform::PlotDriver::Dwf, "dwf"}, {platform::PlotDriver::Plt, "plt"}};

// Where a rectangle of the drawing (x0, y0, x1, y1) stands on the page of the plot, its window
// fitted and centred there.
inline Page_Box Window_Page_Box(const Ink_Plot& plot, double x0, double y0, double x1, double y1)
{
    const double w = plot.window[2] - plot.window[0], h = plot.window[3] - plot.window[1];
    const double s = std::min(plot.page_width_mm / w, plot.page_height_mm / h);
    const double ox = (plot.page_width_mm - w * s) / 2.0 - plot.window[0] * s;
    const double oy = (plot.page_height_mm - h * s) / 2.0 - plot.window[1] * s;
    return {ox + x0 * s, oy + y0 * s, ox + x1 * s, oy + y1 * s};
}

// Plots the window of the plot in the format to stem.EXTENSION and measures the ink in the
// boxes of its page (tests/support/page_ink.py; a PDF page read at pdf_dpi).
inline std::vector<long> Plotted_Ink(ZcDbDatabase& db, Ink_Plot plot, const Plot_Format& format,
                                     const std::string& stem, const std::vector<Page_Box>& boxes, std::string& output,
                                     int pdf_dpi = 50)
{
    plot.extents = false;
    plot.driver = format.driver;
    const std::string file = stem + "." + format.extension;
    if (!Plot_For_Ink(db, file, plot, output)) return std::vector<long>(boxes.size(), -1);
    return Page_Ink(file, plot.page_width_mm, plot.page_height_mm, boxes, &output, pdf_dpi);
}

// The ink in the boxes of one output of a plot: a file format (named by its extension) or the
// preview ("preview"); -1 each when it fails, output saying why.
struct Output_Ink {
    std::string name;
    std::vector<long> ink;
    std::string output;
};

// The window of the plot shown in the preview (saved to stem + "_预览.png"), the ink in the
// boxes of its page.
inline Output_Ink Preview_Ink(ZcDbDatabase& db, const Ink_Plot& plot, const std::string& stem,
                              const std::vector<Page_Box>& boxes)
{
    Output_Ink preview;
    preview.name = "preview";
    preview.ink.assign(boxes.size(), -1);
    platform::PlotJob job;
    job.database = &db;
    job.paper.width_mm = plot.page_width_mm, job.paper.height_mm = plot.page_height_mm;
    job.area = platform::PlotArea::Window;
    job.window_min = ZcGePoint2d(plot.window[0], plot.window[1]);
    job.window_max = ZcGePoint2d(plot.window[2], plot.window[3]);
    platform::Preview_Image image;
    std::wstring error;
    const std::string png = stem + "_预览.png";
    if (!image.Render(job, error)) preview.output = platform::To_Utf8(error);
    else if (!image.Save_Png(std::filesystem::path(png))) preview.output = "cannot write " + png;
    else preview.ink = Page_Ink(png, plot.page_width_mm, plot.page_height_mm, boxes, &preview.output);
    return preview;
}

// The window of the plot plotted in every format to stem.EXTENSION and shown in the preview
// (saved to stem + "_预览.png"), the ink in the boxes of each page.
inline std::vector<Output_Ink> Ink_In_Every_Output(ZcDbDatabase& db, const Ink_Plot& plot, const std::string& stem,
                                                   const std::vector<Page_Box>& boxes, int pdf_dpi = 50)
{
    std::vector<Output_Ink> outputs;
    for (const Plot_Format& format : kPlotFormats) {
        Output_Ink& o = outputs.emplace_back();
        o.name = format.extension;
        o.ink = Plotted_Ink(db, plot, format, stem, boxes, o.output, pdf_dpi);
    }
    outputs.push_back(Preview_Ink(db, plot, stem, boxes));
    return outputs;
}

}  // namespace korvel_test
