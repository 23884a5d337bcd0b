#include "Runtime/Serialize/RemapPPtrTransfer.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SubShader.h"
#include "Tests/Runtime/Shaders/ShaderAssetFixture.h"

namespace
{
std::string OnePass(const std::string& name, const std::string& passName)
{
    return "Shader \"" + name + "\" { SubShader { Pass { Name \"" + passName + "\" } } }";
}
}

TEST_F(ShaderAssetTest, AmongShadersOfOneNameTheLastNotFullyHiddenWins)
{
    Shader* hidden = AddShader(OnePass("Same", "A"));
    Shader* visible = AddShader(OnePass("Same", "B"));
    hidden->SetHideFlags(0xD);
    EXPECT_EQ(m_Mapper->FindShader("Same"), visible);
    visible->SetHideFlags(0xD);
    EXPECT_EQ(m_Mapper->FindShader("Same"), hidden);
    visible->SetHideFlags(0x5);
    EXPECT_EQ(m_Mapper->FindShader("Same"), visible);
}

TEST_F(ShaderAssetTest, OldBuiltinNamesAreTriedOnceUnderTheirNewNames)
{
    Shader* specular = AddShader(OnePass("Specular", "P"));
    EXPECT_EQ(m_Mapper->FindShader(" Glossy"), specular);
    EXPECT_EQ(m_Mapper->FindShader("Glossy"), nullptr);
    EXPECT_EQ(m_Mapper->FindShader("Alpha/Glossy"), nullptr);
    EXPECT_EQ(m_Mapper->FindShader("Specular"), specular);
}

TEST_F(ShaderAssetTest, RemovingAShaderStoredUnderTwoNamesClearsBoth)
{
    Shader* shader = MakeShader(OnePass("Twice", "P"));
    m_Mapper->AddShader(PPtr<Shader>(shader), "First");
    m_Mapper->AddShader(*shader);
    Shader* other = AddShader(OnePass("Other", "P"));
    EXPECT_EQ(m_Mapper->FindShader("First"), shader);
    EXPECT_EQ(m_Mapper->FindShader("Twice"), shader);
    EXPECT_TRUE(m_Mapper->RemoveShader(shader));
    EXPECT_EQ(m_Mapper->FindShader("First"), nullptr);
    EXPECT_EQ(m_Mapper->FindShader("Twice"), nullptr);
    EXPECT_FALSE(m_Mapper->RemoveShader(shader));
    EXPECT_EQ(m_Mapper->FindShader("Other"), other);
}

TEST_F(ShaderAssetTest, AShaderMadeAtRunTimeLeavesTheNameMapWhenDestroyed)
{
    Shader* shader = AddShader(OnePass("Gone", "P"));
    EXPECT_EQ(m_Mapper->FindShader("Gone"), shader);
    Object::Delete(shader);
    EXPECT_TRUE(m_Mapper->GetShaderNames().empty());
}

TEST_F(ShaderAssetTest, AnUnknownNameFindsNoRuntimeShaderAndInstanceIDZero)
{
    int instanceID = 7;
    EXPECT_EQ(FindRuntimeShader("Nowhere", instanceID), nullptr);
    EXPECT_EQ(instanceID, 0);
}

TEST_F(ShaderAssetTest, AUsePassSharesThePassesOfAnotherShadersFirstSubShader)
{
    Shader* base = AddShader("Shader \"Base\" { SubShader { Pass { Name \"Shared\" } Pass { Name \"Shared\" } "
                             "Pass { Name \"Other\" } } }");
    Shader* user = AddShader("Shader \"User\" { SubShader { UsePass \"Base/SHARED\" } }");
    ASSERT_TRUE(user->IsSupported());
    const Vantrel::SubShader& subShader = user->GetRuntimeShader()->GetSubShader(0);
    ASSERT_EQ(subShader.GetPassCount(), 2);
    EXPECT_EQ(subShader.GetPass(0), base->GetRuntimeShader()->GetSubShader(0).GetPass(0));
    EXPECT_EQ(subShader.GetPass(1), base->GetRuntimeShader()->GetSubShader(0).GetPass(1));
    EXPECT_EQ(user->GetRuntimeShader()->GetUsedShaders(), std::vector<int>{base->GetInstanceID()});
    // The shared pass outlives the shader it came from.
    Object::Delete(base);
    EXPECT_EQ(subShader.GetPass(0)->GetName(), "SHARED");
}

