#include "Runtime/Shaders/Program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "External/vantrel/Library/ShaderErrors.h"
#include "Tests/Runtime/Shaders/ProgramTestDevice.h"

namespace
{
class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override
    {
        SetEnabledShaderKeywords(0);
        SetGfxDevice(nullptr);
    }
    Vantrel::SubProgram* Make(const char* text) { return new Vantrel::SubProgram(*m_Program, text, m_Errors); }
    static ShaderKeywordMask Mask(std::initializer_list<const char*> names)
    {
        ShaderKeywordMask mask = 0;
        for (const char* name : names)
            mask |= ShaderKeywordBit(GetOrCreateShaderKeyword(name));
        return mask;
    }

    ProgramDevice m_Device;
    Vantrel::ShaderErrors m_Errors;
    Vantrel::Program* m_Program = new Vantrel::Program(4);
};
}

TEST(ShaderKeywords, PrefilledIndicesAndTheLimitOf64)
{
    EXPECT_EQ(GetOrCreateShaderKeyword("SPOT"), 0);
    EXPECT_EQ(GetOrCreateShaderKeyword("SHADOWS_SCREEN"), 7);
    EXPECT_EQ(GetOrCreateShaderKeyword("HDR_LIGHT_PREPASS_ON"), 18);
    const int first = GetOrCreateShaderKeyword("KEYWORD_TEST_A");
    EXPECT_EQ(first, 19);
    EXPECT_EQ(GetOrCreateShaderKeyword("KEYWORD_TEST_A"), first);
    for (int i = 20; i < 64; ++i)
        EXPECT_EQ(GetOrCreateShaderKeyword(("KEYWORD_FILL_" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(GetOrCreateShaderKeyword("ONE_TOO_MANY"), 64);
    EXPECT_EQ(GetOrCreateShaderKeyword("ONE_TOO_MANY"), 64);
    EXPECT_EQ(ShaderKeywordBit(64), 0u);
    SetEnabledShaderKeywords(0);
    EnableShaderKeyword(64);
    EXPECT_EQ(GetEnabledShaderKeywords(), 0u);
    CleanupShaderKeywords();
    EXPECT_EQ(GetOrCreateShaderKeyword("ONE_TOO_MANY"), 19);
    CleanupShaderKeywords();
}

TEST_F(ProgramTest, ActiveVariantFollowsTheKeywordScore)
{
    struct Case
    {
        std::vector<std::vector<const char*>> variants;
        std::vector<const char*> active;
        int expected;
    };
    const Case cases[] = {
        {{{}, {"SPOT"}, {"SPOT", "SHADOWS_SCREEN"}}, {"SPOT", "SHADOWS_SCREEN"}, 2},
        {{{}, {"SPOT"}, {"SPOT", "SHADOWS_SCREEN"}}, {"SPOT"}, 1},
        {{{"DIRECTIONAL"}, {"POINT"}}, {}, 0},
        {{{"DIRECTIONAL"}, {"POINT"}}, {"POINT"}, 1},
        {{{}, {"LIGHTMAP_ON"}}, {"DIRECTIONAL"}, 0},
    };
    for (const Case& c : cases)
    {
        Vantrel::Program* program = new Vantrel::Program(4);
        std::vector<Vantrel::SubProgram*> made;
        for (const auto& keywords : c.variants)
        {
            made.push_back(new Vantrel::SubProgram(*program, "ok", m_Errors));
            ShaderKeywordMask mask = 0;
            for (const char* k : keywords)
                mask |= ShaderKeywordBit(GetOrCreateShaderKeyword(k));
            program->AddSubProgram(made.back(), mask);
        }
        ShaderKeywordMask active = 0;
        for (const char* k : c.active)
            active |= ShaderKeywordBit(GetOrCreateShaderKeyword(k));
        SetEnabledShaderKeywords(active);
        EXPECT_EQ(program->GetActiveVariant(), made[c.expected]);
        program->Release();
    }
    m_Program->Release();
}

TEST_F(ProgramTest, ChoiceIsRecomputedWhenTheKeywordsChange)
{
    Vantrel::SubProgram* plain = Make("ok");
    Vantrel::SubProgram* spot = Make("ok");
    m_Program->AddSubProgram(plain, 0);
    m_Program->AddSubProgram(spot, Mask({"SPOT"}));
    EXPECT_EQ(m_Program->GetActiveVariant(), plain);
    SetEnabledShaderKeywords(Mask({"SPOT"}));
    EXPECT_EQ(m_Program->GetActiveVariant(), spot);
    m_Program->Release();
}

TEST_F(ProgramTest, FailedVariantMakesTheProgramUnsupported)
{
    EXPECT_FALSE(m_Program->IsSupported()) << "no variants";
    m_Program->AddSubProgram(nullptr, 0);
    EXPECT_FALSE(m_Program->IsSupported());
    m_Program->AddSubProgram(Make("ok"), 0);
    EXPECT_TRUE(m_Program->IsSupported());
    m_Program->AddSubProgram(Make("bad"), Mask({"SPOT"}));
    EXPECT_FALSE(m_Program->IsSupported());
    EXPECT_EQ(m_Program->GetVariantCount(), 1);
    m_Program->AddSubProgram(Make("unknown"), 0);
    EXPECT_EQ(m_Program->GetVariantCount(), 1);
    m_Program->Release();
}

TEST_F(ProgramTest, ShadowKeywordsAreNotedByGetChannels)
{
    Vantrel::SubProgram* variant = Make("ok");
    variant->GetOwnChannelBindings().Bind(kShaderChannelNormal, kVertexCompNormal);
    m_Program->AddSubProgram(variant, Mask({"SHADOWS_CUBE"}));
    EXPECT_EQ(m_Program->GetChannels(), 1u << kShaderChannelNormal);
    EXPECT_TRUE(m_Program->UsesShadowKeywords());
    m_Program->ReleaseGpuPrograms();
    EXPECT_EQ(variant->GetGpuProgram(), nullptr);
    m_Program->Release();
}

TEST(GpuProgramParameterSlots, SharedOrSeparateSets)
{
    GpuProgramParameterSlots slots;
    EXPECT_EQ(slots.GetSetCount(), 1);
    EXPECT_EQ(&slots.GetSlot(0), &slots.GetSlot(3));
    slots.Init(true);
    EXPECT_EQ(slots.GetSetCount(), 4);
    EXPECT_NE(&slots.GetSlot(0), &slots.GetSlot(3));
}
