#include "External/vantrel/Library/ShaderTagNames.h"

#include <vector>

#include "Runtime/Utilities/Word.h"

namespace Vantrel
{
namespace
{
struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a, b) < 0; }
};

struct TagRegistry
{
    std::map<std::string, int, CaseInsensitiveLess> ids;
    std::vector<std::string> names;
};

TagRegistry& GetRegistry()
{
    static TagRegistry registry;
    return registry;
}
}

int GetShaderTagNameID(const std::string& name)
{
    TagRegistry& registry = GetRegistry();
    auto [entry, added] = registry.ids.try_emplace(name, int(registry.names.size()));
    if (added)
        registry.names.push_back(name);
    return entry->second;
}

const std::string& GetShaderTagName(int id)
{
    static const std::string unknown;
    const TagRegistry& registry = GetRegistry();
    return id >= 0 && id < int(registry.names.size()) ? registry.names[id] : unknown;
}
}
