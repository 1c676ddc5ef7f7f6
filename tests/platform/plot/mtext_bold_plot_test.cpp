// Bold characters of a multiline text plotted: each character once in the text a reader can
// copy or search (PDF, SVG), with the ink of the characters struck twice, in every format.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "db/dbmtext.h"
#include "ink_plot.h"
#include "page_ink.h"
#include "render_test_drawing.h"
#include "script/utf8.h"

namespace mtext_bold_plot {

using render_test::Quote;
using render_test::Run_Command;

constexpr double kHeight = 8.0;
constexpr double kLeft = 10.0, kTop = 32.0;
// A title block heading and a sheet line, bold but for " A1".
const wchar_t* const kBold = L"{\\fSimHei|b1;图名}\\P{\\fArial|b1;Sheet} A1";
const char* const kCharacters = "图名SheetA1";

// What bold looked like: the bold characters plain, struck a second time 0.06 heights along.
enum class Drawn { Bold, Struck_Twice, Plain };

ZcDbObjectId Add_MText(render_test::Drawing& d, double x, const wchar_t* contents)
{
    auto* m = new ZcDbMText();
    m->setLocation(ZcGePoint3d(x, kTop, 0));
    m->setTextHeight(kHeight);
    m->setContents(contents);
    return d.add(m);
}

class MTextBoldPlot : public ::testing::Test {
protected:
    // The drawing plotted 1:1 on a page of the window's size, to stem.EXTENSION; the ink
    // around the text, -1 when the plot fails.
    long Ink(Drawn drawn, const korvel_test::Plot_Format& format, const std::string& stem)
    {
        render_test::Drawing d;
        switch (drawn) {
        case Drawn::Bold:
            Add_MText(d, kLeft, kBold);
            break;
        case Drawn::Struck_Twice:
            Add_MText(d, kLeft, L"图名\\PSheet A1");
            Add_MText(d, kLeft + 0.06 * kHeight, L"图名\\PSheet");
            break;
        case Drawn::Plain:
            Add_MText(d, kLeft, L"图名\\PSheet A1");
            break;
        }
        korvel_test::Ink_Plot plot;
        plot.dpi = 200;
        std::copy(kWindow, kWindow + 4, plot.window);
        plot.page_width_mm = kWindow[2], plot.page_height_mm = kWindow[3];
        // A PDF page read finely: its reader draws the edges of texts and of filled glyph
        // outlines a little apart, which shows less the more pixels a character has.
        const int pdf_dpi = format.driver == platform::PlotDriver::Pdf ? 600 : 200;
        std::string output;
        const std::vector<long> ink = korvel_test::Plotted_Ink(*d.db, plot, format, (dir / stem).string(),
                                                               {{5, 5, 75, 37}}, output, pdf_dpi);
        EXPECT_GE(ink[0], 0) << output;
        return ink[0];
    }

    static constexpr double kWindow[4] = {0, 0, 100, 40};
    std::filesystem::path dir = render_test::Output_Folder("mtext_bold");
};

std::string Without_Blanks(std::string s)
{
    std::erase_if(s, [](unsigned char c) { return std::isspace(c) != 0; });
    return s;
}

// The PDF's text holds each bold character once, and so do the text elements of an SVG page.
TEST_F(MTextBoldPlot, TextLayerHoldsEachBoldCharacterOnce)
{
    for (const korvel_test::Plot_Format& format : korvel_test::kPlotFormats) {
        if (format.driver != platform::PlotDriver::Pdf && format.driver != platform::PlotDriver::Svg) continue;
        SCOPED_TRACE(format.extension);
        ASSERT_GT(Ink(Drawn::Bold, format, "粗体"), 0);
        const std::filesystem::path file = dir / (std::string("粗体.") + format.extension);
        std::string text;
        if (format.driver == platform::PlotDriver::Pdf) {
            // In the order the page shows its texts: pdftotext's reading order drops a
            // character struck again close by, which a reader copying the text still gets.
            text = Run_Command("pdftotext -raw " + Quote(file) + " -");
        } else {
            const std::string svg = render_test::Read_File(file);
            const std::regex element("<text[^>]*>([^<]*)</text>");
            for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it) text += (*it)[1].str();
        }
        EXPECT_EQ(Without_Blanks(text), kCharacters) << text;
    }
}

// The bold characters keep the ink of two strikes: on raster pages as much as the plain
// characters struck twice; on every page more than the plain characters alone.
TEST_F(MTextBoldPlot, BoldCharactersKeepTheInkOfTwoStrikes)
{
    for (const korvel_test::Plot_Format& format : korvel_test::kPlotFormats) {
        SCOPED_TRACE(format.extension);
        const std::string ext = format.extension;
        const long bold = Ink(Drawn::Bold, format, "粗体_" + ext);
        const long plain = Ink(Drawn::Plain, format, "常规_" + ext);
        ASSERT_GT(plain, 0);
        EXPECT_GT(bold, plain + plain / 50) << "plain " << plain;
        const bool raster = format.driver == platform::PlotDriver::Pdf || format.driver == platform::PlotDriver::Png ||
                            format.driver == platform::PlotDriver::Jpg;
        if (!raster) continue;
        const long twice = Ink(Drawn::Struck_Twice, format, "两次_" + ext);
        EXPECT_NEAR(double(bold), double(twice), 0.02 * double(twice)) << "plain " << plain;
    }
}

}  // namespace mtext_bold_plot
