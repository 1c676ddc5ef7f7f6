#include "win/left_temporaries.h"

#include <signal.h>

#include <cerrno>
#include <fstream>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "win/disk_change.h"
#include "win/win_files.h"

namespace platform {

namespace {

bool All_Digits(std::string_view text)
{
    if (text.empty() || text.size() > 10)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Whether a temporary's name is a claim (number 0) of the file before its mark.
bool Is_Claim_Name(const std::string& file_name)
{
    constexpr std::string_view suffix = "-0.tmp";
    return file_name.size() > suffix.size() && file_name.ends_with(suffix) && Temp_Name_Process(file_name);
}

// An empty file: a name a writer reserved and never filled.
bool Is_Empty_File(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec;
}

}  // namespace

std::wstring Temp_Name_Beside(const std::wstring& path, unsigned long process, unsigned long number)
{
    return path + L".~" + std::to_wstring(process) + L"-" + std::to_wstring(number) + L".tmp";
}

std::optional<unsigned long> Temp_Name_Process(const std::string& file_name)
{
    constexpr std::string_view suffix = ".tmp";
    if (file_name.size() <= suffix.size() || file_name.compare(file_name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string_view stem(file_name.data(), file_name.size() - suffix.size());
    const size_t mark = stem.rfind(".~");
    const size_t dash = stem.rfind('-');
    // A file's name comes before the mark.
    if (mark == std::string_view::npos || mark == 0 || dash == std::string_view::npos || dash < mark)
        return std::nullopt;
    const std::string_view process = stem.substr(mark + 2, dash - mark - 2);
    if (!All_Digits(process) || !All_Digits(stem.substr(dash + 1)))
        return std::nullopt;
    const unsigned long id = std::stoul(std::string(process));
    if (id == 0)
        return std::nullopt;
    return id;
}

bool Is_Work_File_Name(const std::string& file_name)
{
    constexpr std::string_view mark = ".~new";
    const size_t at = file_name.rfind(mark);
    if (at == std::string::npos || at == 0)
        return false;
    const size_t after = at + mark.size();
    // Nothing after the mark, or one extension.
    return after == file_name.size() ||
           (file_name[after] == '.' && after + 1 < file_name.size() && file_name.find('.', after + 1) == std::string::npos);
}

std::set<std::string> Files_In_Use(const std::filesystem::path& folder)
{
    std::set<std::string> in_use;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<unsigned long> process = Temp_Name_Process(name);
        if (process && Process_Runs(*process))
            in_use.insert(name.substr(0, name.rfind(".~")));
    }
    return in_use;
}

bool Process_Runs(unsigned long process)
{
    if (process == 0 || process > static_cast<unsigned long>(INT32_MAX))
        return false;
    if (kill(static_cast<pid_t>(process), 0) != 0 && errno != EPERM)
        return false;
    // An ended process its parent has not reaped yet still answers.
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() || (line[close + 2] != 'Z' && line[close + 2] != 'X');
}

void Remove_Left_Temporaries(const std::filesystem::path& folder)
{
    static std::mutex mutex;
    static std::set<std::filesystem::path> swept;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!swept.insert(folder).second)
            return;
    }
    std::error_code ec;
    std::vector<std::filesystem::path> left, work_files, reserved;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<unsigned long> process = Temp_Name_Process(name);
        if (!it->is_regular_file(ec))
            continue;
        if (process && !Process_Runs(*process)) {
            left.push_back(it->path());
            const std::string claimed = name.substr(0, name.rfind(".~"));
            if (Is_Claim_Name(name) && !Is_Work_File_Name(claimed))
                reserved.push_back(folder / claimed);
        } else if (!process && Is_Work_File_Name(name)) {
            work_files.push_back(it->path());
        }
    }
    if (!work_files.empty() || !reserved.empty()) {
        // A writer claims its work file or reserved name before it makes it: listed after
        // those files were seen, every claim of theirs is there.
        const std::set<std::string> in_use = Files_In_Use(folder);
        for (const std::filesystem::path& path : work_files)
            if (!in_use.contains(path.filename().string()))
                left.push_back(path);
        // A reserved name its ended writer never filled; one filled is a whole output.
        for (const std::filesystem::path& path : reserved)
            if (!in_use.contains(path.filename().string()) && Is_Empty_File(path))
                left.push_back(path);
    }
    if (left.empty())
        return;
    Own_Entry_Change own(left);
    for (const std::filesystem::path& path : left)
        std::filesystem::remove(path, ec);
}

void Remove_Left_Temporaries_Beside(const std::wstring& path)
{
    const std::filesystem::path host = To_Host_Path(path);
    if (!host.empty())
        Remove_Left_Temporaries(host.parent_path());
}

}  // namespace platform
