/*
 * Checks how TILEMODE, CTAB and CVPORT move a freshly made document between its model tab and its
 * paper layout, and that the drawing's current space follows. Each test starts and ends with a
 * host reset and works on the database of one document made by the document manager, so settings
 * made in one test do not reach the next. The helpers read and write system variables through
 * resbufs: a failed read yields -1, and the setters hand back the raw status for the test to
 * check.
 */
#include "ed_fixture.h"

#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"

namespace {

using ed_test::Text_Var;

int Var_Int(const wchar_t* name)
{
    resbuf rb{};
    return zcedGetVar(name, &rb) == RTNORM ? rb.resval.rint : -1;
}

// Takes the text by value so value.data() points into a buffer that lives for the whole zcedSetVar
// call; the resbuf only borrows it.
int Set_Text(const wchar_t* name, std::wstring value)
{
    resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = value.data();
    return zcedSetVar(name, &rb);
}

int Set_Short(const wchar_t* name, int value)
{
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    return zcedSetVar(name, &rb);
}

// A document made by the document manager, as the host session makes one.
class NewDocumentSpace : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Reset_Host_For_Tests();
        // The template name is empty; the assertion stops SetUp before db is read if no document
        // was made.
        ASSERT_EQ(zcDocManager->appContextNewDocument(L""), Zcad::eOk);
        db = zcDocManager->curDocument()->database();
    }
    void TearDown() override { platform::Reset_Host_For_Tests(); }
    ZcDbDatabase* db = nullptr;
};

TEST_F(NewDocumentSpace, LeavingTheModelTabOpensTheLayoutInPaperSpace)
{
    ASSERT_EQ(Set_Short(L"TILEMODE", 0), RTNORM);
    EXPECT_EQ(Var_Int(L"TILEMODE"), 0);
    EXPECT_EQ(Var_Int(L"CVPORT"), 1);
    EXPECT_EQ(db->currentSpaceId(), db->paperSpaceId());

    // Back on the model tab and out again, after working in the layout's viewport.
    ASSERT_EQ(zcedMspace(), RTNORM);
    // MSPACE inside the layout enters its floating viewport, which is number 2.
    EXPECT_EQ(Var_Int(L"CVPORT"), 2);
    ASSERT_EQ(Set_Short(L"TILEMODE", 1), RTNORM);
    // Leaving the model tab again lands on CVPORT 1, paper space, not on the viewport that was
    // active before.
    ASSERT_EQ(Set_Short(L"TILEMODE", 0), RTNORM);
    EXPECT_EQ(Var_Int(L"CVPORT"), 1);
    EXPECT_EQ(db->currentSpaceId(), db->paperSpaceId());
}

TEST_F(NewDocumentSpace, CtabToALayoutOpensItsPaperSpace)
{
    ASSERT_EQ(Set_Short(L"TILEMODE", 0), RTNORM);
    ASSERT_EQ(zcedMspace(), RTNORM);
    resbuf name{};
    ASSERT_EQ(zcedGetVar(L"CTAB", &name), RTNORM);
    // The string returned by zcedGetVar belongs to the caller: it is copied first, then freed with
    // delete[].
    std::wstring layout = name.resval.rstring;
    delete[] name.resval.rstring;
    ASSERT_EQ(Set_Short(L"TILEMODE", 1), RTNORM);

    resbuf value{};
    value.restype = RTSTR;
    value.resval.rstring = layout.data();
    // Reaching the layout through CTAB from the model tab also starts in paper space, CVPORT 1.
    ASSERT_EQ(zcedSetVar(L"CTAB", &value), RTNORM);
    EXPECT_EQ(Var_Int(L"CVPORT"), 1);
}

// The model layout is known by its block record: other programs name it otherwise.
TEST_F(NewDocumentSpace, AModelLayoutOfAnotherNameIsTheModelTab)
{
    ZcDbLayoutManager* layouts = zcdbHostApplicationServices()->layoutManager();
    {
        ZcDbLayout* model = nullptr;
        ASSERT_EQ(layouts->getLayoutNamed(L"Model", model, ZcDb::kForWrite, db), Zcad::eOk);
        // Both the layout object's name and its key in the layout dictionary are changed, so a
        // lookup by either sees the new name.
        ASSERT_EQ(model->setLayoutName(L"模型"), Zcad::eOk);
        model->close();
        ZcDbDictionary* dictionary = nullptr;
        ASSERT_EQ(zcdbOpenObject(dictionary, db->layoutDictionaryId(), ZcDb::kForWrite), Zcad::eOk);
        EXPECT_TRUE(dictionary->setName(L"Model", L"模型"));
        dictionary->close();
    }
    // The model layout is still recognised and reported under its new name.
    EXPECT_EQ(Text_Var(L"CTAB"), L"模型");
    EXPECT_STREQ(layouts->findActiveLayout(true, db), L"模型");

    // Out to the paper layout and back by TILEMODE and by CTAB.
    ASSERT_EQ(Set_Short(L"TILEMODE", 0), RTNORM);
    // TILEMODE 0 goes to the paper layout Layout1, and TILEMODE 1 goes back to the renamed model
    // layout.
    EXPECT_EQ(Text_Var(L"CTAB"), L"Layout1");
    ASSERT_EQ(Set_Short(L"TILEMODE", 1), RTNORM);
    EXPECT_EQ(Text_Var(L"CTAB"), L"模型");
    EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());
    ASSERT_EQ(Set_Text(L"CTAB", L"Layout1"), RTNORM);
    // Naming a layout in CTAB sets TILEMODE to match: 0 for the paper layout, 1 for the model
    // layout.
    EXPECT_EQ(Var_Int(L"TILEMODE"), 0);
    ASSERT_EQ(Set_Text(L"CTAB", L"模型"), RTNORM);
    EXPECT_EQ(Var_Int(L"TILEMODE"), 1);
    EXPECT_EQ(Text_Var(L"CTAB"), L"模型");

    // The model layout stays: it is neither deleted nor renamed.
    EXPECT_NE(layouts->deleteLayout(L"模型", db), Zcad::eOk);
    // Both deleting and renaming the model layout must fail, whatever it is called.
    EXPECT_NE(layouts->renameLayout(L"模型", L"图纸", db), Zcad::eOk);
}

}  // namespace
