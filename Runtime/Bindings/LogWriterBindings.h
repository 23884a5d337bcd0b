#pragma once

// Native body of ZorvoEngine.ZorvoLogWriter: the class library's console
// output printed on the platform console, past the engine log.

#include <mono/metadata/object.h>

// The text unchanged as UTF-8, no line feed added; null prints nothing.
void ZorvoLogWriter_WriteStringToZorvoLog(MonoString* text);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_LOGWRITER_CALLS(X) \
    X("ZorvoEngine.ZorvoLogWriter::WriteStringToZorvoLog", ZorvoLogWriter_WriteStringToZorvoLog)