TEST_F(ShaderAssetTest, AUsePassOfAPassNobodyHasDropsTheSubShader)
{
    AddShader(OnePass("Base", "THERE"));
    Shader* user = AddShader("Shader \"User\" { SubShader { UsePass \"Base/MISSING\" } "
                             "SubShader { Pass { Name \"Own\" } } }");
    ASSERT_TRUE(user->IsSupported());
    ASSERT_EQ(user->GetRuntimeShader()->GetSubShaderCount(), 1);
    EXPECT_EQ(user->GetRuntimeShader()->GetSubShader(0).GetPass(0)->GetName(), "OWN");
}

TEST_F(ShaderAssetTest, ANamedFallbackAppendsCopiesOfItsSubShaders)
{
    Shader* fallback = AddShader("Shader \"Plain\" { SubShader { LOD 50 Pass { Name \"F\" } } }");
    Shader* shader = AddShader("Shader \"Fancy\" { SubShader { Pass { Program \"vp\" { SubProgram { \"bad\" } } } } "
                               "Fallback \"Plain\" }");
    ASSERT_TRUE(shader->IsSupported());
    const Vantrel::IntShader& runtime = *shader->GetRuntimeShader();
    ASSERT_EQ(runtime.GetSubShaderCount(), 1);
    EXPECT_EQ(runtime.GetSubShader(0).GetLOD(), 50);
    EXPECT_EQ(runtime.GetSubShader(0).GetPass(0), fallback->GetRuntimeShader()->GetSubShader(0).GetPass(0));
    EXPECT_EQ(runtime.GetUsedShaders(), std::vector<int>{fallback->GetInstanceID()});
}

TEST_F(ShaderAssetTest, DependenciesRecordTheShadersTheyName)
{
    Shader* dependency = AddShader(OnePass("Helper", "P"));
    Shader* shader = AddShader("Shader \"Main\" { SubShader { Pass { } } Dependency \"Base\" = \"Helper\" "
                               "Dependency \"Missing\" = \"Nobody\" }");
    EXPECT_EQ(shader->GetRuntimeShader()->GetUsedShaders(), std::vector<int>{dependency->GetInstanceID()});
    Zorvo::Material* material = Zorvo::Material::CreateMaterial(*shader, 0);
    EXPECT_EQ(material->GetShaderDependency("Base"), "Helper");
    EXPECT_EQ(material->GetShaderDependency("None"), "");
}

// Two shaders waiting to be parsed that use each other's passes, or fall
// back to each other, must end: the one still being parsed is not found.
TEST_F(ShaderAssetTest, UsePassCyclesBetweenTwoShadersEndAsNotFound)
{
    Shader* a = AddPendingShader("A", "Shader \"A\" { SubShader { UsePass \"B/PB\" } SubShader { Pass { Name \"PA\" } } }");
    Shader* b = AddPendingShader("B", "Shader \"B\" { SubShader { UsePass \"A/PA\" } SubShader { Pass { Name \"PB\" } } }");
    int instanceID = 0;
    Vantrel::IntShader* runtime = FindRuntimeShader("A", instanceID);
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(instanceID, a->GetInstanceID());
    // B was parsed inside A's parse and could not use A's pass.
    ASSERT_FALSE(b->IsParsePending());
    ASSERT_EQ(b->GetRuntimeShader()->GetSubShaderCount(), 1);
    EXPECT_EQ(b->GetRuntimeShader()->GetSubShader(0).GetPass(0)->GetName(), "PB");
    // A took B's pass.
    ASSERT_EQ(runtime->GetSubShaderCount(), 2);
    EXPECT_EQ(runtime->GetSubShader(0).GetPass(0), b->GetRuntimeShader()->GetSubShader(0).GetPass(0));
}

