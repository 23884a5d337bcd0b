#pragma once

// Collects every report (first line of the text, source path, mode, context
// object, source line) while alive.

#include <string>
#include <vector>

struct RecordedLog
{
    std::string message;
    std::string file;
    int mode;
    int instanceID;
    int line;
};

class LogRecorder
{
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<RecordedLog>& Logs() const;
    // The entries whose message equals the text.
    std::vector<RecordedLog> WithMessage(const std::string& message) const;
};
