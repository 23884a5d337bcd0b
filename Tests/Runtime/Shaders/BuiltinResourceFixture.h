#pragma once

// The content tool's output read back the way the player reads it: the
// built-in resource file beside the data, found through the resource table.

#include <cstdlib>
#include <memory>

#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Shaders/ShaderAssetFixture.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/ShaderObjectBuilders.h"

class BuiltinResourceTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        char folder[] = "/tmp/zorvo-builtin-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_DataFolder = folder;
        m_PreviousBaseFolder = GetBaseFolder();
    }

    void TearDown() override
    {
        ShaderAssetTest::TearDown();
        GetBuiltinResourceManager().Clear();
        m_Manager.reset();
        SetBaseFolder(m_PreviousBaseFolder);
        DeletePathRecursively(m_DataFolder);
    }

    void BuildAndOpen(const nlohmann::json& description)
    {
        std::string error;
        SetPersistentObjectProvider(nullptr);
        RegisterShaderObjectBuilders();
        ASSERT_TRUE(BuildContent(description, m_DataFolder, error)) << error;
        m_Manager = std::make_unique<PathNamePersistentManager>(0, 2);
        SetBaseFolder(m_DataFolder);
        m_Manager->SetPathRemap("library/zorvo default resources", m_DataFolder + "/zorvo default resources");
        GetBuiltinResourceManager().InitializeResources();
    }

    std::string m_DataFolder;
    std::string m_PreviousBaseFolder;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
};
