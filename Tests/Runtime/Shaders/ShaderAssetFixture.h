#pragma once

// Shader assets and materials over the program test device: the object
// core with the shader classes registered, a shader name map in the manager
// context, and helpers that make shaders from text and register them by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Shaders/ProgramTestDevice.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tests/Support/LogRecorder.h"

class ShaderAssetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        SetPersistentObjectProvider(nullptr);
        ResetManagerContextForTests();
        ResetObjectSystemForTests();
        RegisterClass_TextAsset();
        RegisterClass_Shader();
        Zorvo::RegisterClass_Material();
        RegisterClass_ScriptMapper();
        RegisterTestClasses();
        RegisterAllClasses();
        InitializeAllClasses();
        Object::CallClassInitFunctions();
        RecordObjectMainThread();
        InitializeManagerContext();
        m_Mapper = static_cast<ScriptMapper*>(
            CreateObjectFromClassID(ScriptMapper::kClassID, 0, kMemBaseObject, CreateLocked));
        SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
    }

    void TearDown() override
    {
        DeleteAllObjects();
        Object::CallClassCleanupFunctions();
        ResetManagerContextForTests();
        ResetObjectSystemForTests();
        SetGfxDevice(nullptr);
    }

    virtual void RegisterTestClasses() {}

    // A shader made from text, not yet known by name.
    static Shader* MakeShader(const std::string& text)
    {
        auto* shader = static_cast<Shader*>(CreateObjectFromClassID(Shader::kClassID, 0, kMemBaseObject, CreateLocked));
        shader->SetScriptFromText(text);
        return shader;
    }

    // A shader as loading leaves it before its text is used: parsed on first lookup.
    Shader* AddPendingShader(const std::string& name, const std::string& text)
    {
        auto* shader = static_cast<Shader*>(CreateObjectFromClassID(Shader::kClassID, 0, kMemBaseObject, CreateLocked));
        shader->SetScript(text);
        shader->AfterLoadPrepare();
        m_Mapper->AddShader(PPtr<Shader>(shader), name);
        return shader;
    }

    Shader* AddShader(const std::string& text)
    {
        Shader* shader = MakeShader(text);
        m_Mapper->AddShader(*shader);
        return shader;
    }

    ProgramDevice m_Device;
    ScriptMapper* m_Mapper = nullptr;
};
