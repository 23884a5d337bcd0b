#include "External/vantrel/Library/ShaderErrors.h"

namespace Vantrel
{
void ShaderErrors::AddError(const std::string& message, int line, bool warning)
{
    m_Errors.insert(ShaderError{message, std::string(), line, warning});
}

bool ShaderErrors::HasErrors() const
{
    for (const ShaderError& error : m_Errors)
        if (!error.warning)
            return true;
    return false;
}
}
