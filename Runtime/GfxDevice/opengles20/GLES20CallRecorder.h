#pragma once

// A GL entry-point table that records every call of the ES 2.0 device (name
// and numeric arguments) and, when given a real table, forwards to it. Only
// one recorder is installed at a time; glGetError is forwarded unrecorded so
// the debug check does not show up in the log.

#include "Runtime/GfxDevice/RecordedGLCalls.h"
#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"

using GLES20RecordedCall = RecordedGLCall;

class GLES20CallRecorder : public RecordedGLCallLog
{
public:
    // forwardTo null: calls only are recorded and return zero.
    explicit GLES20CallRecorder(GLES20Functions* forwardTo = nullptr);
    ~GLES20CallRecorder();
    GLES20CallRecorder(const GLES20CallRecorder&) = delete;
    GLES20CallRecorder& operator=(const GLES20CallRecorder&) = delete;

    // Used by the recording entry points.
    static GLES20CallRecorder* GetInstalled() { return s_Installed; }
    GLES20Functions* GetForward() const { return m_Forward; }

private:
    GLES20Functions m_Table;
    GLES20Functions* m_Forward;
    GLES20Functions* m_Previous;
    static GLES20CallRecorder* s_Installed;
};
