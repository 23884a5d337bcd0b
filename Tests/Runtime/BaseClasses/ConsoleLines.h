#pragma once
// The console lines printed while RecordConsoleLine is the console hook.

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

inline std::vector<std::string>& ConsoleLines()
{
    static std::vector<std::string> lines;
    return lines;
}

inline void RecordConsoleLine(int, const char* format, va_list arguments)
{
    char line[512];
    va_list copy;
    va_copy(copy, arguments);
    std::vsnprintf(line, sizeof(line), format, copy);
    va_end(copy);
    ConsoleLines().emplace_back(line);
}
