// How many files the plots and the drawing saves of this process wrote whole, for the host
// program's closing line (a script tells "plotted N" from "plotted none" by it).
//
// A file counts once, when it stands at its final name: a writer notes the file it wrote;
// when the machine's move (MoveFileExW) takes it to another name, it counts there; a noted
// file that the machine deletes (DeleteFileW) before that never counts; one still at its own
// name when the count is taken counts there. A file written again at a name that counts adds
// nothing. Plot files merged into one count through the merged file, never by themselves:
// what counts is what reached the user's folders; plot files whose merge failed are counted
// apart.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Written_Outputs {
    size_t plot_files = 0;     // files of plot jobs: sheets, printer jobs, merged files
    size_t drawing_files = 0;  // drawing files saved: exports, saves
    size_t objects_left_out = 0;  // objects the drawing saves could not write
    size_t unmerged_plot_files = 0;  // plot files written only for a merge that failed
};

// A plot job or a drawing save wrote the file at the path (a Windows or an absolute host path).
void Note_Plot_File(std::wstring_view path);
void Note_Drawing_File(std::wstring_view path);
// The plot files at `sheets` were merged into the file at `merged`, which stands at its own
// name; an empty `merged`: their merge failed.
void Note_Merge(const std::vector<std::wstring>& sheets, std::wstring_view merged);
// A drawing save left that many objects out of the file it wrote.
void Note_Objects_Left_Out(size_t count);

// The machine's file functions tell what became of a file, by absolute normal host path.
void Output_File_Moved(const std::filesystem::path& from, const std::filesystem::path& to);
void Output_File_Deleted(const std::filesystem::path& file);

Written_Outputs Outputs_Written();

}  // namespace platform
