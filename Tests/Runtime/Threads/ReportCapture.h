#pragma once

#include <string>
#include <vector>

// Collects every message reported on any thread while it lives.
// One capture at a time.
class ReportCapture
{
public:
    ReportCapture();
    ~ReportCapture();

    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    std::vector<std::string> Messages() const;
    bool Contains(const std::string& message) const;
};
