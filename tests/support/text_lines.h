// Damage done to a text file line by line, as a user's editor or a bad copy does it.
#pragma once

#include <string>

// The text without `count` lines from line `line` on (0 the first).
inline std::string Without_Lines(const std::string& text, int line, int count = 1)
{
    size_t start = 0;
    for (int i = 0; i < line; ++i)
        start = text.find('\n', start) + 1;
    size_t end = start;
    for (int i = 0; i < count; ++i)
        end = text.find('\n', end) + 1;
    return text.substr(0, start) + text.substr(end);
}

// The text with line `line` left empty (its line break, "\r\n" or "\n", kept).
inline std::string Emptied_Line(const std::string& text, int line)
{
    size_t start = 0;
    for (int i = 0; i < line; ++i)
        start = text.find('\n', start) + 1;
    const size_t end = text.find('\n', start);
    return text.substr(0, start) + (end > start && text[end - 1] == '\r' ? text.substr(end - 1) : text.substr(end));
}
