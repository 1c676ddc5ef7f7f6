/*
 * Decodes the raw bytes of DXF group values into wide strings. A DxfTextDecoder is configured from
 * the header: set_version turns UTF-8 on for AC1021 and later, and set_code_page maps a
 * $DWGCODEPAGE name through Dxf_Code_Page_Charset to an iconv converter. decode_into first
 * converts the bytes with UTF-8, the code page or Windows-1252, switching when the bytes are not
 * valid in the declared encoding. It then replaces "\U+XXXX" and "\M+nXXXX" escapes in the decoded
 * text. The shared code-page converter is locked while it converts, since decoding is a const
 * operation.
 */
#include "dxf/dxf_text_codec.h"

#include <iconv.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// Stands in for each malformed UTF-8 byte, each lone surrogate escape and each unmapped
// Windows-1252 byte.
constexpr wchar_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 if malformed.
size_t Utf8_Sequence(std::string_view s, size_t i, char32_t& cp) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t len;
  char32_t min;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    len = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4, cp = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the string is malformed.
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const unsigned char t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (t & 0x3F);
  }
  // Rejects overlong forms (C0 80 gives cp 0, below min 0x80), values above U+10FFFF, and
  // surrogate code points.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

bool Valid_Utf8(std::string_view s) {
  char32_t cp;
  for (size_t i = 0; i < s.size();) {
    size_t n = Utf8_Sequence(s, i, cp);
    if (!n) return false;
    i += n;
  }
  return true;
}

void Append_Utf8(std::wstring& out, std::string_view s) {
  char32_t cp;
  for (size_t i = 0; i < s.size();) {
    size_t n = Utf8_Sequence(s, i, cp);
    // Each malformed byte becomes one U+FFFD and decoding resumes at the next byte, so a bad lead
    // byte does not swallow the valid characters after it.
    if (!n) {
      out += kReplacement;
      ++i;
    } else {
      out += static_cast<wchar_t>(cp);
      i += n;
    }
  }
}

// Windows-1252 (the DXF default) for bytes 0x80-0x9F; the rest is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

void Append_Cp1252(std::wstring& out, std::string_view s) {
  for (char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // A byte from 0x80 to 0x9F, such as 0x85, is looked up at kCp1252High[0x85 - 0x80]; every
    // other byte keeps its own value as its code point.
    out += (c >= 0x80 && c < 0xA0) ? static_cast<wchar_t>(kCp1252High[c - 0x80]) : static_cast<wchar_t>(c);
  }
}

bool Is_Ascii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool Is_High_Surrogate(unsigned v) { return v >= 0xD800 && v <= 0xDBFF; }
bool Is_Low_Surrogate(unsigned v) { return v >= 0xDC00 && v <= 0xDFFF; }

int Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// False when fewer than four characters remain at `at` or any of them is not a hex digit; "00e9"
// gives 233.
bool Hex4(std::string_view s, size_t at, unsigned& v) {
  if (at + 4 > s.size()) return false;
  v = 0;
  for (size_t k = 0; k < 4; ++k) {
    int d = Hex_Digit(s[at + k]);
    if (d < 0) return false;
    v = v * 16 + static_cast<unsigned>(d);
  }
  return true;
}

// "\M+nXXXX": two bytes in the code page numbered n.
const char* Mbcs_Charset(char n) {
  // Any other digit gives nullptr, and the escape is then left in the text as written.
  switch (n) {
    case '1': return "CP932";
    case '2': return "CP950";
    case '3': return "CP949";
    case '4': return "JOHAB";
    case '5': return "CP936";
    default: return nullptr;
  }
}

