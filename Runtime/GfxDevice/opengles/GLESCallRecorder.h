#pragma once

// A GL entry-point table that records every call of the ES 1.1 device (name,
// numeric arguments and the floats behind float-array arguments) and, when
// given a real table, forwards to it. One recorder is installed at a time;
// glGetError is forwarded unrecorded so the debug check stays out of the log.

#include <string>
#include <vector>

#include "Runtime/GfxDevice/opengles/GLESFunctions.h"

struct GLESRecordedCall
{
    std::string name;            // "glEnable"
    std::vector<double> args;    // numbers as given; pointers as their address
    std::vector<float> floats;   // the values behind const float* arguments (16 for matrices, else 4)
};

class GLESCallRecorder
{
public:
    // forwardTo null: calls are only recorded and return zero; extension
    // entry points present unless withExtensions is false.
    explicit GLESCallRecorder(GLESFunctions* forwardTo = nullptr, bool withExtensions = true);
    ~GLESCallRecorder();
    GLESCallRecorder(const GLESCallRecorder&) = delete;
    GLESCallRecorder& operator=(const GLESCallRecorder&) = delete;

    const std::vector<GLESRecordedCall>& GetCalls() const { return m_Calls; }
    void Clear() { m_Calls.clear(); }
    std::vector<GLESRecordedCall> GetCallsNamed(const char* name) const;
    int CountCalls(const char* name) const;
    // Whether a call of that name was made with these leading arguments.
    bool HasCall(const char* name, const std::vector<double>& leadingArgs) const;
    // "glEnable(3042) glDisable(2929)": for failure messages.
    std::string Describe() const;

    static GLESCallRecorder* GetInstalled() { return s_Installed; }
    GLESFunctions* GetForward() const { return m_Forward; }
    void Record(GLESRecordedCall call) { m_Calls.push_back(std::move(call)); }

private:
    GLESFunctions m_Table;
    GLESFunctions* m_Forward;
    GLESFunctions* m_Previous;
    std::vector<GLESRecordedCall> m_Calls;
    static GLESCallRecorder* s_Installed;
};
