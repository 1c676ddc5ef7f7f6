// Windows paths on the host file system.
#include <algorithm>
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "win/disk_change.h"
#include "win/host_path_text.h"
#include "win/machine.h"
#include "win/win_error.h"
#include "win/win_files.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Simple case folding of the scripts that have case; CJK and others are unchanged.
wchar_t Fold(wchar_t c) {
    // Below 0x80 only A to Z change, each by adding 32, so 'A' (0x41) becomes 'a' (0x61) and every
    // other unit comes back as is.
    if (c < 0x80) return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
    // Units in 0xC0 to 0xDE except 0xD7, 0x391 to 0x3AB except 0x3A2, 0x410 to 0x42F and 0xFF21 to
    // 0xFF3A move up by 32 to their folded form.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F) || (c >= 0xFF21 && c <= 0xFF3A))
        return static_cast<wchar_t>(c + 32);
    // This block sits 80 (0x50) below its folded form, so 0x400 becomes 0x450.
    if (c >= 0x400 && c <= 0x40F) return static_cast<wchar_t>(c + 80);
    // In 0x100 to 0x17F the pairs sit side by side, and the listed exceptions fall through
    // unchanged. Inside 0x139 to 0x148 and 0x179 to 0x17E a pair starts on an odd code, so 0x139
    // folds to 0x13A. Elsewhere it starts on an even code, so 0x100 folds to 0x101 and 0x101
    // stays.
    if (c >= 0x100 && c <= 0x17F && c != 0x178 && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        const bool odd_is_lower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (odd_is_lower) return (c % 2 == 1) ? static_cast<wchar_t>(c + 1) : c;
        return (c % 2 == 0) ? static_cast<wchar_t>(c + 1) : c;
    }
    return c;
}

