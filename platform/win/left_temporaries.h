// Temporaries that writers leave beside their files when their process ends before it
// finished or removed them (killed, machine stopped): "<name>.~<process id>-<number>.tmp".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The temporary name beside the file at the path for the process and the number.
std::wstring Temp_Name_Beside(const std::wstring& path, unsigned long process, unsigned long number);
// The process of a temporary's file name; none when the name is not a temporary's.
std::optional<unsigned long> Temp_Name_Process(const std::string& file_name);
// Whether the process runs (one that ended but was not yet reaped does not).
bool Process_Runs(unsigned long process);
// Removes the temporaries in the folder whose processes no longer run; those of running
// processes (this one, other sessions) stay. Each folder once in a process's life.
void Remove_Left_Temporaries(const std::filesystem::path& folder);
// The same for the folder of the file at the path (a Windows path or a host path).
void Remove_Left_Temporaries_Beside(const std::wstring& path);

}  // namespace platform
