#include "Runtime/Filters/Misc/ClothRenderer.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Tests/Runtime/Filters/Renderers/RendererFamilyScene.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace ClothTests
{
// The simulation's stand-in: its steps are the test's writes into the arrays.
class InteractiveCloth : public Zorvo::Cloth
{
    ZORVO_DECLARE_OBJECT_CLASS(InteractiveCloth, Zorvo::Cloth, 160, false)
    ZORVO_DECLARE_SERIALIZE(InteractiveCloth)
public:
    explicit InteractiveCloth(MemoryLabel label) : Zorvo::Cloth(label) {}
    ~InteractiveCloth() override = default;
    void CompleteRenderArrays() override { ++completions; }
    // What a simulation step reports: vertices written and not yet taken.
    void ReportStep() { m_KitVertexCount = static_cast<uint32_t>(m_RenderArrays.positions.size()); }

    int completions = 0;

protected:
    void Create() override {}
};

template<class TransferFunction>
void InteractiveCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ZORVO_DECLARE_CLASS_REGISTRATION(InteractiveCloth);
ZORVO_IMPLEMENT_OBJECT_CLASS(InteractiveCloth, "Tests/Runtime/Filters/Renderers/ClothRendererTests.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(InteractiveCloth)
} // namespace ClothTests

namespace
{
// Keeps what was uploaded and drawn.
class ClothVBO : public RecordingVBO
{
public:
    explicit ClothVBO(const float* world) : RecordingVBO(world) {}
    void UpdateVertexData(const VertexBufferData& data) override
    {
        uploadedMask = data.GetChannelMask();
        ++uploads;
    }
    void UpdateIndexData(const IndexBufferData& data) override { indexCount = data.count; }
    void DrawVBO(const VertexChannelBindings&, size_t, int indices, bool, int primitives, int, int vertices,
                 uint32_t lacking) override
    {
        drawn.push_back({indices, primitives, vertices, static_cast<int>(lacking)});
    }

    uint32_t uploadedMask = 0;
    int uploads = 0;
    int indexCount = 0;
    std::vector<std::array<int, 4>> drawn;
};

class ClothDevice : public RecordingGfxDevice
{
public:
    ClothDevice() { SetGfxDevice(this); }
    ~ClothDevice() override { SetGfxDevice(nullptr); }
    VBO* CreateVBO() override
    {
        auto* vbo = new ClothVBO(GetWorldMatrix());
        RegisterLiveVBO(*vbo);
        created.push_back(vbo);
        return vbo;
    }
    std::vector<ClothVBO*> created;
};

// A cloth of four vertices in two triangles, with a colour array one short and an unmatched second uv set.
class ClothRendererTest : public ::testing::Test
{
protected:
    ClothRendererTest()
    {
        Transform& transform = m_Scene.scene.AddObject("Cloth");
        m_Cloth = &AddRenderer<ClothTests::InteractiveCloth>(transform);
        m_Renderer = &AddRenderer<ClothRenderer>(transform);
        Zorvo::Cloth::RenderArrays& arrays = m_Cloth->GetRenderArrays();
        arrays.positions = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(2, 1, 4), Vector3f(0, 1, 4)};
        arrays.normals.assign(4, Vector3f(0, 0, 1));
        arrays.colors.assign(3, ColorRGBA32(10, 20, 30, 40));
        arrays.uv0.assign(4, Vector2f(0, 0));
        arrays.uv1.assign(2, Vector2f(0, 0));
        arrays.indices = {0, 1, 2, 0, 2, 3};
        m_Cloth->ReportStep();
    }
    ClothVBO& Buffer() const { return *static_cast<ClothVBO*>(m_Renderer->GetVBO()); }
    void Draw(uint32_t channels)
    {
        VertexChannelBindings bindings;
        bindings.sourceMask = channels;
        m_Renderer->Render(0, bindings);
    }

    struct ClothClass
    {
        ClothClass() { ClothTests::RegisterClass_InteractiveCloth(); }
    };

    ClothDevice m_Device;
    ClothClass m_ClothClass;  // before the scene registers the rest
    RendererFamilyScene m_Scene;
    ClothTests::InteractiveCloth* m_Cloth = nullptr;
    ClothRenderer* m_Renderer = nullptr;
};

// Channels whose arrays do not match the vertex count are left out and drawn as missing; colours are made to fit.
TEST_F(ClothRendererTest, UploadsTheChannelsThePassReadsAndReportsTheUnmatchedOnesMissing)
{
    Draw(kChannelMaskVertex | kChannelMaskColor | kChannelMaskTexCoord1);
    ASSERT_NE(m_Renderer->GetVBO(), nullptr);
    EXPECT_EQ(m_Cloth->completions, 1);
    EXPECT_EQ(m_Cloth->GetNewMeshDataReport(), 0);
    EXPECT_EQ(Buffer().uploadedMask, static_cast<uint32_t>(kChannelMaskVertex | kChannelMaskColor));
    EXPECT_EQ(m_Renderer->GetMissingChannels(), static_cast<uint32_t>(kChannelMaskTexCoord1));
    ASSERT_EQ(m_Cloth->GetRenderArrays().colors.size(), 4u);
    EXPECT_EQ(m_Cloth->GetRenderArrays().colors[3], ColorRGBA32(255, 255, 255, 255));
    ASSERT_EQ(Buffer().drawn.size(), 1u);
    EXPECT_EQ(Buffer().drawn[0], (std::array<int, 4>{6, 2, 4, kChannelMaskTexCoord1}));
}

// Without new data the buffer is drawn again as it is, unless the pass needs a channel it does not hold.
TEST_F(ClothRendererTest, UploadsAgainOnlyForNewDataOrAChannelNotYetUploaded)
{
    Draw(kChannelMaskVertex);
    Draw(kChannelMaskVertex);
    EXPECT_EQ(Buffer().uploads, 1);
    Draw(kChannelMaskVertex | kChannelMaskNormal);
    EXPECT_EQ(Buffer().uploads, 2);
    m_Cloth->ReportStep();
    Draw(kChannelMaskVertex);
    EXPECT_EQ(Buffer().uploads, 3);
    EXPECT_EQ(m_Cloth->completions, 2);
}

// The vertices are in world space: identity placement, and bounds around them.
TEST_F(ClothRendererTest, TheBoundsAreThoseOfTheClothsWorldSpaceVertices)
{
    m_Renderer->RefreshWorldTransform();
    EXPECT_TRUE(m_Renderer->GetTransformInfo().worldMatrix.IsIdentity());
    const AABB& bounds = m_Renderer->GetTransformInfo().worldAABB;
    EXPECT_FLOAT_EQ(bounds.GetMax().x, 2.0f);
    EXPECT_FLOAT_EQ(bounds.GetMax().z, 4.0f);
    EXPECT_FLOAT_EQ(bounds.GetCenter().y, 0.5f);
}

// Only a suspension this renderer made is lifted by it, and switching the setting off keeps it until seen again.
TEST_F(ClothRendererTest, SuspendsTheClothWhileUnseenAndResumesOnlyWhatItSuspended)
{
    m_Renderer->BecameVisible();
    EXPECT_FALSE(m_Cloth->IsSuspended());
    m_Renderer->BecameInvisible();
    EXPECT_TRUE(m_Cloth->IsSuspended());
    m_Renderer->SetPauseWhenNotVisible(false);
    EXPECT_TRUE(m_Cloth->IsSuspended());
    m_Renderer->BecameVisible();
    EXPECT_FALSE(m_Cloth->IsSuspended());
    m_Renderer->BecameInvisible();
    EXPECT_FALSE(m_Cloth->IsSuspended());
}

TEST_F(ClothRendererTest, AClothWithNoVerticesAndNoNewDataDrawsNothing)
{
    m_Cloth->GetRenderArrays().positions.clear();
    m_Cloth->ClearNewMeshData();
    Draw(kChannelMaskVertex);
    EXPECT_TRUE(Buffer().drawn.empty());
}
} // namespace
