#pragma once

// The error list a shader collects while its programs are created.

#include <string>
#include <vector>

class ShaderErrors
{
public:
    struct Entry
    {
        std::string message;
        int line = -1;
    };

    void AddShaderError(const std::string& message, int line) { m_Errors.push_back({message, line}); }
    bool HasErrors() const { return !m_Errors.empty(); }
    const std::vector<Entry>& GetErrors() const { return m_Errors; }
    void Clear() { m_Errors.clear(); }

private:
    std::vector<Entry> m_Errors;
};
