// Format codes that take an argument: with or without their closing ';', the code goes and the
// text after it stays. The codes and values are those of the DXF reference's format codes; the
// expected paragraphs are ezdxf's plain_mtext (0.18) except where noted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dbmtext.h"

TEST(MTextCodeArguments, ArgumentsEndWithTheirValueOrTheirSemicolon)
{
    struct Case {
        const wchar_t* contents;
        std::vector<std::wstring> paragraphs;
    } cases[] = {
        // Colour by index and by true colour: digits.
        {L"A1 abc {\\C1def} ghi\\Pjkl", {L"A1 abc def ghi", L"jkl"}},
        {L"\\C1;red", {L"red"}},
        {L"\\C12red", {L"red"}},
        {L"\\C1e5", {L"e5"}},
        {L"\\C;x", {L"x"}},
        {L"\\c16711680blue", {L"blue"}},
        {L"\\c255;x", {L"x"}},
        // Height, width and tracking: a number or a factor "nx".
        {L"\\H2.5xbig\\H1;small", {L"bigsmall"}},
        {L"\\H3.5 tall", {L" tall"}},
        {L"\\H1e2xbig\\H+2x;y\\H-2;z\\H1.;w", {L"bigyzw"}},
        {L"\\H.5xhalf", {L"half"}},  // as the reference writes ".75"; ezdxf wants a digit first
        {L"\\Habc", {L"abc"}},
        {L"\\W0.8;narrow \\W0.8narrow", {L"narrow narrow"}},
        {L"\\T1.2tracked \\T2x;wide", {L"tracked wide"}},
        {L"{\\H1.5x\\C3bold}\\Pnext", {L"bold", L"next"}},
        // Obliquing: a signed number.
        {L"\\Q15;slant \\Q-15slant", {L"slant slant"}},
        // Alignment: one digit.
        {L"\\A1;mid \\A1mid", {L"mid mid"}},
        {L"\\Ax", {L"x"}},  // ezdxf drops the character after "\A" whatever it is
        // Fonts, paragraphs and stacks run to ';' or the end.
        {L"\\fArial|b1|i0|c0|p34;font \\FSimSun;x", {L"font x"}},
        {L"ab\\fArial", {L"ab"}},
        {L"\\pxqc;centred \\pi-2,l2;item", {L"centred item"}},
        {L"\\S1/2;x", {L"1/2x"}},
        {L"\\S1#2 rest", {L"1/2 rest"}},  // plain paragraphs show every stack as "a/b"
        {L"\\S1\\;2;x", {L"1;2x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MText_Plain_Paragraphs(c.contents), c.paragraphs) << std::wstring(c.contents).c_str();
}
