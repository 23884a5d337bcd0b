#pragma once
// Waiting for a state another process or thread brings about.

#include <chrono>
#include <thread>

// Polls the condition every 50 ms until it holds or the time is up; whether it held.
template <typename Condition>
bool WaitFor(double seconds, Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}
