#pragma once

// Where the device reports what is wrong with a program text it cannot
// build; the shader load's error list takes the reports.

#include <string>

class ProgramErrorSink
{
public:
    // line -1: the report belongs to no line.
    virtual void AddError(const std::string& message, int line, bool warning) = 0;

protected:
    ~ProgramErrorSink() = default;
};
