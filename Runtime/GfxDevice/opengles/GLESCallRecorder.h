#pragma once

// A GL entry-point table that records every call of the ES 1.1 device (name,
// numeric arguments and the floats behind float-array arguments) and, when
// given a real table, forwards to it. One recorder is installed at a time;
// glGetError is forwarded unrecorded so the debug check stays out of the log.

#include "Runtime/GfxDevice/RecordedGLCalls.h"
#include "Runtime/GfxDevice/opengles/GLESFunctions.h"

using GLESRecordedCall = RecordedGLCall;

class GLESCallRecorder : public RecordedGLCallLog
{
public:
    // forwardTo null: calls are only recorded and return zero; extension
    // entry points present unless withExtensions is false.
    explicit GLESCallRecorder(GLESFunctions* forwardTo = nullptr, bool withExtensions = true);
    ~GLESCallRecorder();
    GLESCallRecorder(const GLESCallRecorder&) = delete;
    GLESCallRecorder& operator=(const GLESCallRecorder&) = delete;

    static GLESCallRecorder* GetInstalled() { return s_Installed; }
    GLESFunctions* GetForward() const { return m_Forward; }

private:
    GLESFunctions m_Table;
    GLESFunctions* m_Forward;
    GLESFunctions* m_Previous;
    static GLESCallRecorder* s_Installed;
};
