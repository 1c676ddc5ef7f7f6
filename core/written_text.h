// What a writer puts in one of the program's text files, as a string: for comparing what
// two objects would write, or what one would write with what a file holds.
#pragma once

#include <locale>
#include <ostream>
#include <sstream>
#include <string>

// `write(out)` writes to a stream of the classic locale, as the files are written.
template <class Write>
std::string Written_Text(Write write)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    write(static_cast<std::ostream&>(out));
    return out.str();
}
