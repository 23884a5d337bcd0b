#pragma once

// Logging of managed exceptions: one log entry of type exception with the
// script's stack trace, and the file and line of the frame that matters.

#include <string>

#include <mono/metadata/object-forward.h>

void LogException(MonoException* exception, int contextInstanceID, const std::string& prefix);
inline void LogException(MonoObject* exception, int contextInstanceID, const std::string& prefix)
{
    LogException(reinterpret_cast<MonoException*>(exception), contextInstanceID, prefix);
}

// Logs an exception that no script caught on a thread of its own, which ends that thread alone.
void LogScriptThreadException(MonoObject* exception);

// Runs the managed stack-trace post-processing; leaves output unchanged when it fails.
void PostprocessScriptingStackTrace(const std::string& stackTrace, std::string& output);

// Reads the "(at <file>:<line>)" entries of a processed trace: the first
// project-relative entry, else the first entry; an empty file and -1 without entries.
void ExtractStackTraceLocation(const std::string& stackTrace, int& line, std::string& file);
