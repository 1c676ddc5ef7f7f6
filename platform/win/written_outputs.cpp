#include "win/written_outputs.h"

#include <map>
#include <mutex>
#include <system_error>

#include "win/win_files.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

enum class Output_Kind { Plot, Drawing };

struct Outputs {
    std::mutex mutex;
    std::map<fs::path, Output_Kind> noted;   // written, not moved yet
    std::map<fs::path, Output_Kind> placed;  // moved to their final names
    size_t left_out = 0;
};

Outputs& All()
{
    static Outputs outputs;
    return outputs;
}

void Note(std::wstring_view path, Output_Kind kind)
{
    const fs::path host = To_Host_Path(path);
    if (host.empty())
        return;
    Outputs& outputs = All();
    const std::lock_guard<std::mutex> lock(outputs.mutex);
    outputs.noted[fs::absolute(host).lexically_normal()] = kind;
}

}  // namespace

void Note_Plot_File(std::wstring_view path) { Note(path, Output_Kind::Plot); }

void Note_Drawing_File(std::wstring_view path) { Note(path, Output_Kind::Drawing); }

void Note_Objects_Left_Out(size_t count)
{
    Outputs& outputs = All();
    const std::lock_guard<std::mutex> lock(outputs.mutex);
    outputs.left_out += count;
}

void Output_File_Moved(const fs::path& from, const fs::path& to)
{
    Outputs& outputs = All();
    const std::lock_guard<std::mutex> lock(outputs.mutex);
    const auto noted = outputs.noted.find(from);
    if (noted == outputs.noted.end())
        return;
    outputs.placed[to] = noted->second;
    outputs.noted.erase(noted);
}

void Output_File_Deleted(const fs::path& file)
{
    Outputs& outputs = All();
    const std::lock_guard<std::mutex> lock(outputs.mutex);
    outputs.noted.erase(file);
}

Written_Outputs Outputs_Written()
{
    Outputs& outputs = All();
    const std::lock_guard<std::mutex> lock(outputs.mutex);
    std::map<fs::path, Output_Kind> counted = outputs.placed;
    for (const auto& [file, kind] : outputs.noted) {
        std::error_code ec;
        if (fs::is_regular_file(file, ec))
            counted.emplace(file, kind);
    }
    Written_Outputs written;
    written.objects_left_out = outputs.left_out;
    for (const auto& entry : counted)
        ++(entry.second == Output_Kind::Plot ? written.plot_files : written.drawing_files);
    return written;
}

}  // namespace platform
