/*
 * Emulates the Windows code-page functions on top of iconv. GetACP and GetOEMCP report the
 * Machine's pages. MultiByteToWideChar and WideCharToMultiByte first replace CP_ACP, CP_THREAD_ACP
 * and CP_OEMCP with those pages, then send UTF-8 through the UTF-8 helpers and any other page
 * through a converter made per thread and direction. Each call converts in full into a string, and
 * Deliver then copies it under the Windows buffer rules. To_Ansi and From_Ansi do the same for the
 * machine's ANSI page, without the buffer protocol.
 */
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "win/machine.h"
#include "win/win_codepage.h"
#include "win/win_error.h"

namespace {

// One converter per thread and direction (iconv descriptors are not thread-safe).
class Converter {
public:
    // iconv_open gives (iconv_t)-1 for an encoding it does not know. The object then stays
    // unusable, and the destructor skips iconv_close.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    Converter& operator=(const Converter&) = delete;

    // Converts `in` (bytes) to `out`; each input unit that cannot be converted is
    // skipped and replaced by `replacement`. Returns false when any was replaced.
    bool run(const char* in, size_t in_size, size_t unit, std::string& out, std::string_view replacement) {
        out.clear();
        // Resets the shift state so that a previous call cannot affect this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        bool clean = true;
        char buffer[1024];
        char* src = const_cast<char*>(in);
        size_t src_left = in_size;
        while (src_left > 0) {
            char* dst = buffer;
            size_t dst_left = sizeof buffer;
            const size_t rc = iconv(cd_, &src, &src_left, &dst, &dst_left);
            out.append(buffer, dst - buffer);
            if (rc != static_cast<size_t>(-1)) continue;
            // E2BIG only means the 1024-byte buffer filled up: what was written has been appended,
            // so the loop simply calls again.
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (truncated sequence): replace one unit and go on.
            clean = false;
            out.append(replacement);
            // Skipping one unit (a byte for page input, a wchar_t for wide input), never past the
            // end, guarantees progress. Example: 'a', an invalid byte, 'b' give "a", the
            // replacement, "b", and false.
            const size_t skip = std::min(unit, src_left);
            src += skip;
            src_left -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return clean;
    }

private:
    iconv_t cd_;
};

// The converter of one code page and direction, made on first use; null when iconv does
// not know the page.
Converter* Converter_For(UINT code_page, bool to_page)
{
    // A failed iconv_open is cached as well, so each thread tries an unknown page only once. The
    // iconv name is "CP" plus the number, e.g. 1252 gives "CP1252".
    thread_local std::map<std::pair<UINT, bool>, std::unique_ptr<Converter>> converters;
    auto& slot = converters[{code_page, to_page}];
    if (!slot) {
        const std::string name = "CP" + std::to_string(code_page);
        slot = to_page ? std::make_unique<Converter>(name.c_str(), "WCHAR_T")
                       : std::make_unique<Converter>("WCHAR_T", name.c_str());
    }
    return slot->usable() ? slot.get() : nullptr;
}

// Callers first check that the converter exists. With unit sizeof(wchar_t), an unmappable
// character is skipped whole and default_char takes its place.
bool Wide_To_Page(UINT code_page, std::wstring_view text, std::string& out, std::string_view default_char) {
    return Converter_For(code_page, true)
        ->run(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t), sizeof(wchar_t), out,
              default_char);
}

bool Page_To_Wide(UINT code_page, std::string_view bytes, std::wstring& out) {
    const wchar_t question = L'?';
    std::string raw;
    // iconv writes raw wchar_t bytes. The replacement is the bytes of L'?' so that it fits in, and
    // the result is then reread as wchar_t units.
    const bool clean = Converter_For(code_page, false)
                           ->run(bytes.data(), bytes.size(), 1, raw,
                                 std::string_view(reinterpret_cast<const char*>(&question), sizeof question));
    out.assign(reinterpret_cast<const wchar_t*>(raw.data()), raw.size() / sizeof(wchar_t));
    return clean;
}

enum class Page { Table, Utf8, Unknown };

// The page a code page number stands for: the machine's own for CP_ACP, CP_THREAD_ACP and
// CP_OEMCP; a table iconv converts (936, 1252, ...); UTF-8.
Page Page_Of(UINT& code_page) {
    // code_page is rewritten in place, so the caller goes on with the concrete page. A page counts
    // as Table only when iconv opens both directions.
    if (code_page == CP_ACP || code_page == CP_THREAD_ACP)
        code_page = platform::Machine::instance().ansi_code_page();
    else if (code_page == CP_OEMCP)
        code_page = platform::Machine::instance().oem_code_page();
    if (code_page == CP_UTF8) return Page::Utf8;
    return Converter_For(code_page, true) != nullptr && Converter_For(code_page, false) != nullptr ? Page::Table
                                                                                                   : Page::Unknown;
}

// Copies a converted result into the caller's buffer with Windows rules.
template <typename Char>
int Deliver(const std::basic_string<Char>& result, Char* buffer, int buffer_size) {
    const int needed = static_cast<int>(result.size());
    // A size of 0 is a size query: the needed length is returned and nothing is written. A buffer
    // that is too small is filled as far as it goes, yet 0 is returned.
    if (buffer_size == 0) return needed;
    if (buffer_size < needed) {
        std::memcpy(buffer, result.data(), buffer_size * sizeof(Char));
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, result.data(), needed * sizeof(Char));
    return needed;
}

}  // namespace