// The names other programs write for $DWGCODEPAGE (upper case) and their iconv charsets.
struct Code_Page {
  const char* name;
  const char* charset;
};
// Names are matched exactly after upper-casing; only a name missing from this table falls through
// to the numeric ANSI_ rule.
constexpr Code_Page kCodePages[] = {
    // Windows
    {"ANSI_874", "CP874"}, {"ANSI_932", "CP932"}, {"ANSI_936", "CP936"}, {"ANSI_949", "CP949"},
    {"ANSI_950", "CP950"}, {"ANSI_1250", "CP1250"}, {"ANSI_1251", "CP1251"}, {"ANSI_1252", "CP1252"},
    {"ANSI_1253", "CP1253"}, {"ANSI_1254", "CP1254"}, {"ANSI_1255", "CP1255"}, {"ANSI_1256", "CP1256"},
    {"ANSI_1257", "CP1257"}, {"ANSI_1258", "CP1258"}, {"ANSI_1361", "JOHAB"},
    // DOS
    {"DOS437", "CP437"}, {"DOS850", "CP850"}, {"DOS852", "CP852"}, {"DOS855", "CP855"}, {"DOS857", "CP857"},
    {"DOS860", "CP860"}, {"DOS861", "CP861"}, {"DOS862", "CP862"}, {"DOS863", "CP863"}, {"DOS864", "CP864"},
    {"DOS865", "CP865"}, {"DOS866", "CP866"}, {"DOS869", "CP869"}, {"DOS874", "CP874"}, {"DOS932", "CP932"},
    {"DOS936", "CP936"}, {"DOS949", "CP949"}, {"DOS950", "CP950"},
    // East Asian standards, by the Windows pages that extend them
    {"BIG5", "CP950"}, {"GB2312", "CP936"}, {"KSC5601", "CP949"}, {"JOHAB", "JOHAB"},
    // Mac and Unix
    {"MAC-ROMAN", "MACINTOSH"}, {"ISO8859-1", "ISO-8859-1"}, {"ISO8859-2", "ISO-8859-2"},
    {"ISO8859-3", "ISO-8859-3"}, {"ISO8859-4", "ISO-8859-4"}, {"ISO8859-5", "ISO-8859-5"},
    {"ISO8859-6", "ISO-8859-6"}, {"ISO8859-7", "ISO-8859-7"}, {"ISO8859-8", "ISO-8859-8"},
    {"ISO8859-9", "ISO-8859-9"}, {"ISO8859-10", "ISO-8859-10"},
    {"UTF8", "UTF-8"}, {"UTF-8", "UTF-8"},
};

}  // namespace

// An iconv conversion to UTF-32LE from one code page.
struct DxfTextDecoder::Converter {
  // iconv_open signals failure with (iconv_t)-1, which ok() tests, so a failed open is never
  // passed to iconv_close.
  explicit Converter(const std::string& charset) : cd(iconv_open("UTF-32LE", charset.c_str())) {}
  ~Converter() {
    if (ok()) iconv_close(cd);
  }
  bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
  // False when the bytes are not valid in the code page.
  bool append(std::wstring& out, std::string_view s) {
    // Resets the conversion state so a shift state left over from a previous string cannot affect
    // this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Sized at one code point per input byte, plus one.
    std::vector<char32_t> buf(s.size() + 1);
    char* in = const_cast<char*>(s.data());
    size_t in_left = s.size();
    char* o = reinterpret_cast<char*>(buf.data());
    size_t o_left = buf.size() * sizeof(char32_t);
    // Invalid or incomplete input fails the whole string; decode_into then retries it in another
    // encoding.
    if (iconv(cd, &in, &in_left, &o, &o_left) == static_cast<size_t>(-1)) return false;
    // A page with combining marks (CP1258) holds back the last character until flushed.
    if (iconv(cd, nullptr, nullptr, &o, &o_left) == static_cast<size_t>(-1)) return false;
    // The count of code points written, taken from how much of the output buffer was used.
    const size_t n = (buf.size() * sizeof(char32_t) - o_left) / sizeof(char32_t);
    for (size_t i = 0; i < n; ++i) out += static_cast<wchar_t>(buf[i]);
    return true;
  }
  iconv_t cd;
  std::mutex lock;  // held while a shared converter converts
};

std::string Dxf_Code_Page_Charset(std::string_view name) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Code_Page& page : kCodePages)
    if (upper == page.name) return page.charset;
  // Any other Windows code page by its number.
  if (upper.rfind("ANSI_", 0) == 0 && upper.size() > 5 && upper.find_first_not_of("0123456789", 5) == std::string::npos)
    return "CP" + upper.substr(5);
  // Empty for a name that is not known; set_code_page then keeps its current setting.
  return {};
}

DxfTextDecoder::DxfTextDecoder() = default;
DxfTextDecoder::~DxfTextDecoder() = default;

void DxfTextDecoder::set_version(std::string_view acadver) {
  std::string v(acadver.substr(0, 6));
  // Compares six-character strings, so "AC1024" >= "AC1021" holds; this only ever turns UTF-8 on,
  // never off.
  if (v.size() == 6 && v.rfind("AC", 0) == 0 && v >= "AC1021") utf8_ = true;
}

void DxfTextDecoder::set_code_page(std::string_view dwgcodepage) {
  std::string charset = Dxf_Code_Page_Charset(dwgcodepage);
  // An unknown name leaves everything as it is; CP1252 also drops a converter set earlier, because
  // Windows-1252 is the built-in fallback.
  if (charset.empty() || charset == "CP1252") {
    if (charset == "CP1252") page_.reset();
    return;
  }
  // A UTF-8 code page only sets the flag; any converter already chosen stays as the fallback.
  if (charset == "UTF-8") {
    utf8_ = true;
    return;
  }
  auto converter = std::make_unique<Converter>(charset);
  // A charset that iconv cannot open leaves the previous page in place.
  if (converter->ok()) page_ = std::move(converter);
}

