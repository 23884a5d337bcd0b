// The sizes a style gives its content, and character positions inside it.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GUI/GUIStyleDrawing.h"
#include "Runtime/GUI/GUIStyleMeasure.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Runtime/Filters/Misc/FontTestFixture.h"

namespace
{
// The fixture's rectangle font ('a' advances 1, 'b' 2) with lines 14.3 apart: laid-out lines are 14 high.
class GUIStyleMeasureTest : public FontTest
{
protected:
    void SetUp() override
    {
        RegisterClass_Mesh();
        RegisterClass_Texture2D();
        FontTest::SetUp();
        Font& font = MakeRectangleFont();
        font.SetLineSpacingValue(14.3f);
        m_Style.font = font.GetInstanceID();
        m_Style.padding = {4, 4, 2, 2};
        m_Style.imagePlacement = kImageLeft;
    }
    void TearDown() override
    {
        TextMeshGenerator2::DeleteAllGenerators();
        FontTest::TearDown();
    }
    UTF16String Text(const char* text)
    {
        m_Texts.emplace_back(text, text + std::char_traits<char>::length(text));
        return UTF16String(m_Texts.back().data(), static_cast<int>(m_Texts.back().size()));
    }
    Texture2D& Image(int width, int height)
    {
        auto* texture =
            static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Objects.push_back(texture);
        texture->Reset();
        texture->CreateImageStorage(width, height, kTexFormatRGBA32, 0, 1);
        return *texture;
    }

    GUIStyle m_Style;
    std::vector<std::vector<uint16_t>> m_Texts;
};

TEST_F(GUIStyleMeasureTest, AnEmptyLabelKeepsOneUnroundedLineOfHeight)
{
    const Vector2f size = GUIStyleMeasure::CalcSize(m_Style, Text(""), nullptr);
    EXPECT_FLOAT_EQ(size.x, 8.0f);
    EXPECT_FLOAT_EQ(size.y, 18.3f);
}

TEST_F(GUIStyleMeasureTest, TextSizesAddThePaddingAndAFixedWidthReplacesOnlyTheWidth)
{
    EXPECT_EQ(GUIStyleMeasure::CalcSize(m_Style, Text("ab"), nullptr), Vector2f(11.0f, 18.0f));
    EXPECT_EQ(GUIStyleMeasure::CalcSize(m_Style, Text("ab"), &Image(10, 30)), Vector2f(21.0f, 34.0f));
    m_Style.fixedWidth = 50.0f;
    EXPECT_EQ(GUIStyleMeasure::CalcSize(m_Style, Text("ab"), nullptr), Vector2f(50.0f, 18.0f));
    m_Style.fixedHeight = 7.0f;
    EXPECT_EQ(GUIStyleMeasure::CalcSize(m_Style, Text("ab"), nullptr), Vector2f(50.0f, 7.0f));
}

// Skins and scripts may set any edges: the padding sums are those of the
// numbers, never wrapped into the opposite sign.
TEST_F(GUIStyleMeasureTest, ExtremePaddingsAddUpWithoutWrapping)
{
    constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
    const RectEdges paddings[] = {{kMost, kMost, kMost, kMost}, {kLeast, kLeast, kLeast, kLeast}, {-1000, kMost, kMost, 1}};
    const Rectf rect(0.0f, 0.0f, 100.0f, 50.0f);
    for (const RectEdges& padding : paddings)
    {
        m_Style.padding = padding;
        const double horizontal = static_cast<double>(padding.left) + padding.right;
        const double vertical = static_cast<double>(padding.top) + padding.bottom;
        const Vector2f size = GUIStyleMeasure::CalcSize(m_Style, Text("ab"), nullptr);
        EXPECT_FLOAT_EQ(size.x, static_cast<float>(3.0 + horizontal)) << padding.left;
        EXPECT_FLOAT_EQ(size.y, static_cast<float>(14.0 + vertical)) << padding.left;
        EXPECT_FLOAT_EQ(GUIStyleMeasure::CalcHeight(m_Style, Text("ab"), nullptr, 100.0f), static_cast<float>(14.0 + vertical))
            << padding.left;
        const Rectf inner = RemovePadding(m_Style, rect);
        EXPECT_FLOAT_EQ(inner.width, static_cast<float>(100.0 - horizontal)) << padding.left;
        EXPECT_FLOAT_EQ(inner.height, static_cast<float>(50.0 - vertical)) << padding.left;
    }
}

TEST_F(GUIStyleMeasureTest, WordWrapLetsTheMinimumWidthShrinkTo32)
{
    const std::string wide(60, 'b');
    float minWidth = 0.0f, maxWidth = 0.0f;
    GUIStyleMeasure::CalcMinMaxWidth(m_Style, Text(wide.c_str()), nullptr, minWidth, maxWidth);
    EXPECT_EQ(minWidth, 128.0f);
    EXPECT_EQ(maxWidth, 128.0f);
    m_Style.wordWrap = true;
    GUIStyleMeasure::CalcMinMaxWidth(m_Style, Text(wide.c_str()), nullptr, minWidth, maxWidth);
    EXPECT_EQ(minWidth, 40.0f);
    EXPECT_EQ(maxWidth, 128.0f);
    GUIStyleMeasure::CalcMinMaxWidth(m_Style, Text(wide.c_str()), &Image(10, 30), minWidth, maxWidth);
    EXPECT_EQ(minWidth, 50.0f);
    EXPECT_EQ(maxWidth, 138.0f);
}

TEST_F(GUIStyleMeasureTest, TheHeightForAWidthStacksAnImageAboveUnscaled)
{
    m_Style.imagePlacement = kImageAbove;
    m_Style.wordWrap = true;
    // "ab ab" wraps into two lines in 4 pixels.
    EXPECT_EQ(GUIStyleMeasure::CalcHeight(m_Style, Text("ab ab"), &Image(100, 300), 12.0f), 28.0f + 300.0f + 4.0f);
    EXPECT_EQ(GUIStyleMeasure::CalcHeight(m_Style, Text("ab ab"), nullptr, 100.0f), 14.0f + 4.0f);
    m_Style.fixedHeight = 9.0f;
    EXPECT_EQ(GUIStyleMeasure::CalcHeight(m_Style, Text("ab ab"), nullptr, 12.0f), 9.0f);
}

TEST_F(GUIStyleMeasureTest, CursorPositionsAreInThePaddedRectMovedByTheContentAndClipOffsets)
{
    m_Style.contentOffset = Vector2f(1.0f, 1.0f);
    m_Style.clipOffset = Vector2f(0.0f, 2.0f);
    const Rectf rect(10.0f, 20.0f, 100.0f, 50.0f);
    EXPECT_EQ(GUIStyleMeasure::GetCursorPixelPosition(m_Style, rect, Text("ab"), nullptr, 1), Vector2f(16.0f, 25.0f));
    EXPECT_EQ(GUIStyleMeasure::GetCursorPixelPosition(m_Style, rect, Text("ab"), nullptr, 7), Vector2f(18.0f, 25.0f));
    EXPECT_EQ(GUIStyleMeasure::GetCursorStringIndex(m_Style, rect, Text("ab"), nullptr, Vector2f(16.4f, 26.0f)), 1);
    EXPECT_EQ(GUIStyleMeasure::GetCursorStringIndex(m_Style, rect, Text("ab"), nullptr, Vector2f(17.1f, 26.0f)), 2);
    EXPECT_EQ(GUIStyleMeasure::GetLineHeight(m_Style), 14.3f);
}
} // namespace
