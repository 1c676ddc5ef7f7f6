// The input-point monitor the module attaches draws the running tool's overlays next to the
// cursor at each picked point, sized in screen pixels whatever the zoom.
#include <algorithm>

#include "core/cursor_overlays.h"
#include "core/point_monitor.h"
#include "core_fixture.h"
#include "ge/extents.h"
#include "ed/input_point_monitor.h"
#include "ed/prompts.h"
#include "ed/sysvars.h"
#include "ed/zcgs.h"
#include "script/script_input.h"

namespace {

// Each test runs with the module loaded, so the module's point monitor is attached before the
// first pick.
class Cursor_Overlays_Test : public Core_Test {
protected:
    void SetUp() override
    {
        Core_Test::SetUp();
        Load_Module();
    }
    void TearDown() override
    {
        // Every overlay global a test may set is put back here, so the next test starts with no
        // tool's overlay showing.
        g_Brush_Overlay_Text = Overlay_Text();
        g_Jig_Label_On = false;
        g_Outline_Overlay_On = false;
        g_Outline_Segments.removeAll();
        g_Frame_Jig_Dir = 0;
        Core_Test::TearDown();
    }
    // The overlay drawn when the cursor picks the point.
    static std::vector<platform::Gi_Record> Pick(double x, double y)
    {
        // std::to_string writes six decimals, so the scripted line reads e.g. "point
        // 10.000000,20.000000"; zcedGetPoint consumes it, and the monitor's records are what
        // Cursor_Overlay returns afterwards.
        platform::ScriptInput::instance().push_text("point " + std::to_string(x) + "," + std::to_string(y) + "\n");
        double pt[3];
        zcedGetPoint(nullptr, L"\nPoint: ", pt);
        return platform::Cursor_Overlay();
    }
    static std::vector<platform::Gi_Record> Of_Colour(const std::vector<platform::Gi_Record>& records,
                                                      const ZcCmEntityColor& colour, platform::Gi_Record::Kind kind)
    {
        std::vector<platform::Gi_Record> found;
        for (const auto& record : records)
            if (record.color == colour && record.kind == kind)
                found.push_back(record);
        return found;
    }
    // The box of the records' points.
    static ZcDbExtents Box(const std::vector<platform::Gi_Record>& records)
    {
        // The extents grow point by point over every record; with no records the box stays at its
        // default.
        ZcDbExtents box;
        for (const auto& record : records)
            for (const ZcGePoint3d& point : record.points)
                box.addPoint(point);
        return box;
    }
    // VIEWSIZE is divided by the second component of SCREENSIZE, which is the pixel height the
    // unit-per-pixel scale is measured on.
    static double Units_Per_Pixel()
    {
        resbuf view, screen;
        zcedGetVar(L"VIEWSIZE", &view);
        zcedGetVar(L"SCREENSIZE", &screen);
        return view.resval.rreal / screen.resval.rpoint[1];
    }
};

// With no tool's flag set the monitor draws nothing; once the label is on, it is drawn 21.6 screen
// pixels high, and its insertion point sits half a height right of and below the cursor. At one
// unit per pixel, for example, h is 21.6 and a pick at (10, 20) puts the text at (20.8, 9.2).
TEST_F(Cursor_Overlays_Test, TheScaleLabelFollowsTheCursorAtTwentyOnePixelsHigh)
{
    EXPECT_TRUE(Pick(10, 20).empty()) << "no tool runs";
    g_Jig_Label_On = true;
    g_Jig_Scale_Label = L"1:100";
    const auto overlay = Pick(10, 20);
    ASSERT_EQ(overlay.size(), 1u);
    const double h = 21.6 * Units_Per_Pixel();
    EXPECT_EQ(overlay[0].kind, platform::Gi_Record::kText);
    EXPECT_EQ(overlay[0].text, L"1:100");
    EXPECT_NEAR(overlay[0].height, h, 1e-9);
    EXPECT_NEAR(overlay[0].position.x, 10 + h / 2, 1e-9);
    EXPECT_NEAR(overlay[0].position.y, 20 - h / 2, 1e-9);
    EXPECT_EQ(overlay[0].color, ZcCmEntityColor(90, 180, 30));
    EXPECT_EQ(overlay[0].fontFile, L"korvel_en.shx");
    EXPECT_EQ(overlay[0].bigFontFile, L"korvel_hz.shx");

    // Once the monitor is detached, the same pick with the label still on yields no records.
    Detach_Point_Monitor();
    EXPECT_TRUE(Pick(10, 20).empty()) << "detached";
}

// A drawing-area size reported by the host decides the pixel height; a 0 by 0 area falls back to
// SCREENSIZE.
TEST_F(Cursor_Overlays_Test, PixelsAreThoseOfTheDrawingAreaTheHostTellsOfElseOfScreensize)
{
    resbuf view;
    ASSERT_EQ(zcedGetVar(L"VIEWSIZE", &view), RTNORM);
    const struct {
        const char* label;
        int width, height;  // of the drawing area
        double pixels;      // the height a pixel is measured on
    } cases[] = {
        {"a drawing area of another height than SCREENSIZE's", 800, 450, 450},
        {"no drawing area: SCREENSIZE", 0, 0, 900},
    };
    g_Jig_Label_On = true;
    g_Jig_Scale_Label = L"1:100";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        platform::Set_Drawing_Area_Size(c.width, c.height);
        // With the same VIEWSIZE, a 450-pixel-high area gives twice the units per pixel of the
        // 900-pixel SCREENSIZE case, so the label comes out twice as tall in drawing units.
        EXPECT_NEAR(Get_Units_Per_Pixel(), view.resval.rreal / c.pixels, 1e-12);
        const auto overlay = Pick(10, 20);
        ASSERT_EQ(overlay.size(), 1u);
        EXPECT_NEAR(overlay[0].height, 21.6 * view.resval.rreal / c.pixels, 1e-9);
    }
}