bool Is_Separator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool Is_Drive_Letter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool Exists(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present; any error
    // reading the status counts as absent.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// The entry of `folder` named `name` without regard to case; the exact spelling wins.
std::optional<fs::path> Find_Entry(const fs::path& folder, const std::wstring& name) {
    if (std::optional<fs::path> found = Find_Folder_Entry(folder, name)) return found;
    // A folder that cannot be listed may still hold it.
    const fs::path exact = folder / Host_Path_From_Text(name);
    // Only the exact spelling is tried here, so a differently cased name in a folder that cannot
    // be listed is not found.
    if (Exists(exact)) return exact;
    return std::nullopt;
}

// A path resolved part by part, kept while no name changed in the watched folders it went
// through and the program made no entry itself.
struct Kept_Resolution {
    fs::path result;
    fs::path deepest;  // the last folder listed
    // The watched-names generation seen while resolving; 0 marks an entry that is stored but never
    // reused.
    uint64_t generation = 0;
    // Own_Entry_Changes() taken before the walk; an entry the program made since then makes the
    // result stale.
    uint64_t own_changes = 0;
};

std::mutex& Resolution_Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<std::string, Kept_Resolution>& Resolutions() {
    static std::unordered_map<std::string, Kept_Resolution> kept;
    return kept;
}

fs::path Resolve_Parts(fs::path base, const fs::path& floor, const std::vector<std::wstring>& components,
                       fs::path& deepest);

// Joins components onto a base folder, resolving "." and "..", and existing names
// without regard to case. `floor` is the folder ".." cannot leave.
fs::path Resolve(fs::path base, const fs::path& floor, const std::vector<std::wstring>& components) {
    // Paths holding "." or ".." skip the cache: the key below holds no floor, and such parts are
    // handled only in Resolve_Parts.
    if (std::any_of(components.begin(), components.end(),
                    [](const std::wstring& c) { return c == L"." || c == L".."; })) {
        fs::path deepest;
        return Resolve_Parts(base, floor, components, deepest);
    }
    // A path that exists as spelled is itself (one look instead of one per part).
    fs::path exact = base;
    for (const auto& component : components) exact /= Host_Path_From_Text(component);
    // The NUL between base and spelled path keeps two different pairs from running together into
    // one key.
    std::string key = base.native() + '\0' + exact.native();
    {
        std::unique_lock<std::mutex> lock(Resolution_Mutex());
        auto found = Resolutions().find(key);
        if (found != Resolutions().end()) {
            // Copied so the generation checks below run after the lock is released.
            const Kept_Resolution kept = found->second;
            lock.unlock();
            // A hit is used only when it was kept with a nonzero generation, the deepest listed
            // folder still reports that generation and the program has made no entry since.
            if (kept.generation != 0 && Watched_Names_Generation(kept.deepest) == kept.generation &&
                Own_Entry_Changes() == kept.own_changes)
                return kept.result;
        }
    }
    // A path that exists as spelled returns at once and is not put in the cache.
    if (Exists(exact)) return exact;
    // The longest start that exists as spelled resolves to itself; the rest goes part by part.
    size_t start = components.size();
    fs::path from = exact;
    // Walks up from the full path until a prefix exists. Example: base /m with parts
    // {"Dir","Sub","f"}, /m/Dir present and /m/Dir/Sub missing, stops at start 1, so only
    // {"Sub","f"} are looked up part by part from /m/Dir.
    while (start > 0) {
        from = from.parent_path();
        --start;
        if (start == 0 || Exists(from)) break;
    }
    if (start == 0) from = base;
    const std::vector<std::wstring> rest(components.begin() + static_cast<std::ptrdiff_t>(start), components.end());
    const uint64_t before = Watched_Names_Generation(from);
    Kept_Resolution resolved;
    resolved.own_changes = Own_Entry_Changes();
    resolved.result = Resolve_Parts(from, floor, rest, resolved.deepest);
    // Kept only when no change came while the folders were read.
    resolved.generation = before != 0 && Watched_Names_Generation(resolved.deepest) == before ? before : 0;
    std::lock_guard<std::mutex> lock(Resolution_Mutex());
    // At 4096 entries the whole cache is dropped rather than trimmed; later lookups simply resolve
    // again.
    if (Resolutions().size() >= 4096) Resolutions().clear();
    Resolutions()[std::move(key)] = resolved;
    return resolved.result;
}

fs::path Resolve_Parts(fs::path base, const fs::path& floor, const std::vector<std::wstring>& components,
                       fs::path& deepest) {
    deepest = base;
    bool existing = true;
    std::vector<fs::path> stack;
    fs::path current = base;
    for (const auto& component : components) {
        if (component == L".") continue;
        if (component == L"..") {
            // ".." stops at floor and at the root. Afterwards the current folder is checked again,
            // so lookups by case can resume after climbing out of a missing one.
            if (current != floor && current.has_parent_path()) current = current.parent_path();
            std::error_code ec;
            existing = fs::exists(current, ec);
            continue;
        }
        // While every folder so far exists, each part is looked up without regard to case, and the
        // folder searched becomes deepest.
        if (existing) {
            deepest = current;
            if (auto found = Find_Entry(current, component)) {
                current = *found;
                continue;
            }
            // Once a part is not found, it and all later parts are appended as spelled, since
            // nothing under a missing folder can be listed.
            existing = false;
        }
        current /= Host_Path_From_Text(component);
    }
    return current;
}

// Splits on both '\' and '/' and drops empty parts, so "a\\b/" gives {"a", "b"}; "." and ".." are
// kept for Resolve.
std::vector<std::wstring> Split_Components(std::wstring_view path) {
    std::vector<std::wstring> parts;
    std::wstring part;
    for (wchar_t c : path) {
        if (Is_Separator(c)) {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

// The upper case of a letter, as the system's case table gives it: the inverse of Fold.
wchar_t Upper(wchar_t c) {
    static const std::vector<wchar_t> table = [] {
        std::vector<wchar_t> upper(0x10000);
        for (size_t u = 0; u < upper.size(); ++u) upper[u] = static_cast<wchar_t>(u);
        // Walking down from the top means the lowest unit that folds to a value is written last
        // and wins.
        for (size_t u = upper.size() - 1; u > 0; --u) {
            const wchar_t folded = Fold(static_cast<wchar_t>(u));
            if (static_cast<size_t>(folded) != u) upper[static_cast<size_t>(folded)] = static_cast<wchar_t>(u);
        }
        return upper;
    }();
    // Units beyond the 0x10000-entry table, possible where wchar_t is 32 bits, come back
    // unchanged.
    return static_cast<std::make_unsigned_t<wchar_t>>(c) < table.size() ? table[static_cast<size_t>(c)] : c;
}

}  // namespace

bool Equal_No_Case(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

std::wstring Fold_Case(std::wstring_view text) {
    std::wstring folded(text);
    for (auto& c : folded) c = Fold(c);
    return folded;
}

bool Has_Wildcard(std::wstring_view text) { return text.find_first_of(L"*?") != std::wstring_view::npos; }

bool Is_Valid_Path_Name(std::wstring_view path) {
    return std::none_of(path.begin(), path.end(), [](wchar_t c) {
        return c < 32 || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'?' || c == L'*';
    });
}

bool Wildcard_Match(std::wstring_view pattern, std::wstring_view name) {
    if (pattern == L"*" || pattern == L"*.*") return true;
    // Iterative match with backtracking on the last '*'.
    size_t p = 0, n = 0, star = std::wstring_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            star = p++;
            mark = n;
        } else if (star != std::wstring_view::npos) {
            // On a mismatch after a star, the star takes one more unit. Example: "a*c" against
            // "abxc" tries 'c' at 'b', then at 'x', then matches the final 'c'.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    // "name.*" also matches "name" without extension, as on Windows.
    if (p + 2 == pattern.size() && pattern[p] == L'.' && pattern[p + 1] == L'*') return true;
    return p == pattern.size();
}

fs::path To_Host_Path(std::wstring_view path) {
    if (path.empty()) return {};
    Machine& machine = Machine::instance();
    // An absolute host path is used as it is.
    if (path[0] == L'/' && !(path.size() > 1 && Is_Separator(path[1]))) return Host_Path_From_Text(path);
    // UNC paths have no place on this machine.
    if (path.size() > 1 && Is_Separator(path[0]) && Is_Separator(path[1])) return {};

    // With a drive letter, drive_folder gives its host folder; a letter with no folder yields an
    // empty path.
    if (path.size() >= 2 && Is_Drive_Letter(path[0]) && path[1] == L':') {
        auto drive = machine.drive_folder(path[0]);
        if (!drive) return {};
        std::wstring_view rest = path.substr(2);
        if (!rest.empty() && !Is_Separator(rest[0])) {
            // "C:name": relative to the current directory when it is on that drive.
            const std::wstring cwd = machine.current_directory();
            // Only the first letter of the current directory is compared, without regard to case.
            // Example: with current directory "C:\work", "c:notes.txt" is resolved as
            // "C:\work\notes.txt". On another drive the rest is taken from that drive's root.
            if (cwd.size() >= 2 && Equal_No_Case(cwd.substr(0, 1), path.substr(0, 1)))
                return To_Host_Path(cwd + L"\\" + std::wstring(rest));
        }
        // The drive folder is both base and floor, so ".." cannot leave the drive.
        return Resolve(*drive, *drive, Split_Components(rest));
    }

    const std::wstring cwd = machine.current_directory();
    if (Is_Separator(path[0])) {
        // Root of the current drive.
        if (cwd.size() >= 2 && cwd[1] == L':') return To_Host_Path(cwd.substr(0, 2) + std::wstring(path));
        return To_Host_Path(L"C:" + std::wstring(path));
    }
    // Relative to the current directory (a Windows path or a host path).
    const fs::path base = To_Host_Path(cwd);
    if (base.empty()) return {};
    return Resolve(base, base.root_path(), Split_Components(path));
}

std::wstring Machine_Path(std::wstring_view path) {
    if (path.empty()) return {};
    const fs::path host = To_Host_Path(path);
    return host.empty() ? std::wstring(path) : To_Windows_Path(host);
}

std::wstring Script_Answer_Path(std::wstring_view path) {
    const bool rooted = !path.empty() && (Is_Separator(path[0]) || (path.size() >= 2 && Is_Drive_Letter(path[0]) && path[1] == L':'));
    if (path.empty() || rooted) return Machine_Path(path);
    // Unrooted text is taken relative to this process's own working directory, not the machine's
    // current directory, after '\' is turned into '/'.
    std::wstring host(path);
    for (auto& c : host)
        if (c == L'\\') c = L'/';
    std::error_code ec;
    const fs::path started_in = fs::current_path(ec);
    if (ec) return std::wstring(path);
    return To_Windows_Path(started_in / Host_Path_From_Text(host));
}

std::wstring To_Windows_Path(const fs::path& host_path) {
    // Relative host paths are made absolute against the process working directory;
    // lexically_normal removes "." and "..", so the prefix tests below are purely textual.
    const fs::path absolute = host_path.is_absolute() ? host_path.lexically_normal() : fs::absolute(host_path).lexically_normal();
    Machine& machine = Machine::instance();
    std::optional<std::pair<wchar_t, fs::path>> best;
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        auto folder = machine.drive_folder(letter);
        if (!folder) continue;
        const fs::path relative = absolute.lexically_relative(*folder);
        // An empty result means no relation was found, and a leading ".." means the path lies
        // outside. A path equal to the folder gives "." and is accepted, so the folder alone
        // becomes "C:\".
        if (relative.empty() || *relative.begin() == "..") continue;
        // The longest containing folder wins. Example: with C: at /m/c and D: at /m/c/d, /m/c/d/x
        // becomes "D:\x".
        if (!best || folder->string().size() > best->second.string().size()) best = {{letter, *folder}};
    }
    if (!best) return Text_From_Host_Path(host_path);
    std::wstring out = std::wstring(1, best->first) + L":\\";
    const fs::path relative = absolute.lexically_relative(best->second);
    bool first = true;
    for (const auto& part : relative) {
        if (part == "." || part.empty()) continue;
        if (!first) out += L'\\';
        out += Text_From_Host_Path(part);
        first = false;
    }
    return out;
}

}  // namespace platform

int CompareStringOrdinal(LPCWSTR lpString1, int cchCount1, LPCWSTR lpString2, int cchCount2, BOOL bIgnoreCase) {
    // A count of -1 means a NUL-terminated string; any other negative count or a null pointer is
    // rejected with 0.
    if (!lpString1 || !lpString2 || cchCount1 < -1 || cchCount2 < -1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::wstring_view a = cchCount1 == -1 ? std::wstring_view(lpString1) : std::wstring_view(lpString1, static_cast<size_t>(cchCount1));
    const std::wstring_view b = cchCount2 == -1 ? std::wstring_view(lpString2) : std::wstring_view(lpString2, static_cast<size_t>(cchCount2));
    using Unit = std::make_unsigned_t<wchar_t>;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        // Ignoring case maps both sides through Upper and compares unsigned units, so the order
        // follows code values: "abc" against "ABD" is less at 'C' against 'D'.
        const Unit x = static_cast<Unit>(bIgnoreCase ? platform::Upper(a[i]) : a[i]);
        const Unit y = static_cast<Unit>(bIgnoreCase ? platform::Upper(b[i]) : b[i]);
        if (x != y) return x < y ? CSTR_LESS_THAN : CSTR_GREATER_THAN;
    }
    if (a.size() == b.size()) return CSTR_EQUAL;
    return a.size() < b.size() ? CSTR_LESS_THAN : CSTR_GREATER_THAN;
}
