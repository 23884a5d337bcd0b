#pragma once

// Captures what the process writes to standard output (file descriptor 1)
// between construction and Stop.

#include <cstdio>
#include <string>
#include <unistd.h>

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
