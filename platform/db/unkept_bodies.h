// Bodies of modeller data that drawing-file writes could keep only as SAT in their entities,
// where R2013 readers do not look for them: each named once a session, however many copies
// hold it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the file's writer tells of such a body: "3DSOLID 2A: its modeller data cannot be
// converted to SAB (why); written as SAT in the entity, where R2013 readers do not look for it".
std::string Unkept_Body_Text(const std::string& what, const std::string& reason);
// Notes the body (its modeller data `data`, of the kind "3DSOLID", "REGION"...) that a write kept
// as SAT, and why. One noted before (the same kind, data and reason) is not noted again.
void Note_Unkept_Body(const std::string& kind, const std::string& reason, std::string_view data);
// Every body noted this session, a line each: its kind and what its file's writer tells.
std::vector<std::string> Unkept_Bodies();
// The lines noted since the last call.
std::vector<std::string> Take_New_Unkept_Bodies();

}  // namespace platform