TEST_F(ShaderAssetTest, FallbackCyclesBetweenTwoShadersEndAsNotFound)
{
    AddPendingShader("A", "Shader \"A\" { SubShader { Pass { Name \"PA\" } } Fallback \"B\" }");
    Shader* b = AddPendingShader("B", "Shader \"B\" { SubShader { Pass { Name \"PB\" } } Fallback \"A\" }");
    int instanceID = 0;
    Vantrel::IntShader* runtime = FindRuntimeShader("A", instanceID);
    ASSERT_NE(runtime, nullptr);
    ASSERT_EQ(runtime->GetSubShaderCount(), 2);
    EXPECT_EQ(runtime->GetSubShader(1).GetPass(0)->GetName(), "PB");
    EXPECT_EQ(b->GetRuntimeShader()->GetSubShaderCount(), 1);
}

TEST_F(ShaderAssetTest, AShaderUsingItsOwnPassFindsNothing)
{
    Shader* shader = AddPendingShader("Self", "Shader \"Self\" { SubShader { UsePass \"Self/P\" } "
                                               "SubShader { Pass { Name \"P\" } } }");
    int instanceID = 0;
    ASSERT_NE(FindRuntimeShader("Self", instanceID), nullptr);
    EXPECT_EQ(shader->GetRuntimeShader()->GetSubShaderCount(), 1);
}

namespace
{
class RecordingIDFunctor : public GenerateIDFunctor
{
public:
    int GenerateInstanceID(int oldInstanceID, uint32_t) override
    {
        visited.push_back(oldInstanceID);
        return oldInstanceID;
    }
    std::vector<int> visited;
};
}

TEST_F(ShaderAssetTest, AReferenceVisitReportsTheUsedShadersAndTheFallback)
{
    Shader* base = AddShader(OnePass("Base", "P"));
    Shader* fallback = AddShader(OnePass("Plain", "Q"));
    Shader* helper = AddShader(OnePass("Helper", "R"));
    Shader* shader = AddShader("Shader \"User\" { SubShader { UsePass \"Base/P\" } Dependency \"D\" = \"Helper\" "
                               "Fallback \"Plain\" }");
    RecordingIDFunctor functor;
    PPtrRemapTransfer transfer(0, true);
    transfer.SetGenerateIDFunctor(&functor);
    shader->VirtualTransfer(transfer);
    const std::vector<int> used = shader->GetRuntimeShader()->GetUsedShaders();
    EXPECT_EQ(used, (std::vector<int>{base->GetInstanceID(), fallback->GetInstanceID(), helper->GetInstanceID()}));
    std::vector<int> expected = used;
    expected.push_back(fallback->GetInstanceID());
    EXPECT_EQ(functor.visited, expected);
}

TEST_F(ShaderAssetTest, ReadingTheNameMapKeepsTheFirstNameOfARepeatedShader)
{
    Shader* shader = AddShader(OnePass("Stored", "P"));
    // The map's binary form: a count, then reference and name pairs.
    std::vector<std::pair<PPtr<Shader>, std::string>> entries = {{PPtr<Shader>(shader), "First"},
                                                                  {PPtr<Shader>(shader), "Second"}};
    const std::vector<uint8_t> bytes = WriteToBytes(entries);
    ScriptMapper* read = static_cast<ScriptMapper*>(
        CreateObjectFromClassID(ScriptMapper::kClassID, 0, kMemBaseObject, CreateLocked));
    ReadFromBytes(*read, bytes);
    EXPECT_EQ(read->FindShader("First"), shader);
    EXPECT_EQ(read->FindShader("Second"), nullptr);
    ASSERT_EQ(read->GetShaderNames().size(), 1u);
    EXPECT_EQ(read->GetShaderNames().begin()->second, "First");
}
