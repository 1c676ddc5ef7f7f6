// Inline true-colour codes removed from multiline-text contents.
#include <gtest/gtest.h>

#include <string>

#include "script/utf8.h"
#include "tools/true_colors.h"

// A true-colour code is "\c", its digits and ";", and goes whole; anything else that begins with
// "\c" stays as it stands, and so do index-colour codes and escaped backslashes.
TEST(Strip_True_Color_Codes, Removes_Whole_Codes_And_Leaves_Every_Other_Backslash_C_As_It_Stands)
{
    struct Case {
        const wchar_t* contents;
        const wchar_t* stripped;
        bool removed;
    };
    const Case cases[] = {
        {L"{\\c16711680;RED} word", L"{RED} word", true},
        {L"\\c255;a\\c65280;b\\C1;c", L"ab\\C1;c", true},
        {L"A\\c255;B\\c12x;C", L"AB\\c12x;C", true},
        {L"\\c255blue; x", L"\\c255blue; x", false},
        {L"\\c255 red \\C1;x", L"\\c255 red \\C1;x", false},
        {L"\\C3;index only", L"\\C3;index only", false},
        {L"\\c255 no end", L"\\c255 no end", false},
        {L"\\c1;kept\\c2 open", L"kept\\c2 open", true},
        {L"\\c;empty\\c;", L"\\c;empty\\c;", false},
        {L"\\cx \\c5;y", L"\\cx y", true},
        {L"a\\\\c1;b \\cx", L"a\\\\c1;b \\cx", false},
        {L"end\\c", L"end\\c", false},
        {L"end\\c42", L"end\\c42", false},
        {L"{\\c255;图纸} 平面\\c16;", L"{图纸} 平面", true},
        {L"plain", L"plain", false},
    };
    for (const Case& c : cases) {
        std::wstring text = c.contents;
        EXPECT_EQ(Strip_True_Color_Codes(text), c.removed) << platform::To_Utf8(c.contents);
        EXPECT_EQ(text, c.stripped) << platform::To_Utf8(c.contents);
    }
}
