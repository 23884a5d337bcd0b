#pragma once

// A GL entry-point table that records every call of the ES 2.0 device (name
// and numeric arguments) and, when given a real table, forwards to it. Only
// one recorder is installed at a time; glGetError is forwarded unrecorded so
// the debug check does not show up in the log.

#include <string>
#include <vector>

#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"

struct GLES20RecordedCall
{
    std::string name;          // "glEnable"
    std::vector<double> args;  // numbers as given; pointers as their address

    bool operator==(const GLES20RecordedCall&) const = default;
};

class GLES20CallRecorder
{
public:
    // forwardTo null: calls only are recorded and return zero.
    explicit GLES20CallRecorder(GLES20Functions* forwardTo = nullptr);
    ~GLES20CallRecorder();
    GLES20CallRecorder(const GLES20CallRecorder&) = delete;
    GLES20CallRecorder& operator=(const GLES20CallRecorder&) = delete;

    const std::vector<GLES20RecordedCall>& GetCalls() const { return m_Calls; }
    void Clear() { m_Calls.clear(); }
    // Calls of one entry point ("glEnable").
    std::vector<GLES20RecordedCall> GetCallsNamed(const char* name) const;
    int CountCalls(const char* name) const;
    // "glEnable(3042) glDisable(2929)": for failure messages.
    std::string Describe() const;

    // Used by the recording entry points.
    static GLES20CallRecorder* GetInstalled() { return s_Installed; }
    GLES20Functions* GetForward() const { return m_Forward; }
    void Record(GLES20RecordedCall call) { m_Calls.push_back(std::move(call)); }

private:
    GLES20Functions m_Table;
    GLES20Functions* m_Forward;
    GLES20Functions* m_Previous;
    std::vector<GLES20RecordedCall> m_Calls;
    static GLES20CallRecorder* s_Installed;
};
