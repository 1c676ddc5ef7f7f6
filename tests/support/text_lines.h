// Damage done to a text file line by line, as a user's editor or a bad copy does it.
#pragma once

#include <algorithm>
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

// Where line `line` (0 the first) begins.
inline size_t Line_Start(const std::string& text, int line)
{
    size_t start = 0;
    for (int i = 0; i < line; ++i)
        start = text.find('\n', start) + 1;
    return start;
}

// The line that holds the byte at `at` (0 the first).
inline int Line_Of(const std::string& text, size_t at)
{
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The text with a line of `value` before line `line`, ended as the text's lines are.
inline std::string With_Line(const std::string& text, int line, const std::string& value)
{
    const size_t start = Line_Start(text, line);
    return text.substr(0, start) + value + (text.find("\r\n") != std::string::npos ? "\r\n" : "\n") +
           text.substr(start);
}

// The text with line `line` holding `value` in place of its own.
inline std::string With_Line_Replaced(const std::string& text, int line, const std::string& value)
{
    const std::string emptied = Emptied_Line(text, line);
    const size_t start = Line_Start(emptied, line);
    return emptied.substr(0, start) + value + emptied.substr(start);
}
