// A character above U+FFFF escaped as its two UTF-16 surrogates ("\U+D835\U+DD20", as UTF-16
// writers save it; tests/fixtures/gen_surrogate_escapes.py) reads as the one character in
// names, texts, multiline texts and attributes, and the saved copy writes it back whole.
#include <gtest/gtest.h>

#include "db/dbblkref.h"
#include "db/dbmtext.h"
#include "db/dbtext.h"
#include "db/dbobjiter.h"
#include "dxf_test_support.h"

namespace platform::dxf_test {
namespace {

const std::wstring kChar = L"\U0001D520";

// The texts of a drawing the fixture's way: names, then what model space shows, in order.
std::vector<std::wstring> Texts(ZcDbDatabase& db)
{
    std::vector<std::wstring> out;
    out.push_back(Record_Id(db.layerTableId(), (L"层" + kChar).c_str()).isNull() ? L"(no layer)" : L"layer");
    out.push_back(Record_Id(db.blockTableId(), (L"块" + kChar).c_str()).isNull() ? L"(no block)" : L"block");
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(Record_Id(db.blockTableId(), L"*Model_Space"));
    if (space.openStatus() != Zcad::eOk) return out;
    for (const ZcDbObjectId& id : space->entityIds()) {
        ZcDbObjectPointer<ZcDbEntity> ent(id);
        if (ent.openStatus() != Zcad::eOk) continue;
        if (auto* text = ZcDbText::cast(ent.object())) {
            out.push_back(text->textStringConst());
        } else if (auto* mtext = ZcDbMText::cast(ent.object())) {
            wchar_t* contents = mtext->contents();
            out.push_back(contents ? contents : L"");
            delete[] contents;
        } else if (auto* ref = ZcDbBlockReference::cast(ent.object())) {
            std::unique_ptr<ZcDbObjectIterator> it(ref->attributeIterator());
            for (; it && !it->done(); it->step()) {
                ZcDbObjectPointer<ZcDbAttribute> attribute(it->objectId());
                if (attribute.openStatus() == Zcad::eOk) out.push_back(attribute->textStringConst());
            }
        }
    }
    return out;
}

TEST(SurrogateEscapes, PairsReadAsOneCharacterAndSaveBackWhole)
{
    const std::vector<std::wstring> expected = {
        L"layer", L"block", L"文字" + kChar, L"多行" + kChar, L"属性" + kChar, L"lone \uFFFD high",
    };
    std::string error;
    auto db = Read(Fixture("surrogate_escapes.dxf"), &error);
    ASSERT_TRUE(db) << error;
    EXPECT_EQ(Texts(*db), expected);

    const std::string copy = Temp_Path("代理对.dxf");
    ASSERT_EQ(db->saveAs(Wide(copy).c_str()), Zcad::eOk);
    const std::string bytes = Read_Text(copy);
    EXPECT_NE(bytes.find("文字\xF0\x9D\x94\xA0"), std::string::npos) << "the character in UTF-8";
    EXPECT_EQ(bytes.find("\xED\xA0"), std::string::npos) << "no surrogate written as a character of its own";
    auto again = Read(copy, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(Texts(*again), expected);
}

}  // namespace
}  // namespace platform::dxf_test
