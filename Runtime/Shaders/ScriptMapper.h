#pragma once

// The global manager that finds shaders by name: shader lookup for scripts,
// fallbacks and use-passes, with a fixed table that keeps the old names of
// built-in shaders working.

#include <map>
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Shaders/Shader.h"

namespace Vantrel
{
class IntShader;
}

class ScriptMapper : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(ScriptMapper, GlobalGameManager, 94, false)
    ZORVO_DECLARE_SERIALIZE(ScriptMapper)
public:
    explicit ScriptMapper(MemoryLabel label) : GlobalGameManager(label) {}

    bool SkipsReferenceScan() const override { return true; }

    // Null when no shader has the name, even after the rename table.
    Shader* FindShader(const std::string& name) const;
    void AddShader(Shader& shader);
    // A shader may be found under several names; the stored map keeps its first.
    void AddShader(const PPtr<Shader>& shader, const std::string& name);
    // True when the name map lost entries.
    bool RemoveShader(const Shader* shader);

    const std::map<PPtr<Shader>, std::string>& GetShaderNames() const { return m_ObjectToName; }

private:
    Shader* FindShaderByExactName(const std::string& name) const;
    void RebuildNameMap();

    std::map<PPtr<Shader>, std::string> m_ObjectToName;
    std::multimap<std::string, PPtr<Shader>> m_NameToObject;
};

// The serialized name map of the manager.
struct NameToObjectMap
{
    std::map<PPtr<Shader>, std::string>* objectToName;

    static const char* GetTypeString() { return "NameToObjectMap"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(*objectToName, "m_ObjectToName");
    }
};

template<class TransferFunction>
void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    NameToObjectMap shaders{&m_ObjectToName};
    transfer.Transfer(shaders, "m_Shaders");
    if (TransferFunction::IsReading())
        RebuildNameMap();
}

ScriptMapper& GetScriptMapper();
ScriptMapper* GetScriptMapperPtr();

// The runtime shader of the named shader, parsing it first when it waits to
// be; null and instance ID 0 when no shader has the name or the shader is
// part of a reference cycle still being parsed.
Vantrel::IntShader* FindRuntimeShader(const std::string& name, int& outInstanceID);

ZORVO_DECLARE_CLASS_REGISTRATION(ScriptMapper);
