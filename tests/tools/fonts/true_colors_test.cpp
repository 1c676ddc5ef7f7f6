// Inline true-colour codes removed from multiline-text contents.
#include <gtest/gtest.h>

#include <string>

#include "script/utf8.h"
#include "tools/true_colors.h"

// A code goes through its ';'; a "\c" with no ';' after it stays, and so do the words between a
// code's number and a ';' that is not its own.
TEST(Strip_True_Color_Codes, Removes_Codes_Through_Their_Semicolon_And_Keeps_Index_Codes_And_Words)
{
    struct Case {
        const wchar_t* contents;
        const wchar_t* stripped;
        bool removed;
    };
    const Case cases[] = {
        {L"{\\c16711680;RED} word", L"{RED} word", true},
        {L"\\c255;a\\c65280;b\\C1;c", L"ab\\C1;c", true},
        {L"\\C3;index only", L"\\C3;index only", false},
        {L"\\c255 no end", L"\\c255 no end", false},
        {L"\\c1;kept\\c2 open", L"kept\\c2 open", true},
        {L"\\c;empty\\c;", L"empty", true},
        {L"\\c255blue; x", L"blue; x", true},
        {L"\\c255 red \\C1;x", L" red \\C1;x", true},
        {L"\\cx \\c5;y", L"\\cx y", true},
        {L"a\\\\c1;b \\cx", L"a\\\\c1;b \\cx", false},
        {L"{\\c255;图纸} 平面\\c16;", L"{图纸} 平面", true},
        {L"plain", L"plain", false},
    };
    for (const Case& c : cases) {
        std::wstring text = c.contents;
        EXPECT_EQ(Strip_True_Color_Codes(text), c.removed) << platform::To_Utf8(c.contents);
        EXPECT_EQ(text, c.stripped) << platform::To_Utf8(c.contents);
    }
}