// Two picks in a row must draw the same badge text and swap the two bristle colours between them.
TEST_F(Cursor_Overlays_Test, TheBrushBadgeShowsItsTextAndItsBristlesSwapColoursAtEveryMove)
{
    g_Brush_Overlay_Text.On = true;
    g_Brush_Overlay_Text.Text = L"刷字";
    const ZcCmEntityColor cyan(0, 255, 255), green(90, 180, 30);
    std::vector<ZcCmEntityColor> bristles;
    for (int move = 0; move < 2; ++move) {
        const auto overlay = Pick(0, 0);
        ASSERT_FALSE(overlay.empty());
        EXPECT_EQ(overlay.back().text, L"刷字");
        EXPECT_EQ(overlay.back().fontFile, L"korvel_en.shx");
        EXPECT_EQ(overlay.back().bigFontFile, L"korvel_hz.shx");
        // Outline, bristles, handle, text: twelve yellow segments, two bristles, one brown.
        std::vector<ZcCmEntityColor> colours;
        // Runs of equal colour among records with positive depth collapse into one entry, and text
        // is left out; that leaves one entry each for the outline, the two bristles and the
        // handle.
        for (const auto& record : overlay)
            if (record.kind != platform::Gi_Record::kText && record.depth > 0 &&
                (colours.empty() || !(colours.back() == record.color)))
                colours.push_back(record.color);
        ASSERT_EQ(colours.size(), 4u);
        EXPECT_EQ(colours[0], ZcCmEntityColor(255, 255, 0));
        EXPECT_EQ(colours[3], ZcCmEntityColor(115, 65, 15));
        bristles.push_back(colours[1]);
        bristles.push_back(colours[2]);
    }
    // The first move draws green then cyan, the second cyan then green.
    EXPECT_EQ(bristles[0], green);
    EXPECT_EQ(bristles[1], cyan);
    EXPECT_EQ(bristles[2], cyan);
    EXPECT_EQ(bristles[3], green);
}

// The outline spans 2000 by 500 units and is scaled so its larger side is 100 pixels, which gives
// a 100 by 25 pixel preview; directions 1 and 2 turn it to 25 by 100, and direction 2 also drops
// its bottom 100 pixels below the cursor.
TEST_F(Cursor_Overlays_Test, AnOutlinePreviewsOneHundredPixelsOnItsLargerSideTurnedWithTheJig)
{
    g_Outline_Overlay_On = true;
    for (const ZcGePoint2d& point : {ZcGePoint2d(0, 0), ZcGePoint2d(2000, 0), ZcGePoint2d(2000, 0), ZcGePoint2d(2000, 500)})
        g_Outline_Segments.append(point);
    const double pixels = 100 * Units_Per_Pixel();
    struct Case {
        int direction;
        double width, height;  // of the preview, in pixels
        double bottom;         // below the cursor, in pixels
    } cases[] = {{0, 100, 25, 0}, {1, 25, 100, 0}, {2, 25, 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        g_Frame_Jig_Dir = c.direction;
        const ZcDbExtents box = Box(Pick(5, 5));
        EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, c.width * pixels / 100, 1e-6);
        EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, c.height * pixels / 100, 1e-6);
        // This is how far the lowest drawn point lies below the cursor's y of 5, converted from
        // pixels to units.
        EXPECT_NEAR(5 - box.minPoint().y, c.bottom * pixels / 100, 1e-6);
    }
    // Two points on one horizontal line give the outline zero height.
    g_Outline_Segments.removeAll();
    g_Outline_Segments.append(ZcGePoint2d(0, 0));
    g_Outline_Segments.append(ZcGePoint2d(100, 0));
    EXPECT_TRUE(Pick(5, 5).empty()) << "an outline without height previews nothing";
}

}  // namespace
