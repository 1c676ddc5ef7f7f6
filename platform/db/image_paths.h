// Paths of image files as drawings name them: a relative name starts at the folder of the
// drawing file that names it.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// A drive path ("C:\..."), a rooted or a UNC path: it names its file from any folder.
bool Is_Absolute_Image_Path(std::wstring_view path);
// Where the drawing file `drawing` finds the image it names `name`: a relative name in the
// drawing's folder (in the machine's form), others as given; as given without a drawing.
std::wstring Image_Path_From_Drawing(std::wstring_view name, std::wstring_view drawing);
// The name the drawing file `drawing` gives the image found at `found` (an absolute path) and
// named `name` so far: `name` when it is absolute or finds the image from there; else the
// path from the drawing's folder, relative ("..\图纸\a.png") where the two lie on one drive,
// else absolute. Without a drawing or a found path, `name`.
std::wstring Image_Name_For_Drawing(std::wstring_view name, std::wstring_view found, std::wstring_view drawing);

}  // namespace platform
