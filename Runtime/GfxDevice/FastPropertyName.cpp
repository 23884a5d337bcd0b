#include "Runtime/GfxDevice/FastPropertyName.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"

namespace
{
// Looked up by view, so a name already registered costs no allocation.
struct NameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

// Names that are not built in, by ID; the registry lives as long as the
// process (IDs are kept in passes and materials).
struct PropertyNameRegistry
{
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> idByName;
    std::vector<std::string> nameById;
};

PropertyNameRegistry& GetRegistry()
{
    static PropertyNameRegistry registry;
    return registry;
}

int TaggedIndex(unsigned tag, int index)
{
    return static_cast<int>(tag | static_cast<unsigned>(index));
}
}

void FastPropertyName::Init(const char* name)
{
    if (name == nullptr)
    {
        index = -1;
        return;
    }
    int builtin = 0;
    if (FindBuiltinVectorParam(name, builtin))
        index = TaggedIndex(kBuiltinPropertyVectorTag, builtin);
    else if (FindBuiltinMatrixPropertyParam(name, builtin))
        index = TaggedIndex(kBuiltinPropertyMatrixTag, builtin);
    else if (FindBuiltinTextureParam(name, builtin))
        index = TaggedIndex(kBuiltinPropertyTextureTag, builtin);
    else
    {
        PropertyNameRegistry& registry = GetRegistry();
        const auto found = registry.idByName.find(std::string_view(name));
        if (found != registry.idByName.end())
        {
            index = found->second;
            return;
        }
        index = static_cast<int>(registry.nameById.size());
        registry.idByName.emplace(name, index);
        registry.nameById.push_back(name);
    }
}

namespace
{
const char* const kNotInitialized = "<noninit>";
}

const char* FastPropertyName::GetName() const
{
    if (index == -1)
        return kNotInitialized;
    const unsigned tag = static_cast<unsigned>(index) & kBuiltinPropertyTagMask;
    const int builtin = static_cast<int>(static_cast<unsigned>(index) & ~kBuiltinPropertyTagMask);
    switch (tag)
    {
        case kBuiltinPropertyVectorTag: return GetBuiltinVectorParamName(builtin);
        case kBuiltinPropertyMatrixTag: return GetBuiltinMatrixPropertyParamName(builtin);
        case kBuiltinPropertyTextureTag: return GetBuiltinTextureParamName(builtin);
        default: break;
    }
    const PropertyNameRegistry& registry = GetRegistry();
    if (index < 0 || index >= static_cast<int>(registry.nameById.size()))
        return kNotInitialized;
    return registry.nameById[index].c_str();
}
