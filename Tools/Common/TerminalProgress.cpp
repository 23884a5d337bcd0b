#include "Tools/Common/TerminalProgress.h"

#include <cstdio>
#include <mutex>

#include <unistd.h>

namespace
{
std::mutex s_Line;
}

TerminalProgress::TerminalProgress(std::string what, size_t total)
    : m_What(std::move(what)), m_Total(total), m_OnTerminal(::isatty(STDERR_FILENO) == 1)
{
}

TerminalProgress::~TerminalProgress()
{
    if (m_OnTerminal && m_ShownPercent >= 0)
        std::fputc('\n', stderr);
}

void TerminalProgress::Show(size_t done)
{
    if (!m_OnTerminal || m_Total == 0)
        return;
    const long percent = long(done * 100 / m_Total);
    const std::lock_guard lock(s_Line);
    if (percent == m_ShownPercent)
        return;
    m_ShownPercent = percent;
    std::fprintf(stderr, "\r%s: %zu of %zu", m_What.c_str(), done, m_Total);
    std::fflush(stderr);
}
