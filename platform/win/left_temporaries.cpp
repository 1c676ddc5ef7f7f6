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
    std::vector<std::filesystem::path> left;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<unsigned long> process = Temp_Name_Process(it->path().filename().string());
        if (process && !Process_Runs(*process) && it->is_regular_file(ec))
            left.push_back(it->path());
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
