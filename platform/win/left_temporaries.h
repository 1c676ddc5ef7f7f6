// Temporaries that writers leave beside their files when their process ends before it
// finished or removed them (killed, machine stopped): "<name>.~<process id>-<number>.tmp".
// A writer's work file, "<name>.~new<ext>" (a whole output waiting to replace its target), is
// its writer's while a temporary of a running process for it stands beside it: number 0,
// "<work file>.~<process id>-0.tmp", is the claim a writer holds for as long as it uses the
// work file (writes use numbers from 1). A name reserved by making it empty (a spool job's
// number) is claimed the same way before it is made; an empty file whose claim's process
// ended goes with the claim; one it filled stays for its kind's own clean-up to judge.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace platform {

// The temporary name beside the file at the path for the process and the number.
std::wstring Temp_Name_Beside(const std::wstring& path, unsigned long process, unsigned long number);
// The process of a temporary's file name; none when the name is not a temporary's.
std::optional<unsigned long> Temp_Name_Process(const std::string& file_name);
// Whether the process runs (one that ended but was not yet reaped does not).
bool Process_Runs(unsigned long process);
// The names of the files in the folder that a running process holds a temporary or a claim
// for.
std::set<std::string> Files_In_Use(const std::filesystem::path& folder);
// Whether the file name is a writer's work file's, "<name>.~new<ext>".
bool Is_Work_File_Name(const std::string& file_name);
// Removes the temporaries in the folder whose processes no longer run, the work files
// without a temporary of a running process beside them, and the empty files claimed by a
// process that no longer runs and by none that does; those of running processes (this one,
// other sessions) stay. Each folder once in a process's life.
void Remove_Left_Temporaries(const std::filesystem::path& folder);
// The same for the folder of the file at the path (a Windows path or a host path).
void Remove_Left_Temporaries_Beside(const std::wstring& path);

}  // namespace platform
