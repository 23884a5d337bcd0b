#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Tests/Runtime/Filters/Misc/FontTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
struct Laid
{
    std::vector<TextVertex> vertices;
    std::vector<uint16_t> indices;
    TextMeshGenerator::Output output;

    Vector3f Corner(int quad, int corner) const { return vertices[static_cast<size_t>(quad * 4 + corner)].position; }
};

class TextMeshGeneratorTest : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        generator.SetFont(&MakeRectangleFont());
        generator.lineSpacing = 1.0f;
    }

    Laid Lay(const std::string& text)
    {
        generator.SetText(text);
        const size_t units = generator.GetText().size();
        Laid laid{std::vector<TextVertex>(units * 4), std::vector<uint16_t>(units * 6), {}};
        generator.GetBounds();
        laid.output = generator.Generate(laid.vertices.data(), laid.indices.data());
        return laid;
    }

    TextMeshGenerator generator;
};

TEST_F(TextMeshGeneratorTest, EmptyTextGivesNothingAtTheOrigin)
{
    generator.offsetZ = 3.0f;
    const Laid laid = Lay("");
    EXPECT_EQ(laid.output.vertexCount, 0);
    EXPECT_EQ(laid.output.indexCount, 0);
    EXPECT_EQ(laid.output.bounds.GetCenter(), Vector3f(0, 0, 3));
    EXPECT_EQ(laid.output.bounds.GetExtent(), Vector3f(0, 0, 0));
}

TEST_F(TextMeshGeneratorTest, GlyphQuadsAndTheirTrianglesFollowThePen)
{
    generator.offsetZ = -1.0f;
    const Laid laid = Lay("ab");
    ASSERT_EQ(laid.output.vertexCount, 8);
    ASSERT_EQ(laid.output.indexCount, 12);
    const std::vector<Vector3f> expected = {{0, 0, -1}, {1, 0, -1}, {1, 1, -1}, {0, 1, -1},
                                            {1, 0, -1}, {3, 0, -1}, {3, 1, -1}, {1, 1, -1}};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(laid.vertices[i].position, expected[i]) << i;
    EXPECT_EQ(laid.indices, (std::vector<uint16_t>{1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4}));
    // 'a' as stored; 'b' stored flipped maps its rectangle turned.
    const std::vector<Vector2f> uvs = {{0, 0.5f}, {0.25f, 0.5f}, {0.25f, 0}, {0, 0},
                                       {0.75f, 0.5f}, {0.75f, 0.75f}, {0.25f, 0.75f}, {0.25f, 0.5f}};
    for (size_t i = 0; i < uvs.size(); ++i)
        EXPECT_EQ(laid.vertices[i].uv, uvs[i]) << i;
    EXPECT_EQ(laid.output.bounds.GetCenter(), Vector3f(1.5f, -1.0f, -1.0f));
    EXPECT_EQ(laid.output.bounds.GetExtent(), Vector3f(1.5f, 1.0f, 0.0f));
}

TEST_F(TextMeshGeneratorTest, FinalNewlineMovesThePenButCountsNoLine)
{
    const Laid laid = Lay("ab\n");
    EXPECT_EQ(laid.output.vertexCount, 12);
    EXPECT_EQ(laid.output.indexCount, 12);
    EXPECT_EQ(laid.output.bounds.GetExtent().y, 1.0f) << "one line of height 2";
    EXPECT_EQ(laid.Corner(2, 0), Vector3f(0, -2, 0));
    EXPECT_EQ(Lay("\n").output.bounds.GetExtent().y, 1.0f) << "a lone newline counts one line";
}

