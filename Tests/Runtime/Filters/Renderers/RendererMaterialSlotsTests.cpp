#include "Runtime/Filters/Renderer.h"

#include <gtest/gtest.h>

#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Tests/Runtime/Filters/Renderers/RendererFamilyScene.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
// The level's red cube starts with one slot holding its red material.
class RendererMaterialSlotsTest : public ::testing::Test
{
protected:
    Renderer& Cube() const { return m_Scene.scene.GetRedCube(); }
    Zorvo::Material* Red() const { return m_Scene.scene.GetRedCube().GetSharedMaterial(0); }
    Zorvo::Material* Green() const { return m_Scene.scene.GetGreenCube().GetSharedMaterial(0); }

    ScopedRecordingDevice m_Device;
    RendererFamilyScene m_Scene;
};

TEST_F(RendererMaterialSlotsTest, SharedReadsPastEitherEndAreNull)
{
    ASSERT_NE(Red(), nullptr);
    EXPECT_EQ(Cube().GetSharedMaterial(-1), nullptr);
    EXPECT_EQ(Cube().GetSharedMaterial(1), nullptr);
    EXPECT_EQ(Cube().GetMaterialCount(), 1) << "reading never grows the list";
}

TEST_F(RendererMaterialSlotsTest, SettingPastTheEndGrowsTheListAndNeverShrinksIt)
{
    Zorvo::Material* red = Red();
    Cube().GrowAndSetMaterial(PPtr<Zorvo::Material>(Green()), 2);
    ASSERT_EQ(Cube().GetMaterialCount(), 3);
    EXPECT_EQ(Cube().GetSharedMaterial(0), red);
    EXPECT_EQ(Cube().GetSharedMaterial(1), nullptr) << "the slots in between stay empty";
    EXPECT_EQ(Cube().GetSharedMaterial(2), Green());

    Cube().GrowAndSetMaterial(PPtr<Zorvo::Material>(Green()), 0);
    EXPECT_EQ(Cube().GetMaterialCount(), 3);
    EXPECT_EQ(Cube().GetSharedMaterial(0), Green());
}

TEST_F(RendererMaterialSlotsTest, SubsetPastTheEndGrowsTheListFirst)
{
    Cube().GrowAndSetSubsetIndex(3, 1);
    ASSERT_EQ(Cube().GetMaterialCount(), 4);
    EXPECT_EQ(Cube().GetSubsetIndex(3), 1);
    EXPECT_EQ(Cube().GetSubsetIndex(0), 0) << "the other slots keep their own sub-meshes";

    Cube().SetSubsetIndex(5, 1);
    EXPECT_EQ(Cube().GetMaterialCount(), 4) << "the plain setter ignores slots past the end";
}

// The hidden identity transform is made once and goes at clean-up, when it
// is forgotten: the next one made is a new object.
TEST_F(RendererMaterialSlotsTest, TheHiddenIdentityTransformIsMadeOnceAndDestroyedAtCleanUp)
{
    const auto hiddenTransforms = [] {
        std::vector<int> ids;
        Object::FindAllDerivedObjects(Transform::kClassID, &ids, false);
        std::vector<int> hidden;
        for (int id : ids)
            if (Object::IDToPointer(id)->GetHideFlags() == HideAndDontSave)
                hidden.push_back(id);
        return hidden;
    };
    Renderer::CreateHiddenIdentityTransform();
    Renderer::CreateHiddenIdentityTransform();
    const std::vector<int> first = hiddenTransforms();
    ASSERT_EQ(first.size(), 1u);
    Renderer::DestroyHiddenIdentityTransform();
    EXPECT_TRUE(hiddenTransforms().empty());
    Renderer::DestroyHiddenIdentityTransform();
    Renderer::CreateHiddenIdentityTransform();
    const std::vector<int> second = hiddenTransforms();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0], first[0]);
    Renderer::DestroyHiddenIdentityTransform();
}
} // namespace
