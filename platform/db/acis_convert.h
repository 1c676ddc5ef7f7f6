// SAT text to SAB bytes and back: the same records, each value given the kind its record
// holds there (an integer or a real, a location or a direction, which word a flag is).
#pragma once
#include <string>
#include <string_view>

namespace platform {

// SAB of the SAT text; false with the reason (the record it cannot type) when the text holds a
// record this conversion does not know, or is not SAT.
bool Sat_To_Sab(std::string_view sat, std::string& sab, std::string& error);
// SAT text of SAB bytes, one record a line.
bool Sab_To_Sat(std::string_view sab, std::string& sat, std::string& error);

}  // namespace platform
