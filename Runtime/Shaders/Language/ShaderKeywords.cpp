#include "Runtime/Shaders/Language/ShaderKeywords.h"

#include <map>
#include <memory>
#include <string>

namespace
{
const char* const kPrefilledKeywords[] = {
    "SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE", "SHADOWS_OFF", "SHADOWS_DEPTH",
    "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE", "LIGHTMAP_OFF",
    "LIGHTMAP_ON", "DIRLIGHTMAP_OFF", "DIRLIGHTMAP_ON", "VERTEXLIGHT_ON", "SOFTPARTICLES_ON",
    "HDR_LIGHT_PREPASS_ON"};

std::unique_ptr<std::map<std::string, int>> gKeywords;
ShaderKeywordMask gEnabledKeywords = 0;

int FindOrInsert(std::map<std::string, int>& keywords, const char* name)
{
    auto found = keywords.find(name);
    if (found != keywords.end())
        return found->second;
    const int count = static_cast<int>(keywords.size());
    if (count >= kMaxShaderKeywords)
        return count;
    keywords.emplace(name, count);
    return count;
}
}

int GetOrCreateShaderKeyword(const char* name)
{
    if (!gKeywords)
    {
        gKeywords = std::make_unique<std::map<std::string, int>>();
        for (const char* keyword : kPrefilledKeywords)
            FindOrInsert(*gKeywords, keyword);
    }
    return FindOrInsert(*gKeywords, name);
}

void CleanupShaderKeywords()
{
    gKeywords.reset();
}

ShaderKeywordMask GetEnabledShaderKeywords()
{
    return gEnabledKeywords;
}

void SetEnabledShaderKeywords(ShaderKeywordMask mask)
{
    gEnabledKeywords = mask;
}

void EnableShaderKeyword(int index)
{
    gEnabledKeywords |= ShaderKeywordBit(index);
}

void DisableShaderKeyword(int index)
{
    gEnabledKeywords &= ~ShaderKeywordBit(index);
}
