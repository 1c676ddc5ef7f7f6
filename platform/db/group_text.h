// Values of groups as drawing files write them: texts, handles, reals, binary data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A text as a value line holds it (UTF-8): control characters in caret notation ("^J" a line
// feed, "^I" a tab) and a caret as "^ ", as drawing files write them.
std::string Caret_Encoded(std::wstring_view text);
// The text a value line in caret notation stands for (a "^@" is kept as it stands).
std::wstring Caret_Decoded(std::wstring_view line);
// A handle as files write it: upper-case hex ("1F").
std::string Handle_Text(uint64_t handle);
// A real as files write it: its shortest exact form, with a decimal point ("2.0"); 0 for one
// that is not finite.
void Append_Real_Text(std::string& out, double value);
// Binary data as files write it: hex chunks of at most kBinaryChunk bytes, each one group.
constexpr size_t kBinaryChunk = 127;
void Append_Hex(std::string& out, std::string_view bytes);

}  // namespace platform
