// What the module needs and the host's API does not offer. Every other file of the module
// speaks only the host's SDK, Windows and MFC; this one names what the host program running
// the module provides beside them, each entry with the reason it is here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "db/block_walk.h"
#include "db/dbmtext.h"
#include "db/dbspline.h"
#include "db/drawing_file_io.h"
#include "db/unkept_bodies.h"
#include "mfc/dialog_steps.h"
#include "mfc/rc/resource_script.h"
#include "script/utf8.h"
#include "win/left_temporaries.h"
#include "win/safe_file_write.h"
#include "win/written_outputs.h"

// The host names no constant for its drawing files' extension; this host's files are DXF.
inline constexpr const wchar_t* Drawing_File_Extension = platform::Drawing_File_Extension;

// The host has no write that keeps the old file until the new one is whole (binary files).
using Safe_File_Write = platform::Safe_File_Write;
using platform::Safe_Write_File;

// The host has no clean-up of the temporaries that writers killed mid-write leave beside
// their files; its own writers name theirs the same way.
using platform::Remove_Left_Temporaries_Beside;
using platform::Temp_Name_Beside;

// The host has no guard against blocks that hold themselves; its own walks share this one.
using Block_Walk_Guard = platform::Block_Walk_Guard;

// The host's MText explode hands back every piece at once, and a long text makes more pieces
// than are worth holding: this host hands them over one at a time, each living only during
// its call (visit returns false to stop).
inline void Walk_MText_Pieces(const ZcDbMText& text, const std::function<bool(const ZcDbEntity& piece)>& visit)
{
    text.explodePieces(visit);
}

// The host's spline conversion (toPolyline: precision, arc-segment flag, posting flag) sets no
// cap on the segments it makes, and how many a precision makes is the host's own: it gives the
// precision up to `precision` that keeps a spline within max_segments.
inline int Polyline_Precision_Within(const ZcDbSpline& spline, int precision, int max_segments)
{
    return spline.polylinePrecisionWithin(precision, max_segments);
}

// The host's file writer tells nothing of the bodies a drawing file could hold only as SAT,
// where R2013 readers do not look for them: this host names those its writes kept so since
// the last call, each body once a session.
inline std::vector<std::wstring> Take_Unkept_Bodies()
{
    std::vector<std::wstring> lines;
    for (const std::string& line : platform::Take_New_Unkept_Bodies())
        lines.push_back(platform::From_Utf8(line));
    return lines;
}

// A pop-up picker has no host API: the input script's `pick N` steps reach it through these.
using platform::Register_Picker;
using platform::Unregister_Picker;

// Windows loads dialogs from the module's compiled resources; this host reads its resource script.
using platform::Register_Resource_Script;
using platform::Unregister_Resource_Script;

// This host ends a run by counting the plot files that reached the user's folders; it cannot
// tell sheets plotted only to be merged from others: the module names them with the merged
// file (empty when the merge failed), so that they count through it, or apart.
inline void Tell_Host_Merged_Sheets(const std::vector<std::wstring>& sheets, const std::wstring& merged)
{
    platform::Note_Merge(sheets, merged);
}
