// The text mesh: its hidden mesh built through the text layout, rebuilt only
// on change, and handed to the game object's mesh renderer.

#include <gtest/gtest.h>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"
#include "Tests/Runtime/Camera/OverlayScene.h"
#include "Tests/Support/MemberValueWalk.h"

namespace
{
class TextMeshTest : public ::testing::Test
{
protected:
    TextMesh& AddTextMesh(const char* text)
    {
        TextMesh& textMesh = m_Overlay.Add<TextMesh>("Label", Vector3f::zero);
        textMesh.SetFont(PPtr<Font>(&m_Overlay.GetFont()));
        textMesh.SetText(text);
        return textMesh;
    }

    std::vector<Vector3f> Positions(Mesh& mesh)
    {
        std::vector<Vector3f> positions;
        StrideIterator<Vector3f> it = mesh.GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelVertex);
        for (int i = 0; i < mesh.GetVertexCount(); ++i, ++it)
            positions.push_back(*it);
        return positions;
    }

    InstalledProgramDevice m_Device;
    OverlayScene m_Overlay{64};
};

TEST_F(TextMeshTest, TheMeshHoldsTheLayoutsQuadsAtATenthOfAFontUnitPerCharacterSize)
{
    TextMesh& textMesh = AddTextMesh("ab");
    textMesh.SetCharacterSize(2.0f);
    Mesh& mesh = textMesh.GetMesh();
    ASSERT_EQ(mesh.GetVertexCount(), 8);
    EXPECT_EQ(mesh.GetAvailableChannels(), 9u);
    EXPECT_EQ(mesh.GetSubMeshCount(), 1);
    EXPECT_EQ(mesh.GetIndexCount(), 12);
    EXPECT_TRUE(mesh.TestHideFlag(1));

    // The same layout written by the generator itself.
    TextMeshGenerator generator;
    generator.SetFont(&m_Overlay.GetFont());
    generator.SetText("ab");
    generator.characterSize = 0.2f;
    generator.lineSpacing = 1.0f;
    TextVertex expected[8];
    uint16_t indices[12];
    const TextMeshGenerator::Output output = generator.Generate(expected, indices);
    const std::vector<Vector3f> positions = Positions(mesh);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(positions[i], expected[i].position) << i;
    // 'b' starts after the unit advance of 'a', scaled to 0.2.
    EXPECT_NEAR(positions[4].x, 0.2f, 1e-6f);
    EXPECT_NEAR(positions[5].x, 0.6f, 1e-6f);
    EXPECT_EQ(mesh.GetBounds().GetCenter(), output.bounds.GetCenter());
    EXPECT_EQ(mesh.GetBounds().GetExtent(), output.bounds.GetExtent());
}

// A text mesh's numbers, stored or set by a script, refused by the same row; an anchor or font size outside what
// they can be is refused by the setter.
TEST_F(TextMeshTest, ATextMeshRefusesWhatItCannotMeanEitherWay)
{
    LogRecorder log;
    using T = TextMesh;
    WalkMembers<T>(log, SettingWalk<T>("TextMesh", [this]() -> T& { return AddTextMesh("ab"); }),
                   {{"m_CharacterSize", "characterSize", [](T& t, float v) { t.SetCharacterSize(v); },
                     [](const T& t) { return t.GetCharacterSize(); }, 1e30f},
                    {"m_LineSpacing", "lineSpacing", [](T& t, float v) { t.SetLineSpacing(v); },
                     [](const T& t) { return t.GetLineSpacing(); }},
                    {"m_OffsetZ", "offsetZ", [](T& t, float v) { t.SetOffsetZ(v); },
                     [](const T& t) { return t.GetOffsetZ(); }},
                    {"m_TabSize", "tabSize", [](T& t, float v) { t.SetTabSize(v); }, [](const T& t) { return t.GetTabSize(); },
                     -1.0f}});
    TextMesh& textMesh = AddTextMesh("a");
    textMesh.SetAnchor(77);
    textMesh.SetFontSize(-5);
    EXPECT_EQ(textMesh.GetAnchor(), 0);
    EXPECT_EQ(textMesh.GetFontSize(), 0);
    EXPECT_EQ(log.Count("TextMesh.anchor must be one of 0 to 8, not 77; it keeps its value."), 1u);
    EXPECT_EQ(log.Count("TextMesh.fontSize must be one of 0 to 65536, not -5; it keeps its value."), 1u);
}

TEST_F(TextMeshTest, OnlyAChangedValueRebuildsTheMesh)
{
    TextMesh& textMesh = AddTextMesh("a");
    Mesh& mesh = textMesh.GetMesh();
    ASSERT_EQ(mesh.GetVertexCount(), 4);
    // A mesh changed behind the text mesh's back shows whether a setter rebuilt it.
    mesh.Clear(false);
    textMesh.SetText("a");
    textMesh.SetCharacterSize(1.0f);
    textMesh.SetAnchor(0);
    EXPECT_EQ(mesh.GetVertexCount(), 0);
    textMesh.SetAnchor(4);
    EXPECT_EQ(mesh.GetVertexCount(), 4);
    textMesh.SetAlignment(65537);
    EXPECT_EQ(textMesh.GetAlignment(), 1) << "alignment is kept in 16 bits";
}

TEST_F(TextMeshTest, AnEmptyTextGivesAnEmptyMeshOfOneSubmesh)
{
    TextMesh& textMesh = AddTextMesh("");
    textMesh.SetOffsetZ(1.0f);
    EXPECT_EQ(textMesh.GetMesh().GetVertexCount(), 0);
    EXPECT_EQ(textMesh.GetMesh().GetSubMeshCount(), 1);
    EXPECT_EQ(textMesh.GetMesh().GetIndexCount(), 0);
}

TEST_F(TextMeshTest, AMeshRendererAddedLaterGetsTheMeshWithoutARebuild)
{
    TextMesh& textMesh = AddTextMesh("ab");
    auto* renderer =
        static_cast<MeshRenderer*>(CreateObjectFromClassID(MeshRenderer::kClassID, 0, kMemBaseObject, CreateLocked));
    renderer->Reset();
    textMesh.GetGameObject().AddComponentInternal(renderer);
    EXPECT_EQ(static_cast<Mesh*>(renderer->GetSharedMesh()), &textMesh.GetMesh());
}

TEST_F(TextMeshTest, TextBeyondSixteenBitIndicesIsCut)
{
    TextMesh& textMesh = AddTextMesh(std::string(TextMeshGenerator::kMaxTextUnits + 10, 'a').c_str());
    EXPECT_EQ(textMesh.GetMesh().GetVertexCount(), static_cast<int>(4 * TextMeshGenerator::kMaxTextUnits));
    EXPECT_EQ(textMesh.GetMesh().GetIndexCount(), static_cast<int>(6 * TextMeshGenerator::kMaxTextUnits));
}
} // namespace
