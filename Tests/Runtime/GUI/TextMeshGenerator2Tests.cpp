// GUI text meshes: layout of tabs, wraps and alignment into cursor positions,
// cursor hit-testing, and the generator cache that keeps unchanged texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Runtime/Filters/Misc/FontTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
std::vector<uint16_t> Units(const char* text) { return std::vector<uint16_t>(text, text + std::char_traits<char>::length(text)); }

// The fixture's rectangle font: 'a' advances 1, 'b' 2, space 0.5; lines are 2 apart.
class TextMeshGenerator2Test : public FontTest
{
protected:
    void SetUp() override
    {
        RegisterClass_Mesh();
        RegisterClass_TimeManager();
        FontTest::SetUp();
        m_Time = static_cast<TimeManager*>(
            CreateObjectFromClassID(TimeManager::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Time->Reset();
        m_Time->SetCaptureFrameRate(60);
        SetManagerInContext(ManagerContext::kTimeManager, m_Time);
        m_Font = &MakeRectangleFont();
    }
    void TearDown() override
    {
        TextMeshGenerator2::DeleteAllGenerators();
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
        Object::Delete(m_Time);
        FontTest::TearDown();
    }

    TextMeshGenerator2& Layout(const char* text, int alignment = 0, float wrapWidth = 0.0f)
    {
        m_Texts.push_back(Units(text));
        const std::vector<uint16_t>& units = m_Texts.back();
        return TextMeshGenerator2::Get(UTF16String(units.data(), static_cast<int>(units.size())), m_Font, alignment,
                                       wrapWidth, 16.0f, 0, 0);
    }
    void NextFrame()
    {
        m_Time->Update();
        TextMeshGenerator2::FreeUnusedGenerators();
    }

    TimeManager* m_Time = nullptr;
    Font* m_Font = nullptr;
    std::vector<std::vector<uint16_t>> m_Texts;
};

const Rectf kOrigin(0.0f, 0.0f, 0.0f, 0.0f);

TEST_F(TextMeshGenerator2Test, AnEmptyTextIsOneLineHighWithOneCursorPosition)
{
    TextMeshGenerator2& generator = Layout("");
    EXPECT_EQ(generator.GetExtents(), Rectf(0.0f, 0.0f, 0.0f, 2.0f));
    EXPECT_EQ(generator.GetCursorPosition(kOrigin, 0), Vector2f(0.0f, 0.0f));
    EXPECT_EQ(generator.GetCursorPosition(kOrigin, 3), Vector2f(0.0f, 0.0f));
    EXPECT_EQ(generator.GetMesh().GetVertexCount(), 4);
    EXPECT_EQ(generator.GetMesh().GetIndexCount(), 0);
}

TEST_F(TextMeshGenerator2Test, OnlyDrawnGlyphsGetTrianglesButEveryCharacterOwnsFourVertices)
{
    TextMeshGenerator2& generator = Layout("a b\tb");
    EXPECT_EQ(generator.GetMesh().GetVertexCount(), 4 * 6);
    EXPECT_EQ(generator.GetMesh().GetIndexCount(), 6 * 3);
}

struct CursorCase
{
    const char* text;
    int alignment;
    float wrapWidth;
    int index;
    Vector2f expected;
};

class TextMeshGenerator2CursorTest : public TextMeshGenerator2Test, public ::testing::WithParamInterface<CursorCase>
{
};

TEST_P(TextMeshGenerator2CursorTest, CharactersLandWhereTabsWrapsAndAlignmentPutThem)
{
    const CursorCase& c = GetParam();
    EXPECT_EQ(Layout(c.text, c.alignment, c.wrapWidth).GetCursorPosition(kOrigin, c.index), c.expected)
        << c.text << " index " << c.index;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TextMeshGenerator2CursorTest,
    ::testing::Values(
        // A tab moves to the next multiple of the tab size.
        CursorCase{"a\tb", 0, 0.0f, 2, {16.0f, 0.0f}},
        // A word wider than the wrap width breaks before the character that would cross it.
        CursorCase{"aaaa", 0, 2.5f, 2, {0.0f, 2.0f}}, CursorCase{"aaaa", 0, 2.5f, 3, {1.0f, 2.0f}},
        CursorCase{"aaaa", 0, 2.5f, 1, {1.0f, 0.0f}},
        // A wrapped word moves whole to the next line, after the space.
        CursorCase{"ab ab", 0, 4.0f, 3, {0.0f, 2.0f}}, CursorCase{"ab ab", 0, 4.0f, 4, {1.0f, 2.0f}},
        // A tab that would cross the wrap width starts the next line at the tab size.
        CursorCase{"a\ta\tb", 0, 20.0f, 4, {16.0f, 2.0f}},
        // Right-aligned lines end at 0; centred ones straddle it.
        CursorCase{"ab\na", 2, 0.0f, 0, {-3.0f, 0.0f}}, CursorCase{"ab\na", 2, 0.0f, 2, {0.0f, 0.0f}},
        CursorCase{"ab\na", 2, 0.0f, 4, {0.0f, 2.0f}}, CursorCase{"ab\na", 2, 0.0f, 3, {-1.0f, 2.0f}},
        CursorCase{"abb", 1, 0.0f, 0, {-2.0f, 0.0f}}, CursorCase{"abb", 1, 0.0f, 3, {3.0f, 0.0f}},
        // Indices past the end are clamped.
        CursorCase{"ab", 0, 0.0f, 9, {3.0f, 0.0f}}, CursorCase{"ab", 0, 0.0f, -4, {0.0f, 0.0f}}));

TEST_F(TextMeshGenerator2Test, RightAlignedExtentsStartAtMinusTheWidestLine)
{
    EXPECT_EQ(Layout("ab\na", 2).GetExtents(), Rectf(-3.0f, 0.0f, 3.0f, 4.0f));
    EXPECT_EQ(Layout("abb", 1).GetExtents(), Rectf(-3.0f, 0.0f, 5.0f, 2.0f));
}

TEST_F(TextMeshGenerator2Test, TheRenderOffsetPlacesTheTextInTheRectByAlignment)
{
    const Rectf rect(10.0f, 20.0f, 40.0f, 30.0f);
    // Two lines, 4 high.
    EXPECT_EQ(Layout("a\na", 0).GetRenderOffset(rect), Vector2f(10.0f, 20.0f));
    EXPECT_EQ(Layout("a\na", 4).GetRenderOffset(rect), Vector2f(30.0f, 33.0f));
    EXPECT_EQ(Layout("a\na", 8).GetRenderOffset(rect), Vector2f(50.0f, 46.0f));
    EXPECT_EQ(Layout("a\na", 7).GetCursorPosition(rect, 0), Vector2f(30.0f, 46.0f) + Vector2f(0.0f, 0.0f));
}

TEST_F(TextMeshGenerator2Test, TheCursorIndexAtAPointIsTheNearestCharacterBoundaryOnThatLine)
{
    // "ab\nbb": boundaries at x 0, 1, 3 on line 0 and 0, 2, 4 on line 1.
    TextMeshGenerator2& generator = Layout("ab\nbb");
    const Rectf rect(10.0f, 20.0f, 100.0f, 100.0f);
    const struct
    {
        Vector2f point;
        int index;
    } cases[] = {{{10.4f, 21.0f}, 0}, {{10.6f, 21.0f}, 1}, {{12.1f, 21.0f}, 2}, {{50.0f, 21.0f}, 2},
                 {{10.9f, 23.0f}, 3}, {{11.1f, 23.0f}, 4}, {{13.5f, 23.0f}, 5}, {{5.0f, 21.0f}, 0},
                 {{11.1f, 10.0f}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(generator.GetCursorIndexAtPosition(rect, c.point), c.index) << c.point.x << ", " << c.point.y;
}

TEST_F(TextMeshGenerator2Test, AnUnchangedTextIsFoundInTheCacheAndMakesNoNewMesh)
{
    TextMeshGenerator2& first = Layout("ab", 4);
    const Mesh* mesh = &first.GetMesh();
    EXPECT_EQ(&Layout("ab", 4), &first);
    EXPECT_EQ(&Layout("ab", 4).GetMesh(), mesh);
    EXPECT_EQ(TextMeshGenerator2::GetGeneratorCount(), 1u);
    // Any alignment matches the lookup value 9.
    EXPECT_EQ(&Layout("ab", 9), &first);
    EXPECT_NE(&Layout("ab", 3), &first);
    EXPECT_NE(&Layout("ab", 4, 10.0f), &first);
    EXPECT_NE(&Layout("ba", 4), &first);
    EXPECT_EQ(TextMeshGenerator2::GetGeneratorCount(), 4u);
    // A new request alone with a value 9 is stored as upper left.
    EXPECT_EQ(Layout("bb", 9).GetAlignment(), 0);
}

TEST_F(TextMeshGenerator2Test, AnyAlignmentFindsTheOldestGeneratorOfTheTextAndZeroWrapsMatchEitherSign)
{
    // Enough other texts that the cache holds many generators besides these.
    for (int i = 0; i < 200; ++i)
        Layout(("a" + std::to_string(i)).c_str());
    TextMeshGenerator2* centred = &Layout("ab", 4);
    Layout("ab", 3);
    Layout("ab", 0);
    EXPECT_EQ(&Layout("ab", 9), centred);
    EXPECT_EQ(&Layout("ab", 4, -0.0f), centred);
    EXPECT_EQ(&Layout("a17", 0), &Layout("a17", 9));
    EXPECT_EQ(TextMeshGenerator2::GetGeneratorCount(), 203u);
    // Once the oldest is gone, the next made is found.
    for (int frame = 1; frame <= 6; ++frame)
    {
        NextFrame();
        Layout("ab", 3);
        Layout("ab", 0);
    }
    EXPECT_EQ(TextMeshGenerator2::GetGeneratorCount(), 2u);
    EXPECT_EQ(Layout("ab", 9).GetAlignment(), 3);
}

TEST_F(TextMeshGenerator2Test, AGeneratorUsedEveryFrameStaysAndOneLeftForSixFramesIsDeleted)
{
    TextMeshGenerator2* kept = &Layout("ab");
    Layout("ba");
    for (int frame = 1; frame <= 5; ++frame)
    {
        NextFrame();
        EXPECT_EQ(&Layout("ab"), kept);
        EXPECT_EQ(TextMeshGenerator2::GetGeneratorCount(), 2u) << frame;
    }
    NextFrame();
    EXPECT_EQ(TextMeshGenerator2::GetGeneratorCount(), 1u);
    EXPECT_EQ(&Layout("ab"), kept);
    TextMeshGenerator2::DeleteAllGenerators();
    EXPECT_EQ(TextMeshGenerator2::GetGeneratorCount(), 0u);
}

TEST_F(TextMeshGenerator2Test, SizeOverridesOfAFontThatIsNotDynamicWarnOncePerNewGenerator)
{
    LogRecorder log;
    const std::vector<uint16_t> units = Units("ab");
    const UTF16String text(units.data(), static_cast<int>(units.size()));
    TextMeshGenerator2& generator = TextMeshGenerator2::Get(text, m_Font, 0, 0.0f, 16.0f, 20, 1);
    EXPECT_EQ(&TextMeshGenerator2::Get(text, m_Font, 0, 0.0f, 16.0f, 20, 1), &generator);
    EXPECT_EQ(&TextMeshGenerator2::Get(text, m_Font, 0, 0.0f, 16.0f, 0, 0), &generator);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Font size and style overrides are only supported for dynamic fonts."});
}

TEST(UTF16StringTest, ACopyOwnsItsUnitsAndCompareByContent)
{
    std::vector<uint16_t> units = Units("abc");
    const UTF16String view(units.data(), 3);
    const UTF16String copy(view);
    EXPECT_FALSE(view.owns);
    EXPECT_TRUE(copy.owns);
    EXPECT_NE(copy.text, view.text);
    units[1] = 'x';
    EXPECT_FALSE(copy == view);
    EXPECT_TRUE(copy == UTF16String(Units("abc").data(), 3));
    EXPECT_FALSE(copy == UTF16String(units.data(), 2));
    const UTF16String empty(units.data(), 0);
    EXPECT_EQ(empty.text, nullptr);
    EXPECT_FALSE(UTF16String(empty).owns);
}
} // namespace
