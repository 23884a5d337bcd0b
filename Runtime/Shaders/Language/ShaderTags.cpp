#include "Runtime/Shaders/Language/ShaderTags.h"

#include <map>
#include <string>

#include "Runtime/Utilities/Word.h"

namespace
{
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a, b) < 0; }
};

std::map<std::string, int, CaseInsensitiveLess>& GetTagRegistry()
{
    static std::map<std::string, int, CaseInsensitiveLess> registry;
    return registry;
}
}

int GetShaderTagID(const char* name)
{
    auto& registry = GetTagRegistry();
    const int nextID = static_cast<int>(registry.size());
    return registry.emplace(name != nullptr ? name : "", nextID).first->second;
}

const char* GetShaderTagName(int id)
{
    for (const auto& [name, tagID] : GetTagRegistry())
        if (tagID == id)
            return name.c_str();
    return "<unknown tag>";
}

void CleanupShaderTags()
{
    GetTagRegistry().clear();
}
