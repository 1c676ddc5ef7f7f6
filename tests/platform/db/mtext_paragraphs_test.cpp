// The paragraphs multiline-text contents are read into, handed over one by one: each with its
// characters, its alignment, whether it begins a column, and its height at its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/mtext_format.h"

namespace {

// One paragraph as "characters|alignment|column break|height".
std::wstring Paragraph_Summary(const platform::MText_Paragraph& para)
{
    std::wstring s;
    for (const platform::MText_Piece& piece : para.pieces) s += piece.stack == 0 ? piece.text : piece.text + L"/" + piece.lower;
    return s + L'|' + std::to_wstring(int(para.alignment)) + L'|' + (para.column_break ? L'N' : L'-') + L'|' +
           std::to_wstring(para.height);
}

TEST(MTextParagraphs, EachParagraphKeepsItsOwnSettings)
{
    struct Case {
        const wchar_t* contents;
        std::vector<std::wstring> paragraphs;
    } cases[] = {
        {L"", {L"|0|-|2.000000"}},
        {L"a\\Pb", {L"a|0|-|2.000000", L"b|0|-|2.000000"}},
        // Alignment carries on into the paragraphs after it; a column break marks only its own.
        {L"\\pxqc;a\\Pb\\Nc\\Pd", {L"a|2|-|2.000000", L"b|2|-|2.000000", L"c|2|N|2.000000", L"d|2|-|2.000000"}},
        // An empty paragraph is as high as the height in force where it ends.
        {L"a\\H3;\\P\\P{\\H5;b}", {L"a|0|-|3.000000", L"|0|-|3.000000", L"b|0|-|3.000000"}},
        {L"\\S1/2;\\P^Jx", {L"1/2|0|-|2.000000", L"|0|-|2.000000", L"x|0|-|2.000000"}},
        {L"\\N\\N", {L"|0|-|2.000000", L"|0|N|2.000000", L"|0|N|2.000000"}},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> read;
        platform::MText_Parse(c.contents, 2.0, [&](platform::MText_Paragraph&& para) { read.push_back(Paragraph_Summary(para)); });
        EXPECT_EQ(read, c.paragraphs) << std::wstring(c.contents).c_str();
    }
}

}  // namespace