UINT GetACP() { return platform::Machine::instance().ansi_code_page(); }
UINT GetOEMCP() { return platform::Machine::instance().oem_code_page(); }

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
    const Page page = Page_Of(CodePage);
    if (page == Page::Unknown || !lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (cchWideChar > 0 && !lpWideCharStr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // -1 means null-terminated. The terminator is converted too, so "abc" with -1 returns 4.
    const size_t length = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
    const std::string_view bytes(lpMultiByteStr, length);
    std::wstring result;
    bool clean = true;
    if (page == Page::Table) {
        clean = Page_To_Wide(CodePage, bytes, result);
    } else {
        result = platform::From_Utf8(bytes);
        // UTF-8 validity is judged by a round trip: the decoded text must re-encode to the same
        // bytes.
        clean = platform::To_Utf8(result) == bytes;
    }
    if (!clean && (dwFlags & MB_ERR_INVALID_CHARS)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return Deliver(result, lpWideCharStr, cchWideChar);
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar) {
    const Page page = Page_Of(CodePage);
    if (page == Page::Unknown || !lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (cbMultiByte > 0 && !lpMultiByteStr) ||
        (page == Page::Utf8 && (lpDefaultChar || lpUsedDefaultChar))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const size_t length = cchWideChar == -1 ? std::wcslen(lpWideCharStr) + 1 : static_cast<size_t>(cchWideChar);
    const std::wstring_view text(lpWideCharStr, length);
    std::string result;
    if (page == Page::Table) {
        const bool clean =
            Wide_To_Page(CodePage, text, result, lpDefaultChar ? std::string_view(lpDefaultChar) : "?");
        if (lpUsedDefaultChar) *lpUsedDefaultChar = clean ? FALSE : TRUE;
    } else {
        result = platform::To_Utf8(text);
        if ((dwFlags & WC_ERR_INVALID_CHARS) && platform::From_Utf8(result) != text) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
    }
    return Deliver(result, lpMultiByteStr, cbMultiByte);
}

namespace platform {

// An ANSI page that iconv does not know gives an empty string, not an error.
std::string To_Ansi(std::wstring_view text) {
    const UINT page = Machine::instance().ansi_code_page();
    if (page == CP_UTF8) return To_Utf8(text);
    std::string out;
    if (Converter_For(page, true) != nullptr) Wide_To_Page(page, text, out, "?");
    return out;
}

std::wstring From_Ansi(std::string_view bytes) {
    const UINT page = Machine::instance().ansi_code_page();
    if (page == CP_UTF8) return From_Utf8(bytes);
    std::wstring out;
    if (Converter_For(page, false) != nullptr) Page_To_Wide(page, bytes, out);
    return out;
}

}  // namespace platform
