#pragma once

// How far a long run has come, on one line of standard error that is written
// over as it goes ("what: 120 of 900"), and only when standard error is a
// terminal: logs and pipes get nothing from it.

#include <cstddef>
#include <string>

class TerminalProgress
{
public:
    TerminalProgress(std::string what, size_t total);
    // Ends the line when anything was shown.
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // `done` of the total are done; shown when the whole percent changes.
    // Safe from several threads.
    void Show(size_t done);

private:
    std::string m_What;
    size_t m_Total;
    bool m_OnTerminal;
    long m_ShownPercent = -1;
};
