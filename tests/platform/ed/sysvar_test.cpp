/*
 * Checks the editor's system variables: their defaults and types, how a set is checked against
 * range, type and read-only rules and reported to a reactor, and how profile variables travel to
 * and from the host profile in the registry. It also covers the environment settings and how
 * TILEMODE, CVPORT, CTAB, MSPACE and PSPACE move between model space, paper space and floating
 * viewports. Most tests read their fixture's reactor log or database, and the space tests add
 * helpers that look up layouts through the layout manager. The last test shows that IMAGEFRAME is
 * kept apart for each document, in that drawing's raster variables.
 */
#include "ed_fixture.h"

#include <cmath>

#include "db/dblayout.h"
#include "db/dbimage.h"
#include "db/dbviewport.h"
#include "ed/sysvars.h"
#include "win/machine.h"
#include "win/win_registry.h"

using namespace ed_test;

namespace {

using SysvarTest = ReactorTest;

// Builds a resbuf holding a short, for passing to zcedSetVar.
resbuf Short_Value(short v)
{
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = v;
    return rb;
}

// Returns -999 when the read fails or the value is not a short, a number that no checked variable
// takes.
int Short_Var(const wchar_t* name)
{
    resbuf rb{};
    if (zcedGetVar(name, &rb) != RTNORM || rb.restype != RTSHORT)
        return -999;
    return rb.resval.rint;
}

TEST_F(SysvarTest, DefaultsAndTypes)
{
    struct Case {
        const wchar_t* name;
        short type;
        int value;            // short values
        const wchar_t* text;  // string values
    };
    // Names match without regard to case, as filedia and VerNum show; short and text values are
    // compared, other types only by restype.
    const Case cases[] = {
        {L"CMDECHO", RTSHORT, 1, nullptr},     {L"filedia", RTSHORT, 1, nullptr},
        {L"CMDDIA", RTSHORT, 1, nullptr},      {L"PDFSHX", RTSHORT, 1, nullptr},
        {L"EPDFSHX", RTSHORT, 1, nullptr},     {L"BACKGROUNDPLOT", RTSHORT, 2, nullptr},
        {L"PICKFIRST", RTSHORT, 1, nullptr},   {L"SDI", RTSHORT, 0, nullptr},
        {L"TILEMODE", RTSHORT, 1, nullptr},    {L"CVPORT", RTSHORT, 2, nullptr},
        {L"USERI3", RTSHORT, 0, nullptr},      {L"DBMOD", RTSHORT, 0, nullptr},
        {L"CTAB", RTSTR, 0, L"Model"},         {L"VerNum", RTSTR, 0, L"25.00 (2025)"},
        {L"DWGNAME", RTSTR, 0, L"plan.dxf"},   {L"DWGPREFIX", RTSTR, 0, L"C:\\work\\"},
        {L"USERS5", RTSTR, 0, L""},            {L"USERR1", RTREAL, 0, nullptr},
        {L"SCREENSIZE", RTPOINT, 0, nullptr},  {L"VIEWCTR", RT3DPOINT, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        resbuf rb{};
        ASSERT_EQ(zcedGetVar(c.name, &rb), RTNORM);
        EXPECT_EQ(rb.restype, c.type);
        if (c.type == RTSHORT) {
            EXPECT_EQ(rb.resval.rint, c.value);
        }
        if (c.type == RTSTR) {
            EXPECT_STREQ(rb.resval.rstring, c.text);
            // The caller owns each returned string and frees it with delete[].
            delete[] rb.resval.rstring;
        }
    }
    resbuf rb{};
    EXPECT_EQ(zcedGetVar(L"NOSUCHVAR", &rb), RTERROR);
}

TEST_F(SysvarTest, SettingNotifiesWithTheOutcome)
{
    resbuf zero = Short_Value(0);
    EXPECT_EQ(zcedSetVar(L"cmdecho", &zero), RTNORM);
    EXPECT_EQ(Short_Var(L"CMDECHO"), 0);
    resbuf five = Short_Value(5);
    // 5 is outside CMDECHO's range, so the set is refused and the value stays 0.
    EXPECT_EQ(zcedSetVar(L"CMDECHO", &five), RTERROR);  // out of range
    resbuf text{};
    text.restype = RTSTR;
    text.resval.rstring = const_cast<wchar_t*>(L"1");
    EXPECT_EQ(zcedSetVar(L"FILEDIA", &text), RTERROR);  // wrong type
    EXPECT_EQ(Short_Var(L"CMDECHO"), 0);
    // Each attempt, accepted or refused, is logged as varWill and then varChanged, with 1 for
    // success and 0 for refusal; names are logged in upper case even when set as cmdecho.
    EXPECT_EQ(reactor.log, (std::vector<std::wstring>{L"varWill:CMDECHO", L"varChanged:CMDECHO:1",
                                                      L"varWill:CMDECHO", L"varChanged:CMDECHO:0",
                                                      L"varWill:FILEDIA", L"varChanged:FILEDIA:0"}));
}

TEST_F(SysvarTest, ReadOnlyAndUnknownAreRefusedSilently)
{
    resbuf text{};
    text.restype = RTSTR;
    text.resval.rstring = const_cast<wchar_t*>(L"x");
    resbuf one = Short_Value(1);
    // Read-only and unknown variables are refused before any notification, so the reactor log
    // stays empty.
    for (const wchar_t* name : {L"DWGNAME", L"DWGPREFIX", L"VERNUM", L"ACADVER", L"UCSNAME"})
        EXPECT_EQ(zcedSetVar(name, &text), RTERROR) << name;
    EXPECT_EQ(zcedSetVar(L"DBMOD", &one), RTERROR);
    EXPECT_EQ(zcedSetVar(L"NOSUCHVAR", &one), RTERROR);
    EXPECT_TRUE(reactor.log.empty());
    // The host may set a read-only one (the flavour's version).
    resbuf version{};
    version.restype = RTSTR;
    version.resval.rstring = const_cast<wchar_t*>(L"21.00 (2021)");
    // The host setter succeeds on VERNUM, which zcedSetVar refused above.
    EXPECT_EQ(platform::Set_Var_By_Host(L"VERNUM", &version), RTNORM);
    EXPECT_EQ(Text_Var(L"VERNUM"), L"21.00 (2021)");
}

// The profile's variables come from the host profile's Variables key and go back there on a
// change; a stored value of the wrong type or out of range leaves the default.
TEST_F(SysvarTest, ProfileVariablesAreReadFromAndWrittenToTheHostProfile)
{
    platform::Registry& registry = platform::Registry::instance();
    const std::wstring key = platform::Machine::instance().host_profile_variables_key();
    // The key is removed first so only the values written here are seen, and again at the end so
    // no later test inherits them.
    registry.remove_key(key);
    registry.set_dword(key, L"OSMODE", 37);
    registry.set_dword(key, L"MENUBAR", 5);        // out of range
    registry.set_value(key, L"PICKBOX", L"7");     // a text where a number belongs
    registry.set_value(key, L"WSCURRENT", L"我的空间");
    registry.set_dword(key, L"CMDECHO", 0);        // not a profile variable
    // Only a number in range is taken: OSMODE gets 37, MENUBAR keeps its default 0 against 5,
    // PICKBOX keeps 3 against the text 7, and CMDECHO, not a profile variable, stays 1 although
    // the key holds 0.
    platform::Load_Profile_Variables();
    EXPECT_EQ(Short_Var(L"OSMODE"), 37);
    EXPECT_EQ(Short_Var(L"MENUBAR"), 0);
    EXPECT_EQ(Short_Var(L"PICKBOX"), 3);
    EXPECT_EQ(Short_Var(L"CMDECHO"), 1);
    resbuf text{};
    ASSERT_EQ(zcedGetVar(L"WSCURRENT", &text), RTNORM);
    EXPECT_STREQ(text.resval.rstring, L"我的空间");
    delete[] text.resval.rstring;

    const resbuf on = Short_Value(1), quiet = Short_Value(0);
    // Setting MENUBAR writes it back as a REG_DWORD of 1, while the CMDECHO entry in the key still
    // holds its 0.
    ASSERT_EQ(zcedSetVar(L"MENUBAR", &on), RTNORM);
    ASSERT_EQ(zcedSetVar(L"CMDECHO", &quiet), RTNORM);
    const auto menubar = registry.value(key, L"MENUBAR");
    ASSERT_TRUE(menubar.has_value());
    EXPECT_EQ(menubar->type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(menubar->number, 1u);
    EXPECT_EQ(registry.value(key, L"CMDECHO")->number, 0u) << "left as it was";
    registry.remove_key(key);
}

TEST_F(SysvarTest, EnvironmentSettings)
{
    // Eight wide characters, terminator included, bound what each read returns.
    wchar_t value[8];
    // Each known setting starts empty, and its name matches without regard to case.
    for (const wchar_t* name : {L"AutomaticPlotLog", L"PrinterConfigDir", L"printerdescdir", L"PrinterStyleSheetDir"}) {
        EXPECT_EQ(zcedGetEnv(name, value, 8), RTNORM) << name;
        EXPECT_STREQ(value, L"");
    }
    EXPECT_EQ(zcedGetEnv(L"NoSuchSetting", value, 8), RTERROR);
    EXPECT_EQ(zcedSetEnv(L"PrinterConfigDir", L"C:\\plotters"), RTNORM);
    EXPECT_EQ(zcedGetEnv(L"PRINTERCONFIGDIR", value, 8), RTNORM);
    // The path C:\plotters is cut to C:\plot, its first 7 characters, leaving room for the
    // terminator in the 8-character buffer.
    EXPECT_STREQ(value, L"C:\\plot");  // cut to the buffer
    // A host reset clears the value set above.
    platform::Reset_Host_For_Tests();
    EXPECT_EQ(zcedGetEnv(L"PrinterConfigDir", value, 8), RTNORM);
    EXPECT_STREQ(value, L"");
}

class SpaceTest : public EdTest {
protected:
    // Returns the block table record id of the named layout, read through the layout manager.
    ZcDbObjectId Layout_Block(const wchar_t* name)
    {
        ZcDbLayout* layout = nullptr;
        EXPECT_EQ(zcdbHostApplicationServices()->layoutManager()->getLayoutNamed(name, layout, ZcDb::kForRead, Db()),
                  Zcad::eOk);
        ZcDbObjectId block = layout->getBlockTableRecordId();
        layout->close();
        return block;
    }
    // Appends a 50 by 50 viewport centred at (100,100) to the named layout's block, which gives
    // that layout one more floating viewport.
    void Add_Floating_Viewport(const wchar_t* layoutName)
    {
        auto* viewport = new ZcDbViewport();
        viewport->setCenterPoint(ZcGePoint3d(100, 100, 0));
        viewport->setWidth(50);
        viewport->setHeight(50);
        Append(viewport, Layout_Block(layoutName));
    }
    // Returns the ids of the layout's viewports, the paper space one among them; the erase loops
    // below tell it apart by its number, 1.
    ZcDbObjectIdArray Viewports(const wchar_t* name)
    {
        ZcDbLayout* layout = nullptr;
        zcdbHostApplicationServices()->layoutManager()->getLayoutNamed(name, layout, ZcDb::kForRead, Db());
        ZcDbObjectIdArray ids = layout->getViewportArray();
        layout->close();
        return ids;
    }
    // Takes the second entry in tab order, the first layout after the model tab, which is the one
    // TILEMODE 0 opens.
    std::wstring First_Layout()
    {
        ZcDbObjectIdArray tabs = zcdbHostApplicationServices()->layoutManager()->layoutsInTabOrder(Db());
        ZcDbObjectPointer<ZcDbLayout> layout(tabs[1], ZcDb::kForRead);
        std::wstring name;
        layout->getName(name);
        return name;
    }
};

TEST_F(SpaceTest, TilemodeCvportAndPspaceMatrix)
{
    // Model tab: no paper space to switch to.
    EXPECT_EQ(Short_Var(L"TILEMODE"), 1);
    EXPECT_EQ(Short_Var(L"CVPORT"), 2);
    // On the model tab both PSPACE and MSPACE fail.
    EXPECT_EQ(zcedPspace(), RTERROR);
    EXPECT_EQ(zcedMspace(), RTERROR);

    // TILEMODE 0 goes to the first layout, in paper space.
    const std::wstring first = First_Layout();
    resbuf zero = Short_Value(0);
    ASSERT_EQ(zcedSetVar(L"TILEMODE", &zero), RTNORM);
    EXPECT_EQ(Text_Var(L"CTAB"), first);
    EXPECT_EQ(Short_Var(L"CVPORT"), 1);
    EXPECT_EQ(Db()->currentSpaceId(), Layout_Block(first.c_str()));
    // PSPACE while already in paper space succeeds and keeps CVPORT at 1.
    EXPECT_EQ(zcedPspace(), RTNORM);
    EXPECT_EQ(Short_Var(L"CVPORT"), 1);

    // The layout's first activation gave it one floating viewport: model space through it.
    EXPECT_EQ(zcedMspace(), RTNORM);
    EXPECT_EQ(Short_Var(L"CVPORT"), 2);
    EXPECT_EQ(Db()->currentSpaceId(), Db()->modelSpaceId());
    resbuf three = Short_Value(3);
    // CVPORT 3 is refused while the layout has only floating viewport 2, and accepted once a
    // second one is added.
    EXPECT_EQ(zcedSetVar(L"CVPORT", &three), RTERROR);  // there is no second one
    Add_Floating_Viewport(first.c_str());
    EXPECT_EQ(zcedSetVar(L"CVPORT", &three), RTNORM);
    EXPECT_EQ(zcedPspace(), RTNORM);
    EXPECT_EQ(Short_Var(L"CVPORT"), 1);
    EXPECT_EQ(Db()->currentSpaceId(), Layout_Block(first.c_str()));

    // Without floating viewports there is no model space in the layout.
    for (const ZcDbObjectId& id : Viewports(first.c_str())) {
        ZcDbObjectPointer<ZcDbViewport> viewport(id, ZcDb::kForWrite);
        // Number 1 is the layout's paper space viewport and is kept; every other viewport is
        // erased.
        if (viewport->number() != 1)
            viewport->erase();
    }
    // MSPACE now fails, and CVPORT stays 1.
    EXPECT_EQ(zcedMspace(), RTERROR);
    EXPECT_EQ(Short_Var(L"CVPORT"), 1);

    // Back to the model tab, CVPORT follows.
    resbuf one = Short_Value(1);
    ASSERT_EQ(zcedSetVar(L"TILEMODE", &one), RTNORM);
    EXPECT_EQ(Text_Var(L"CTAB"), L"Model");
    EXPECT_EQ(Short_Var(L"CVPORT"), 2);
    // On the model tab CVPORT 3 is refused again.
    EXPECT_EQ(zcedSetVar(L"CVPORT", &three), RTERROR);
}

// An erased viewport leaves its number unused until the drawing is numbered again: CVPORT takes
// the numbers there are, whatever the gaps between them, and MSPACE the lowest.
TEST_F(SpaceTest, CvportTakesTheViewportNumbersThereAreWhateverTheGaps)
{
    // The layout is renamed to a non-ASCII name, so every lookup below goes by that name.
    ASSERT_EQ(zcdbHostApplicationServices()->layoutManager()->renameLayout(First_Layout().c_str(), L"布局一", Db()),
              Zcad::eOk);
    resbuf zero = Short_Value(0);
    ASSERT_EQ(zcedSetVar(L"TILEMODE", &zero), RTNORM);
    ASSERT_EQ(Text_Var(L"CTAB"), L"布局一");
    // Floating viewports 2 (from the first activation), 3 and 4; 3 erased.
    Add_Floating_Viewport(L"布局一");
    Add_Floating_Viewport(L"布局一");
    auto erase = [&](int number) {
        for (const ZcDbObjectId& id : Viewports(L"布局一")) {
            ZcDbObjectPointer<ZcDbViewport> viewport(id, ZcDb::kForWrite);
            if (viewport->number() == number)
                viewport->erase();
        }
    };
    // With 3 erased, the numbers in use are 1, 2 and 4, and the gap stays open.
    erase(3);
    const struct {
        int cvport;
        int result;
    } cases[] = {{4, RTNORM}, {3, RTERROR}, {2, RTNORM}, {5, RTERROR}, {1, RTNORM}};
    // 4 and 2 are accepted, 3 (erased) and 5 (never made) are refused, and 1 brings the layout
    // back to paper space.
    for (const auto& c : cases) {
        resbuf value = Short_Value(c.cvport);
        EXPECT_EQ(zcedSetVar(L"CVPORT", &value), c.result) << c.cvport;
        if (c.result == RTNORM) {
            EXPECT_EQ(Short_Var(L"CVPORT"), c.cvport);
        }
    }
    // In paper space; with 2 erased as well, MSPACE goes through 4.
    ASSERT_EQ(Short_Var(L"CVPORT"), 1);
    erase(2);
    // With only viewport 4 left, MSPACE takes the lowest floating viewport number in use.
    EXPECT_EQ(zcedMspace(), RTNORM);
    EXPECT_EQ(Short_Var(L"CVPORT"), 4);
    EXPECT_EQ(Db()->currentSpaceId(), Db()->modelSpaceId());
}

TEST_F(SpaceTest, CtabSwitchesAndTilemodeReturnsToTheLastLayout)
{
    ZcDbObjectId layoutId, blockId;
    ASSERT_EQ(zcdbHostApplicationServices()->layoutManager()->createLayout(L"Sheets", layoutId, blockId, Db()),
              Zcad::eOk);
    resbuf text{};
    text.restype = RTSTR;
    text.resval.rstring = const_cast<wchar_t*>(L"sheets");
    // CTAB matches sheets to Sheets without regard to case and reports the stored name; switching
    // to a paper layout sets TILEMODE 0.
    ASSERT_EQ(zcedSetVar(L"CTAB", &text), RTNORM);
    EXPECT_EQ(Short_Var(L"TILEMODE"), 0);
    EXPECT_EQ(Text_Var(L"CTAB"), L"Sheets");
    text.resval.rstring = const_cast<wchar_t*>(L"Model");
    ASSERT_EQ(zcedSetVar(L"CTAB", &text), RTNORM);
    EXPECT_EQ(Short_Var(L"TILEMODE"), 1);
    resbuf zero = Short_Value(0);
    // TILEMODE 0 returns to the layout that was last current, Sheets, rather than to the first
    // layout.
    ASSERT_EQ(zcedSetVar(L"TILEMODE", &zero), RTNORM);
    EXPECT_EQ(Text_Var(L"CTAB"), L"Sheets");
    text.resval.rstring = const_cast<wchar_t*>(L"NoSuchLayout");
    // An unknown layout is refused, and CTAB keeps its value.
    EXPECT_EQ(zcedSetVar(L"CTAB", &text), RTERROR);
    EXPECT_EQ(Text_Var(L"CTAB"), L"Sheets");
}

}  // namespace

namespace {

using ImageFrameTest = ed_test::EdTest;

// Reads the image frame setting from the drawing's raster variables, or returns -1 if they cannot
// be opened for reading.
int Raster_Frame(ZcDbDatabase* db)
{
    ZcDbRasterVariables* vars = nullptr;
    if (ZcDbRasterVariables::openRasterVariables(vars, ZcDb::kForRead, db) != Zcad::eOk)
        return -1;
    const int frame = vars->imageFrame();
    vars->close();
    return frame;
}

// IMAGEFRAME is the drawing's: each document has its own, kept in its raster variables.
TEST_F(ImageFrameTest, ImageFrameIsKeptInEachDrawingsRasterVariables)
{
    EXPECT_EQ(Short_Var(L"IMAGEFRAME"), 1);
    resbuf off = Short_Value(0);
    // Setting the variable writes the drawing's raster variables; 3 is out of range and refused,
    // so the value stays 0.
    ASSERT_EQ(zcedSetVar(L"IMAGEFRAME", &off), RTNORM);
    EXPECT_EQ(Raster_Frame(Db()), 0);
    resbuf beyond = Short_Value(3);
    EXPECT_NE(zcedSetVar(L"IMAGEFRAME", &beyond), RTNORM);
    EXPECT_EQ(Short_Var(L"IMAGEFRAME"), 0);

    // A second document starts with the default 1. Its value 2 goes away when it closes, and the
    // first document's 0 is current again.
    ASSERT_EQ(zcDocManager->appContextNewDocument(nullptr), Zcad::eOk);
    ZcApDocument* second = zcDocManager->curDocument();
    EXPECT_EQ(Short_Var(L"IMAGEFRAME"), 1);
    resbuf shown = Short_Value(2);
    ASSERT_EQ(zcedSetVar(L"IMAGEFRAME", &shown), RTNORM);
    EXPECT_EQ(zcDocManager->closeDocument(second), Zcad::eOk);
    EXPECT_EQ(Short_Var(L"IMAGEFRAME"), 0);
}

}  // namespace
