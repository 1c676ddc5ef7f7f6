/*
 * Tests the Win32 code page emulation. By default the ANSI page is 936. To_Ansi, From_Ansi,
 * MultiByteToWideChar and WideCharToMultiByte follow Windows rules for counting the terminator,
 * size queries, too-small buffers, default characters and invalid parameters. UTF-8 decoding
 * replaces each malformed byte with U+FFFD. Under MachineTest, the ANSI page is stored in the
 * machine's registry under the Nls CodePage key, and set_root rereads it from there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "machine_fixture.h"
#include "win/windows.h"

namespace platform {
namespace {

TEST(CodePage, AnsiIsGbk) {
    // A fresh process starts with 936 as its ANSI code page.
    EXPECT_EQ(GetACP(), 936u);
    const struct {
        const wchar_t* text;
        const char* gbk;
    } cases[] = {
        {L"宋体", "\xCB\xCE\xCC\xE5"},
        {L"黑体", "\xBA\xDA\xCC\xE5"},
        {L"文件", "\xCE\xC4\xBC\xFE"},
        {L"Korvel批打印", "Korvel\xC5\xFA\xB4\xF2\xD3\xA1"},
        {L"", ""},
    };
    for (const auto& c : cases) {
        // Each case is checked in both directions, including the empty string.
        EXPECT_EQ(To_Ansi(c.text), c.gbk);
        EXPECT_EQ(From_Ansi(c.gbk), c.text);
    }
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // Each character the ANSI page cannot hold becomes a single '?', whatever its width.
    EXPECT_EQ(To_Ansi(L"a한b😀c"), "a?b?c");
    // A lead byte without its trail byte, and bytes that are not GBK.
    EXPECT_EQ(From_Ansi("ab\x81"), L"ab?");
    EXPECT_EQ(From_Ansi("\xFF" "x"), L"?x");

    BOOL used_default = FALSE;
    char buffer[16] = {};
    // The count includes the terminator: a two-byte character, one '?' and the NUL make 4.
    // used_default is set because one character had no mapping.
    const int n = WideCharToMultiByte(CP_ACP, 0, L"宋한", -1, buffer, sizeof buffer, nullptr, &used_default);
    EXPECT_EQ(n, 4);
    EXPECT_STREQ(buffer, "\xCB\xCE?");
    EXPECT_TRUE(used_default);
    // A two-byte character plus the NUL make 3, and since every character mapped, used_default is
    // cleared.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"宋", -1, buffer, sizeof buffer, nullptr, &used_default), 3);
    EXPECT_FALSE(used_default);
    // A given default character replaces '?', giving one byte plus the NUL, and the used_default
    // pointer may be null.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"한", -1, buffer, sizeof buffer, "#", nullptr), 2);
    EXPECT_STREQ(buffer, "#");
}

TEST(CodePage, SizeQueriesAndBuffersFollowWindows) {
    const char* gbk = "\xCB\xCE\xCC\xE5";
    // With length -1 the terminator is converted and counted.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, gbk, -1, nullptr, 0), 3);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, gbk, 4, nullptr, 0), 2);
    wchar_t wide[8];
    std::wmemset(wide, L'#', 8);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, gbk, -1, wide, 8), 3);
    EXPECT_STREQ(wide, L"宋体");
    std::wmemset(wide, L'#', 8);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, gbk, 4, wide, 8), 2);
    EXPECT_EQ(wide[2], L'#');  // no terminator without -1

    SetLastError(0);
    // Three characters do not fit in a buffer of 2, so the call returns 0 and sets
    // ERROR_INSUFFICIENT_BUFFER, as on Windows.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, gbk, -1, wide, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    // Four bytes plus the NUL need 5, so the 4-byte buffer below fails the same way.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"宋体", -1, nullptr, 0, nullptr, nullptr), 5);
    char narrow[4];
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"宋体", -1, narrow, 4, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    // An unknown code page and a zero source length are both refused with ERROR_INVALID_PARAMETER.
    EXPECT_EQ(MultiByteToWideChar(12345, 0, "a", -1, wide, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a", 0, wide, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(CodePage, Utf8) {
    EXPECT_EQ(To_Utf8(L"宋体"), "\xE5\xAE\x8B\xE4\xBD\x93");
    EXPECT_EQ(From_Utf8("\xE5\xAE\x8B\xE4\xBD\x93"), L"宋体");
    // A character beyond U+FFFF comes back as one wchar_t, so wide strings here hold whole code
    // points.
    EXPECT_EQ(From_Utf8("\xF0\x9F\x98\x80"), std::wstring(1, static_cast<wchar_t>(0x1F600)));
    // Malformed input: stray continuation, truncated sequence, overlong form, surrogate.
    EXPECT_EQ(From_Utf8("a\x80z"), L"a\uFFFDz");
    // Each byte of a truncated sequence becomes one U+FFFD, as do the two bytes of the overlong
    // form and the three of the encoded surrogate.
    EXPECT_EQ(From_Utf8("a\xE5\xAE"), L"a\uFFFD\uFFFD");
    EXPECT_EQ(From_Utf8("\xC0\xAF"), L"\uFFFD\uFFFD");
    EXPECT_EQ(From_Utf8("\xED\xA0\x80"), L"\uFFFD\uFFFD\uFFFD");

    wchar_t wide[8];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xE5\xAE\x8B", -1, wide, 8), 2);
    EXPECT_STREQ(wide, L"宋");
    // With MB_ERR_INVALID_CHARS, malformed input fails with ERROR_NO_UNICODE_TRANSLATION instead
    // of being replaced.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\x80", -1, wide, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    char narrow[8];
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"宋", -1, narrow, 8, nullptr, nullptr), 4);
    BOOL used = FALSE;
    // For CP_UTF8 a used-default pointer is refused with ERROR_INVALID_PARAMETER, while the same
    // call without it returns 3 bytes + NUL = 4.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"宋", -1, narrow, 8, nullptr, &used), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}


// A machine given another system locale: the ANSI code page is kept in the machine's
// registry as Windows keeps it, and every conversion through CP_ACP follows it, while an
// explicit code page still converts as itself.
using MachineCodePage = MachineTest;

TEST_F(MachineCodePage, AWesternMachineConvertsThroughItsOwnPageAndKeepsItInTheRegistry) {
    const wchar_t* const key = L"HKLM\\SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage";
    ASSERT_EQ(GetACP(), 936u) << "a fresh machine is Chinese";
    ASSERT_TRUE(Registry::instance().value(key, L"ACP").has_value());
    EXPECT_EQ(Registry::instance().value(key, L"ACP")->text, L"936");

    // Changing the ANSI page updates both GetACP and the registry value, and leaves the OEM page
    // at 936.
    Machine::instance().set_ansi_code_page(1252);
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(GetOEMCP(), 936u) << "the OEM page is a value of its own";
    EXPECT_EQ(Registry::instance().value(key, L"ACP")->text, L"1252");

    const struct {
        const char* label;
        UINT page;
        const wchar_t* text;
        const char* bytes;
    } cases[] = {
        {"accented Latin in the ANSI page", CP_ACP, L"café", "caf\xE9"},
        {"Chinese is not in the ANSI page", CP_ACP, L"毫米", "??"},
        {"the Chinese page asked for by number", CP_GBK, L"毫米", "\xBA\xC1\xC3\xD7"},
        {"the Western page asked for by number", 1252, L"€5", "\x80" "5"},
        {"UTF-8", CP_UTF8, L"é", "\xC3\xA9"},
    };
    // CP_ACP now follows 1252, a page given by number converts as itself, and n counts the bytes
    // plus the terminator, e.g. 4 + 1 = 5 for café.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        char buffer[16] = {};
        const int n = WideCharToMultiByte(c.page, 0, c.text, -1, buffer, sizeof buffer, nullptr, nullptr);
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.bytes)) + 1);
        EXPECT_STREQ(buffer, c.bytes);
    }
    // Under 1252 each Latin letter takes one byte and each Chinese character becomes '?'.
    EXPECT_EQ(To_Ansi(L"Größe 毫米"), "Gr\xF6\xDF" "e ??");
    EXPECT_EQ(From_Ansi("Gr\xF6\xDF" "e"), L"Größe");
    wchar_t wide[8] = {};
    // Three single-byte characters plus the terminator give 4 wide characters.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xE9t\xE9", -1, wide, 8), 4);
    EXPECT_STREQ(wide, L"été");

    // The same machine started again keeps its locale; a page iconv does not know is refused.
    Machine::instance().set_root(Machine::instance().root());
    EXPECT_EQ(GetACP(), 1252u);
    char buffer[8];
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(4242, 0, L"a", -1, buffer, sizeof buffer, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(MachineCodePage, AStoreWrittenByHandGivesTheMachineItsLocale) {
    {
        // The inner block closes the stream, so the appended key|name|type|data line is on disk
        // before set_root reads the store.
        std::ofstream store(root_ / "registry.txt", std::ios::app);
        store << "HKLM\\SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage|ACP|REG_SZ|1252\n";
    }
    Machine::instance().set_root(root_);
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(To_Ansi(L"é"), "\xE9");
    // A later change through set_ansi_code_page takes effect at once for To_Ansi.
    Machine::instance().set_ansi_code_page(936);
    EXPECT_EQ(To_Ansi(L"毫米"), "\xBA\xC1\xC3\xD7");
}

}  // namespace
}  // namespace platform
