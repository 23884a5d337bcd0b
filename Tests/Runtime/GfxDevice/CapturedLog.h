#pragma once

// The engine log and console of a test, captured: Install at set-up,
// ResetLogStateForTests at tear-down.

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Utilities/LogAssert.h"

// The messages reported to the engine log and the console lines printed.
class CapturedLog
{
public:
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    static std::vector<std::string>& ConsoleLines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Install()
    {
        ResetLogStateForTests();
        Messages().clear();
        ConsoleLines().clear();
        SetLogObserver([](const std::string& message, int, const char*, int, int, int, int) {
            Messages().push_back(message);
        });
        SetConsoleHook([](int level, const char* format, va_list arguments) {
            if (level != 5)
                return;
            char line[4096];
            va_list copy;
            va_copy(copy, arguments);
            std::vsnprintf(line, sizeof(line), format, copy);
            va_end(copy);
            ConsoleLines().push_back(line);
        });
    }
    static int CountContaining(const std::vector<std::string>& texts, const std::string& part)
    {
        int count = 0;
        for (const std::string& text : texts)
            count += text.find(part) != std::string::npos ? 1 : 0;
        return count;
    }
    static int CountMessages(const std::string& part) { return CountContaining(Messages(), part); }
    static int CountConsole(const std::string& part) { return CountContaining(ConsoleLines(), part); }
};
