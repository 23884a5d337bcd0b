#pragma once

// Stands in for the scripting manager's script set while alive: the bundle
// script check sees exactly the scripts added here.

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Bundles/AssetBundleScriptLookup.h"
#include "Runtime/TextAsset/TextAsset.h"

class ScriptLookupStandIn : public AssetBundleScriptLookup
{
public:
    ScriptLookupStandIn() { SetAssetBundleScriptLookup(this); }
    ~ScriptLookupStandIn() override { SetAssetBundleScriptLookup(nullptr); }
    ScriptLookupStandIn(const ScriptLookupStandIn&) = delete;
    ScriptLookupStandIn& operator=(const ScriptLookupStandIn&) = delete;

    void AddScript(const std::string& className, const std::string& nameSpace, const std::string& assemblyName,
                   uint32_t hash)
    {
        Script& script = m_Scripts.emplace_back(Script{className, nameSpace, assemblyName, hash,
                                                       std::make_unique<TextAsset>(kMemBaseObject)});
        script.object->SetName(nameSpace.empty() ? className : nameSpace + "." + className);
    }

    Object* FindMonoScriptByFullName(const std::string& className, const std::string& nameSpace,
                                     const std::string& assemblyName) override
    {
        for (Script& script : m_Scripts)
        {
            if (script.className == className && script.nameSpace == nameSpace && script.assemblyName == assemblyName)
                return script.object.get();
        }
        return nullptr;
    }
    uint32_t GetPropertiesHash(Object& object) override { return Find(object).hash; }
    std::string GetScriptFullClassName(Object& object) override { return Find(object).object->GetName(); }

private:
    struct Script
    {
        std::string className;
        std::string nameSpace;
        std::string assemblyName;
        uint32_t hash;
        std::unique_ptr<TextAsset> object;
    };

    Script& Find(Object& object)
    {
        for (Script& script : m_Scripts)
        {
            if (script.object.get() == &object)
                return script;
        }
        return m_Scripts.front();
    }

    std::vector<Script> m_Scripts;
};