std::wstring DxfTextDecoder::decode(std::string_view raw) const {
  std::wstring out;
  decode_into(out, raw);
  return out;
}

void DxfTextDecoder::decode_into(std::wstring& out, std::string_view raw) const {
  out.clear();
  const bool has_escape = raw.find('\\') != std::string_view::npos;
  // Plain ASCII without escapes decodes to the same characters under every supported encoding, so
  // it is copied byte by byte.
  if (Is_Ascii(raw) && !has_escape) {
    out.assign(raw.begin(), raw.end());
    return;
  }
  // Bytes first: UTF-8 in AC1021+ files, else the code page. Text that contradicts the
  // declared encoding is read in the other one when it is valid there.
  std::wstring text;
  const bool valid_utf8 = Valid_Utf8(raw);
  if (utf8_ && valid_utf8) {
    Append_Utf8(text, raw);
  } else if (page_) {
    std::lock_guard<std::mutex> guard(page_->lock);
    // Bytes invalid in the code page are read as UTF-8 when they form valid UTF-8, and as
    // Windows-1252 otherwise.
    if (!page_->append(text, raw)) {
      text.clear();
      if (valid_utf8)
        Append_Utf8(text, raw);
      else
        Append_Cp1252(text, raw);
    }
  } else if (valid_utf8 && !utf8_) {
    // An R12-era file declaring Windows-1252 whose text is UTF-8: UTF-8 is far more likely.
    Append_Utf8(text, raw);
  } else {
    // Also reached when UTF-8 is declared but the bytes are not valid UTF-8 and no code page is
    // set.
    Append_Cp1252(text, raw);
  }
  // Escapes are looked for only when the raw bytes contain a backslash.
  if (!has_escape) {
    out = std::move(text);
    return;
  }
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    // An escape is recognised only when '+' stands two characters after the backslash; kind is the
    // letter between them.
    if (c == L'\\' && i + 2 < text.size() && text[i + 2] == L'+') {
      const wchar_t kind = text[i + 1];
      std::string digits;
      auto narrow = [&](size_t at, size_t n) {
        digits.clear();
        for (size_t k = at; k < at + n && k < text.size(); ++k)
          digits += text[k] < 0x80 ? static_cast<char>(text[k]) : '?';
        return digits;
      };
      // The value of a "\U+XXXX" escape at text[at].
      auto unicode_escape = [&](size_t at, unsigned& v) {
        return at + 2 < text.size() && text[at] == L'\\' && (text[at + 1] == L'U' || text[at + 1] == L'u') &&
               text[at + 2] == L'+' && Hex4(narrow(at + 3, 4), 0, v);
      };
      unsigned v;
      if (unicode_escape(i, v)) {
        // UTF-16 writers escape a character above U+FFFF as its two surrogates; a surrogate
        // alone stands for no character.
        unsigned low;
        // For "\U+D83D\U+DE00", 0x10000 + (0x3D << 10) + 0x200 gives U+1F600; adding 13 here and 1
        // in the loop skips all 14 characters.
        if (Is_High_Surrogate(v) && unicode_escape(i + 7, low) && Is_Low_Surrogate(low)) {
          out += static_cast<wchar_t>(0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00));
          i += 13;
        } else {
          out += Is_High_Surrogate(v) || Is_Low_Surrogate(v) ? kReplacement : static_cast<wchar_t>(v);
          // Adding 6 here and 1 in the loop skips the seven characters of "\U+XXXX".
          i += 6;
        }
        continue;
      }
      if ((kind == L'M' || kind == L'm') && i + 3 < text.size()) {
        const char* charset = text[i + 3] < 0x80 ? Mbcs_Charset(static_cast<char>(text[i + 3])) : nullptr;
        if (charset && Hex4(narrow(i + 4, 4), 0, v)) {
          // The high byte of the hex value comes first.
          char bytes[2] = {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
          // A converter is opened for each such escape rather than shared, so it needs no lock.
          Converter conv(charset);
          std::wstring one;
          // When the code page is unknown or rejects the bytes, the backslash is output as a
          // literal character and the rest of the escape follows as plain text.
          if (conv.ok() && conv.append(one, std::string_view(bytes, 2)) && !one.empty()) {
            out += one;
            i += 7;
            continue;
          }
        }
      }
    }
    // All other characters, including the backslashes of unrecognised escapes, are copied
    // unchanged.
    out += c;
  }
}

}  // namespace platform
