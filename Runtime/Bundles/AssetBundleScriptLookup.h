#pragma once

// What the asset-bundle script check needs of the scripting runtime, which
// sits above this library. The scripting manager installs one lookup while it
// exists; without one no script is found, so every script entry passes.

#include <cstdint>
#include <string>

class Object;

class AssetBundleScriptLookup
{
public:
    virtual ~AssetBundleScriptLookup() = default;

    // The loaded script of exactly that class, namespace and assembly; null when there is none.
    virtual Object* FindMonoScriptByFullName(const std::string& className, const std::string& nameSpace,
                                             const std::string& assemblyName) = 0;
    // Only called with scripts this lookup found.
    virtual uint32_t GetPropertiesHash(Object& script) = 0;
    virtual std::string GetScriptFullClassName(Object& script) = 0;
};

void SetAssetBundleScriptLookup(AssetBundleScriptLookup* lookup);
AssetBundleScriptLookup* GetAssetBundleScriptLookup();
