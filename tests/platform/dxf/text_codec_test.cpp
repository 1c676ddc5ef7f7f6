#include "dxf/dxf_text_codec.h"

#include <gtest/gtest.h>

#include <cctype>

namespace platform {
namespace {

struct Case {
  const char* version;
  const char* code_page;
  std::string raw;
  std::wstring expected;
};

TEST(DxfTextDecoder, DecodesCodePagesUtf8AndEscapes) {
  const Case cases[] = {
      // GBK bytes of an R12-era Chinese drawing.
      {"AC1015", "ANSI_936", "\xD6\xD0\xCE\xC4", L"\u4E2D\u6587"},
      // Windows-1252 is the default.
      {"AC1009", "ANSI_1252", "caf\xE9 \x80", L"caf\u00E9 \u20AC"},
      {"AC1009", "", "\x93q\x94", L"\u201Cq\u201D"},
      // AC1021+ files are UTF-8 whatever page they declare.
      {"AC1027", "ANSI_936", "\xE4\xB8\xAD\xE6\x96\x87", L"\u4E2D\u6587"},
      // ...unless the text is not UTF-8: then the declared page.
      {"AC1027", "ANSI_936", "\xD6\xD0", L"\u4E2D"},
      // UTF-8 under a declared GBK page that it is not valid in.
      {"AC1015", "ANSI_936", "\xE2\x82\xAC", L"\u20AC"},
      // Escapes, upper and lower case hex, also next to other text.
      {"AC1015", "ANSI_1252", "A\\U+4E2D\\u+6587b", L"A\u4E2D\u6587b"},
      {"AC1015", "ANSI_1252", "\\U+4e2d", L"\u4E2D"},
      // MBCS escape: code page 5 (GBK) bytes D6D0.
      {"AC1015", "ANSI_1252", "x\\M+5D6D0", L"x\u4E2D"},
      // A character above U+FFFF as its two UTF-16 surrogates, in a UTF-8 file as well.
      {"AC1015", "ANSI_1252", "x\\U+D835\\U+DD20y", L"x\U0001D520y"},
      {"AC1027", "ANSI_936", "\\u+d83d\\u+de00\\U+4E2D", L"\U0001F600\u4E2D"},
      // A surrogate without its other half is no character.
      {"AC1015", "ANSI_1252", "\\U+D835x", L"\uFFFDx"},
      {"AC1015", "ANSI_1252", "\\U+DD20\\U+D835", L"\uFFFD\uFFFD"},
      {"AC1015", "ANSI_1252", "\\U+D835\\U+0041", L"\uFFFDA"},
      // Not escapes: kept as written.
      {"AC1015", "ANSI_1252", "\\U+12G4 \\P\\M+9ABCD \\U+", L"\\U+12G4 \\P\\M+9ABCD \\U+"},
  };
  for (const Case& c : cases) {
    DxfTextDecoder decoder;
    decoder.set_version(c.version);
    decoder.set_code_page(c.code_page);
    EXPECT_EQ(decoder.decode(c.raw), c.expected) << c.raw;
  }
}

TEST(DxfTextDecoder, CodePageNames) {
  EXPECT_EQ(Dxf_Code_Page_Charset("ANSI_936"), "CP936");
  EXPECT_EQ(Dxf_Code_Page_Charset("ansi_1251"), "CP1251");
  EXPECT_EQ(Dxf_Code_Page_Charset("ANSI_1361"), "JOHAB");
  EXPECT_EQ(Dxf_Code_Page_Charset("ANSI_x"), "");
  EXPECT_EQ(Dxf_Code_Page_Charset("DOS437x"), "");
}

// Each code-page name other programs write, as written and in the other case, decodes a byte
// (or a double byte) that the Windows-1252 default reads as another character. Expected
// characters from Python's codecs.
TEST(DxfTextDecoder, EveryCodePageNameOtherProgramsWriteDecodesItsCharacters) {
  const struct {
    const char* code_page;
    std::string raw;
    std::wstring expected;
  } cases[] = {
      {"dos437", "\x82", L"\u00E9"},         {"dos850", "\xD0", L"\u00F0"},
      {"dos852", "\xA5", L"\u0105"},         {"dos855", "\x80", L"\u0452"},
      {"dos857", "\x8D", L"\u0131"},         {"dos860", "\x84", L"\u00E3"},
      {"dos861", "\x8B", L"\u00D0"},         {"dos862", "\x80", L"\u05D0"},
      {"dos863", "\x84", L"\u00C2"},         {"dos864", "\xC8", L"\uFE91"},
      {"dos865", "\x9B", L"\u00F8"},         {"dos866", "\x80", L"\u0410"},
      {"dos869", "\xA4", L"\u0391"},         {"dos874", "\xA1", L"\u0E01"},
      {"dos932", "\x90\x7D", L"\u56F3"},     {"dos936", "\xD6\xD0", L"\u4E2D"},
      {"dos949", "\xC7\xD1", L"\uD55C"},     {"dos950", "\xA4\xA4", L"\u4E2D"},
      {"big5", "\xA4\xA4", L"\u4E2D"},       {"gb2312", "\xD6\xD0", L"\u4E2D"},
      {"ksc5601", "\xC7\xD1", L"\uD55C"},    {"johab", "\xD0\x65", L"\uD55C"},
      {"mac-roman", "\x8E", L"\u00E9"},      {"iso8859-1", "\xE9", L"\u00E9"},
      {"iso8859-2", "\xB1", L"\u0105"},      {"iso8859-3", "\xA1", L"\u0126"},
      {"iso8859-4", "\xA2", L"\u0138"},      {"iso8859-5", "\xB0", L"\u0410"},
      {"iso8859-6", "\xC7", L"\u0627"},      {"iso8859-7", "\xE1", L"\u03B1"},
      {"iso8859-8", "\xE0", L"\u05D0"},      {"iso8859-9", "\xFD", L"\u0131"},
      {"iso8859-10", "\xBF", L"\u014B"},     {"ANSI_874", "\xA1", L"\u0E01"},
      {"ANSI_932", "\x90\x7D", L"\u56F3"},   {"ANSI_936", "\xD6\xD0", L"\u4E2D"},
      {"ANSI_949", "\xC7\xD1", L"\uD55C"},   {"ANSI_950", "\xA4\xA4", L"\u4E2D"},
      {"ANSI_1250", "\xB9", L"\u0105"},      {"ANSI_1251", "\xC0", L"\u0410"},
      {"ANSI_1252", "\x80", L"\u20AC"},      {"ANSI_1253", "\xE1", L"\u03B1"},
      {"ANSI_1254", "\xFD", L"\u0131"},      {"ANSI_1255", "\xE0", L"\u05D0"},
      {"ANSI_1256", "\xC7", L"\u0627"},      {"ANSI_1257", "\xE0", L"\u0105"},
      {"ANSI_1258", "\xD0", L"\u0110"},      {"ANSI_1361", "\xD0\x65", L"\uD55C"},
      {"UTF8", "\xC3\xA9", L"\u00E9"},
  };
  for (const auto& c : cases) {
    std::string other_case = c.code_page;
    for (char& ch : other_case) ch = std::isupper(static_cast<unsigned char>(ch)) ? std::tolower(ch) : std::toupper(ch);
    for (const std::string& name : {std::string(c.code_page), other_case}) {
      DxfTextDecoder decoder;
      decoder.set_version("AC1009");
      decoder.set_code_page(name);
      EXPECT_EQ(decoder.decode("[" + c.raw + "]"), L"[" + c.expected + L"]") << name;
    }
  }
}

}  // namespace
}  // namespace platform
