#include "db/image_paths.h"

#include <filesystem>

#include "win/host_path_text.h"
#include "win/win_files.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

bool Is_Separator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The drive letter of a path in the machine's form (0 for a path on no drive).
wchar_t Drive_Of(std::wstring_view path)
{
    const std::wstring machine = Machine_Path(path);
    if (machine.size() < 2 || machine[1] != L':') return 0;
    return machine[0] >= L'a' && machine[0] <= L'z' ? wchar_t(machine[0] - L'a' + L'A') : machine[0];
}

}  // namespace

bool Is_Absolute_Image_Path(std::wstring_view path)
{
    return (path.size() >= 2 && path[1] == L':') || (!path.empty() && Is_Separator(path[0]));
}

std::wstring Image_Path_From_Drawing(std::wstring_view name, std::wstring_view drawing)
{
    if (name.empty() || drawing.empty() || Is_Absolute_Image_Path(name)) return std::wstring(name);
    const fs::path folder = To_Host_Path(drawing).parent_path();
    if (folder.empty()) return std::wstring(name);
    std::wstring relative(name);
    for (wchar_t& c : relative)
        if (c == L'\\') c = L'/';
    return To_Windows_Path((folder / Host_Path_From_Text(relative)).lexically_normal());
}

std::wstring Image_Name_For_Drawing(std::wstring_view name, std::wstring_view found, std::wstring_view drawing)
{
    if (name.empty() || drawing.empty() || !Is_Absolute_Image_Path(found) || Is_Absolute_Image_Path(name))
        return std::wstring(name);
    const fs::path image = To_Host_Path(found).lexically_normal();
    if (image.empty()) return std::wstring(name);
    if (To_Host_Path(Image_Path_From_Drawing(name, drawing)).lexically_normal() == image) return std::wstring(name);
    const fs::path folder = To_Host_Path(drawing).parent_path().lexically_normal();
    if (Drive_Of(found) != Drive_Of(drawing) || folder.empty()) return Machine_Path(found);
    std::wstring relative;
    for (const fs::path& part : image.lexically_relative(folder)) {
        if (!relative.empty()) relative += L'\\';
        relative += Text_From_Host_Path(part);
    }
    return relative.empty() ? Machine_Path(found) : relative;
}

}  // namespace platform
