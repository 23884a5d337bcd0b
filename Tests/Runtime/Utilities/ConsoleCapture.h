#pragma once

// Captures what the process writes to standard output (file descriptor 1)
// between construction and Stop, and records reports given to the log callback.

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/Utilities/LogAssert.h"

class ConsoleCapture
{
public:
    ConsoleCapture()
    {
        fflush(stdout);
        m_File = tmpfile();
        m_SavedDescriptor = dup(STDOUT_FILENO);
        dup2(fileno(m_File), STDOUT_FILENO);
    }
    ~ConsoleCapture() { Stop(); }

    const std::string& Stop()
    {
        if (m_File == nullptr)
            return m_Text;
        fflush(stdout);
        dup2(m_SavedDescriptor, STDOUT_FILENO);
        close(m_SavedDescriptor);
        rewind(m_File);
        char buffer[4096];
        size_t count;
        while ((count = fread(buffer, 1, sizeof(buffer), m_File)) > 0)
            m_Text.append(buffer, count);
        fclose(m_File);
        m_File = nullptr;
        return m_Text;
    }

private:
    FILE* m_File = nullptr;
    int m_SavedDescriptor = -1;
    std::string m_Text;
};

struct ReportedEntry
{
    std::string message;
    std::string stackTrace;
    int logType;
};

// Installs a thread-safe log callback that records every entry; restores the
// reporter's state afterwards.
class ReportRecorder
{
public:
    ReportRecorder()
    {
        Entries().clear();
        SetLogCallback(&Record, true);
    }
    ~ReportRecorder() { ResetLogStateForTests(); }

    static std::vector<ReportedEntry>& Entries()
    {
        static std::vector<ReportedEntry> s_Entries;
        return s_Entries;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const ReportedEntry& entry : Entries())
            messages.push_back(entry.message);
        return messages;
    }

private:
    static void Record(const std::string& message, const std::string& stackTrace, int logType)
    {
        Entries().push_back({message, stackTrace, logType});
    }
};
