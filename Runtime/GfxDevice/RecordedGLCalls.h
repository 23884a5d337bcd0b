#pragma once

// The log that both devices' call-recording GL tables write into: every call
// by name with its numeric arguments, for state-cache tests without pixels.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

struct RecordedGLCall
{
    std::string name;           // "glEnable"
    std::vector<double> args;   // numbers as given; pointers as their address
    std::vector<float> floats{};  // values behind const float* arguments, where the recorder keeps them

    bool operator==(const RecordedGLCall&) const = default;
};

class RecordedGLCallLog
{
public:
    const std::vector<RecordedGLCall>& GetCalls() const { return m_Calls; }
    void Clear() { m_Calls.clear(); }
    // Calls of one entry point ("glEnable").
    std::vector<RecordedGLCall> GetCallsNamed(const char* name) const;
    int CountCalls(const char* name) const;
    // Whether a call of that name was made with these leading arguments.
    bool HasCall(const char* name, const std::vector<double>& leadingArgs) const;
    // "glEnable(3042) glDisable(2929)": for failure messages.
    std::string Describe() const;

    void Record(RecordedGLCall call) { m_Calls.push_back(std::move(call)); }

private:
    std::vector<RecordedGLCall> m_Calls;
};

template<class T>
double GLArgumentAsNumber(T value)
{
    if constexpr (std::is_pointer_v<T>)
        return static_cast<double>(reinterpret_cast<uintptr_t>(value));
    else
        return static_cast<double>(value);
}

// What a recorded entry point returns when nothing is forwarded.
template<class T>
T GLZeroResult()
{
    if constexpr (!std::is_void_v<T>)
        return T{};
}