// Text "ab", newline, "b": widths 3 and 2, two lines of height 2.
TEST_F(TextMeshGeneratorTest, AnchorPlacesTheBlockAndAlignmentEachLine)
{
    struct Case
    {
        int anchor;
        int alignment;
        Vector3f centre;   // of the bounds
        float secondLineX; // left edge of the second line's "b"
        float firstLineY;  // baseline of the first line
    };
    const Case cases[] = {
        {0, 0, {1.5f, -2, 0}, 0.0f, 0},   {0, 1, {1.5f, -2, 0}, 0.5f, 0},   {0, 2, {1.5f, -2, 0}, 1.0f, 0},
        {1, 0, {0, -2, 0}, -1.5f, 0},     {2, 2, {-1.5f, -2, 0}, -2.0f, 0}, {3, 0, {1.5f, 0, 0}, 0.0f, 2},
        {4, 1, {0, 0, 0}, -1.0f, 2},      {5, 2, {-1.5f, 0, 0}, -2.0f, 2},  {6, 0, {1.5f, 2, 0}, 0.0f, 4},
        {7, 2, {0, 2, 0}, -0.5f, 4},      {8, 1, {-1.5f, 2, 0}, -2.5f, 4},
        {9, 0, {1.5f, -2, 0}, 0.0f, 0}, // outside 0..8: as the upper left anchor
    };
    for (const Case& c : cases)
    {
        generator.anchor = static_cast<int16_t>(c.anchor);
        generator.alignment = static_cast<int16_t>(c.alignment);
        const Laid laid = Lay("ab\nb");
        EXPECT_EQ(laid.output.bounds.GetCenter(), c.centre) << c.anchor << "/" << c.alignment;
        EXPECT_EQ(laid.output.bounds.GetExtent(), Vector3f(1.5f, 2, 0));
        EXPECT_FLOAT_EQ(laid.Corner(3, 0).x, c.secondLineX) << c.anchor << "/" << c.alignment;
        EXPECT_FLOAT_EQ(laid.Corner(3, 0).y, c.firstLineY - 2) << c.anchor << "/" << c.alignment;
        EXPECT_FLOAT_EQ(laid.Corner(0, 0).y, c.firstLineY) << c.anchor << "/" << c.alignment;
    }
}

TEST_F(TextMeshGeneratorTest, TrailingSpacesAndTabsDoNotWidenALine)
{
    generator.tabWidth = 4.0f;
    generator.SetText("a  \t\nab");
    const TextMeshGenerator::LineMeasure first = generator.MeasureLine(0);
    EXPECT_FLOAT_EQ(first.width, 1.0f);
    EXPECT_EQ(first.next, 5u);
    EXPECT_FLOAT_EQ(generator.MeasureLine(5).width, 3.0f);
    generator.alignment = TextMeshGenerator::kRight;
    const Laid laid = Lay("a  \nab");
    EXPECT_FLOAT_EQ(laid.Corner(0, 0).x, 2.0f) << "the line ends at the block's right edge";
    EXPECT_FLOAT_EQ(laid.Corner(1, 0).x, 3.0f) << "spaces follow at the pen";
}

TEST_F(TextMeshGeneratorTest, TabStopsCountFromTheAnchorOffset)
{
    generator.tabWidth = 2.0f;
    struct Stop
    {
        float x, next;
    };
    for (const Stop& stop : {Stop{2, 4}, Stop{1.5f, 2}, Stop{-1, 0}, Stop{0, 2}, Stop{-2.5f, -2}})
        EXPECT_FLOAT_EQ(generator.NextTabStop(stop.x), stop.next) << stop.x;

    EXPECT_FLOAT_EQ(Lay("a\ta").Corner(2, 0).x, 2.0f);
    generator.anchor = 2;
    const Laid right = Lay("a\ta");
    EXPECT_FLOAT_EQ(right.Corner(0, 0).x, -3.0f);
    EXPECT_FLOAT_EQ(right.Corner(1, 0).x, -1.0f) << "the stop after 1 from the offset -3";
    EXPECT_FLOAT_EQ(right.Corner(2, 0).x, -1.0f);
}

