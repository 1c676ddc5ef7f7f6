/*
 * Keeps one process-wide tally, behind a mutex, of the output files that plots and drawing saves
 * wrote, for Outputs_Written. Note_Plot_File and Note_Drawing_File put a file's absolute,
 * lexically normal host path into `noted`; Output_File_Moved carries its kind to the target in
 * `placed`, and Output_File_Deleted drops a file that is still only noted. Note_Merge marks sheet
 * files Merged or Unmerged in both maps and places the merged file as a plot. Outputs_Written
 * counts every placed file plus each noted file still present, one per path.
 */
#include "win/written_outputs.h"

#include <map>
#include <mutex>
#include <system_error>

#include "win/win_files.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// A plot file merged into another counts nothing by itself; one whose merge failed counts apart.
enum class Output_Kind { Plot, Drawing, Merged, Unmerged };

// A path in both maps counts once: Outputs_Written starts from `placed`, and emplace never
// replaces its kind. `left_out` only grows.
struct Outputs {
    std::mutex mutex;
    std::map<fs::path, Output_Kind> noted;   // written, not moved yet
    std::map<fs::path, Output_Kind> placed;  // moved to their final names
    size_t left_out = 0;
};

// A function-local static, built on the first call and shared by every caller; each access below
// holds its mutex.
Outputs& All()
{
    static Outputs outputs;
    return outputs;
}

fs::path Key(std::wstring_view path)
{
    const fs::path host = To_Host_Path(path);
    // An empty host path stays empty, and Note then ignores it; otherwise "C:\a\.\b.pdf" and
    // "C:\a\b.pdf" give the same key.
    return host.empty() ? host : fs::absolute(host).lexically_normal();
}

void Note(std::wstring_view path, Output_Kind kind)
{
    const fs::path key = Key(path);
    if (key.empty())
        return;
    Outputs& outputs = All();
    const std::lock_guard<std::mutex> lock(outputs.mutex);
    // A path written again keeps one entry, with the latest kind.
    outputs.noted[key] = kind;
}

}  // namespace

void Note_Plot_File(std::wstring_view path) { Note(path, Output_Kind::Plot); }

void Note_Drawing_File(std::wstring_view path) { Note(path, Output_Kind::Drawing); }

void Note_Merge(const std::vector<std::wstring>& sheets, std::wstring_view merged)
{
    const Output_Kind kind = merged.empty() ? Output_Kind::Unmerged : Output_Kind::Merged;
    const fs::path merged_key = merged.empty() ? fs::path() : Key(merged);
    Outputs& outputs = All();
    const std::lock_guard<std::mutex> lock(outputs.mutex);
    for (const std::wstring& sheet : sheets) {
        const fs::path key = Key(sheet);
        // Both maps are searched because a sheet may already stand at its final name. Drawing
        // files keep their kind; sheets never noted get no entry.
        for (std::map<fs::path, Output_Kind>* files : {&outputs.noted, &outputs.placed}) {
            const auto file = files->find(key);
            if (file != files->end() && file->second != Output_Kind::Drawing)
                file->second = kind;
        }
    }
    if (!merged_key.empty())
        outputs.placed[merged_key] = Output_Kind::Plot;
}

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
    // `from` must match a noted key exactly. A file that is not noted, including one already moved
    // once, changes nothing, so a placed file keeps its first final name.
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
    // Only a file that is still noted is dropped; a file that has already been placed keeps
    // counting.
    outputs.noted.erase(file);
}

Written_Outputs Outputs_Written()
{
    Outputs& outputs = All();
    const std::lock_guard<std::mutex> lock(outputs.mutex);
    // A copy, so taking the count leaves the record as it was and repeated calls agree.
    std::map<fs::path, Output_Kind> counted = outputs.placed;
    for (const auto& [file, kind] : outputs.noted) {
        std::error_code ec;
        // The error_code overload reports false instead of throwing when the path is missing or
        // cannot be read; such a noted file does not count.
        if (fs::is_regular_file(file, ec))
            counted.emplace(file, kind);
    }
    Written_Outputs written;
    written.objects_left_out = outputs.left_out;
    for (const auto& entry : counted) {
        switch (entry.second) {
        case Output_Kind::Plot: ++written.plot_files; break;
        case Output_Kind::Drawing: ++written.drawing_files; break;
        case Output_Kind::Unmerged: ++written.unmerged_plot_files; break;
        case Output_Kind::Merged: break;
        }
    }
    return written;
}

}  // namespace platform
