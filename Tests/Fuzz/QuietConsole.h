#pragma once

#include <cstdio>

// The engine prints every message it logs on standard output, and a target's
// inputs make millions of them: gigabytes of log and a flush each. libFuzzer
// reports on standard error, so standard output goes.
inline void QuietConsole()
{
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        std::perror("standard output kept");
}
