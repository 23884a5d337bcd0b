#pragma once

// The ordered error list of one shader load: ordered by line, then message,
// so the same message at the same line is kept once.

#include <set>
#include <string>

#include "Runtime/GfxDevice/ProgramErrorSink.h"

namespace Vantrel
{
struct ShaderError
{
    std::string message;
    std::string file;
    int line = -1;  // -1: belongs to no line
    bool warning = false;

    bool operator<(const ShaderError& other) const
    {
        return line != other.line ? line < other.line : message < other.message;
    }
};

class ShaderErrors final : public ProgramErrorSink
{
public:
    void AddError(const std::string& message, int line, bool warning) override;
    bool HasErrors() const;
    void Clear() { m_Errors.clear(); }

    const std::set<ShaderError>& GetErrors() const { return m_Errors; }

private:
    std::set<ShaderError> m_Errors;
};
}