TEST_F(TextMeshGeneratorTest, TabsWithoutATabWidthLeaveThePen)
{
    generator.tabWidth = 0.0f;
    EXPECT_FLOAT_EQ(generator.NextTabStop(1.5f), 1.5f);
    EXPECT_FLOAT_EQ(Lay("a\ta").Corner(2, 0).x, 1.0f);
}

TEST_F(TextMeshGeneratorTest, KerningMovesTheGlyphAndWhatFollowsButNotTheLineWidth)
{
    Font* font = generator.GetFont();
    font->SetKerningValues({{{'a', 'b'}, 0.25f}});
    generator.characterSize = 2.0f;
    const Laid laid = Lay("aba");
    EXPECT_FLOAT_EQ(laid.Corner(1, 0).x, 2.5f);
    EXPECT_FLOAT_EQ(laid.Corner(2, 0).x, 6.5f);
    EXPECT_FLOAT_EQ(laid.output.bounds.GetExtent().x, 4.0f);
}

TEST_F(TextMeshGeneratorTest, PixelCorrectRoundsVerticesAndPenOnRectangleFontsOnly)
{
    generator.characterSize = 0.6f;
    generator.pixelCorrect = true;
    const Laid rounded = Lay("aa");
    EXPECT_EQ(rounded.Corner(0, 1), Vector3f(1, 0, 0));
    EXPECT_EQ(rounded.Corner(1, 0), Vector3f(1, 0, 0));
    EXPECT_EQ(rounded.Corner(1, 2), Vector3f(2, 1, 0));
    generator.pixelCorrect = false;
    EXPECT_FLOAT_EQ(Lay("aa").Corner(1, 0).x, 0.6f);

    Font& grid = MakeFont();
    grid.AfterLoad(1);
    generator.SetFont(&grid);
    generator.pixelCorrect = true;
    const Laid unrounded = Lay("aa");
    EXPECT_FLOAT_EQ(unrounded.Corner(1, 0).x, 0.6f);
    EXPECT_FLOAT_EQ(unrounded.Corner(1, 2).y, -0.6f) << "grid cells reach one unit down";
}

TEST_F(TextMeshGeneratorTest, MissingGlyphGetsAZeroQuadWithItsTriangles)
{
    const Laid laid = Lay("za");
    EXPECT_EQ(laid.output.vertexCount, 8);
    EXPECT_EQ(laid.output.indexCount, 12);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(laid.Corner(0, corner), Vector3f(0, 0, 0));
    EXPECT_FLOAT_EQ(laid.Corner(1, 0).x, 0.0f);
}

TEST_F(TextMeshGeneratorTest, TextBecomesUTF16Units)
{
    generator.SetText("a\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(generator.GetText(), (std::vector<uint16_t>{'a', 0xE9, 0xD83D, 0xDE00}));
    EXPECT_EQ(Lay("a\xC3\xA9\xF0\x9F\x98\x80").output.vertexCount, 16) << "four vertices per unit";
    generator.SetText("a\x80" "b");
    EXPECT_TRUE(generator.GetText().empty()) << "not UTF-8";
}

TEST_F(TextMeshGeneratorTest, LineHeightScalesTheFontsSpacing)
{
    generator.lineSpacing = 1.5f;
    generator.characterSize = 2.0f;
    EXPECT_FLOAT_EQ(generator.GetLineHeight(), 6.0f);
    EXPECT_FLOAT_EQ(Lay("a\na").Corner(1, 0).y, -6.0f);
}

TEST_F(TextMeshGeneratorTest, SizeOverridesOnAFontThatIsNotDynamicAreReportedAndIgnored)
{
    generator.fontSize = 14;
    LogRecorder log;
    const Laid laid = Lay("a");
    EXPECT_GT(log.Count("Font size and style overrides are only supported for dynamic fonts."), 0u);
    EXPECT_EQ(laid.Corner(0, 2), Vector3f(1, 1, 0));
}
} // namespace
