// Which look a style's state flags pick, where image and text sit in the
// padded rectangle, and the clip texture's mapping of the clip rectangle.

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/GUIStyleDrawing.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
class GUIStyleDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterClass_Texture2D();
        RegisterAllClasses();
        InitializeAllClasses();
        Object::CallClassInitFunctions();
        m_Texture = static_cast<Texture2D*>(
            CreateObjectFromClassID(Texture2D::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Texture->Reset();
        for (int look = 0; look < kLookCount; ++look)
            m_Style.looks[look].textColor = ColorRGBAf(0.1f * static_cast<float>(look), 0.0f, 0.0f, 1.0f);
    }
    void TearDown() override
    {
        GUI::ResetState();
        Object::Delete(m_Texture);
        Object::CallClassCleanupFunctions();
        ResetObjectSystemForTests();
    }
    void GiveBackground(std::initializer_list<int> looks)
    {
        for (int look : looks)
            m_Style.looks[look].background = m_Texture->GetInstanceID();
    }
    int Chosen(bool isHover, bool isActive, bool on, bool focus) const
    {
        return static_cast<int>(&ChooseState(m_Style, isHover, isActive, on, focus) - m_Style.looks);
    }

    Texture2D* m_Texture = nullptr;
    GUIStyle m_Style;
};

TEST_F(GUIStyleDrawingTest, OnlyLooksWithABackgroundAreChosenOverNormal)
{
    EXPECT_EQ(Chosen(true, true, false, true), kLookNormal);
    GiveBackground({kLookHover, kLookActive});
    EXPECT_EQ(Chosen(false, false, false, false), kLookNormal);
    EXPECT_EQ(Chosen(true, false, false, false), kLookHover);
    EXPECT_EQ(Chosen(true, true, false, false), kLookActive);
    // Active needs the pointer over the control too.
    EXPECT_EQ(Chosen(false, true, false, false), kLookNormal);
    // Keyboard focus without a focused background shows hover, pointer or not.
    EXPECT_EQ(Chosen(false, false, false, true), kLookHover);
    GiveBackground({kLookFocused});
    EXPECT_EQ(Chosen(true, false, false, true), kLookFocused);
    EXPECT_EQ(Chosen(true, true, false, true), kLookActive);
}

TEST_F(GUIStyleDrawingTest, AnOnControlFallsBackToOnNormalThenNormal)
{
    EXPECT_EQ(Chosen(true, false, true, false), kLookNormal);
    GiveBackground({kLookOnNormal});
    EXPECT_EQ(Chosen(true, false, true, false), kLookOnNormal);
    GiveBackground({kLookOnHover, kLookOnActive});
    EXPECT_EQ(Chosen(true, false, true, false), kLookOnHover);
    EXPECT_EQ(Chosen(true, true, true, false), kLookOnActive);
}

TEST_F(GUIStyleDrawingTest, ADisabledGUIAlwaysDrawsTheNormalOrOnNormalLook)
{
    GiveBackground({kLookHover, kLookActive, kLookFocused, kLookOnHover, kLookOnActive});
    GUI::SetEnabled(false);
    EXPECT_EQ(Chosen(true, true, false, true), kLookNormal);
    EXPECT_EQ(Chosen(true, true, true, true), kLookNormal);
    GiveBackground({kLookOnNormal});
    EXPECT_EQ(Chosen(true, true, true, true), kLookOnNormal);
}

TEST_F(GUIStyleDrawingTest, ALeftImageScalesToThePaddedHeightAndTheTextStartsOnePixelRight)
{
    m_Style.imagePlacement = kImageLeft;
    m_Style.padding = {5, 5, 4, 6};
    const Rectf rect(10.0f, 20.0f, 110.0f, 50.0f);
    const ContentPlacement placement = PlaceContent(m_Style, rect, Vector2f(20.0f, 14.0f), Vector2f(64.0f, 64.0f));
    EXPECT_EQ(placement.image, Rectf(15.0f, 24.0f, 40.0f, 40.0f));
    EXPECT_EQ(placement.text, Rectf(56.0f, 37.0f, 20.0f, 14.0f));
    EXPECT_FALSE(placement.clips);
}

struct AlignmentCase
{
    int alignment;
    Vector2f origin;
};

class GUIStyleAlignmentTest : public GUIStyleDrawingTest, public ::testing::WithParamInterface<AlignmentCase>
{
};

TEST_P(GUIStyleAlignmentTest, TextSitsInTheContentRectByAlignment)
{
    m_Style.imagePlacement = kTextOnly;
    m_Style.alignment = GetParam().alignment;
    m_Style.contentOffset = Vector2f(1.0f, 2.0f);
    // Content rect (0, 0, 100, 40); the text is 21 x 11.
    const ContentPlacement placement =
        PlaceContent(m_Style, Rectf(0.0f, 0.0f, 100.0f, 40.0f), Vector2f(21.0f, 11.0f), Vector2f(0.0f, 0.0f));
    EXPECT_EQ(placement.text, Rectf(GetParam().origin.x, GetParam().origin.y, 21.0f, 11.0f));
    EXPECT_EQ(placement.image.width, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Alignments, GUIStyleAlignmentTest,
                         ::testing::Values(AlignmentCase{0, {1.0f, 2.0f}}, AlignmentCase{1, {41.0f, 2.0f}},
                                           AlignmentCase{2, {80.0f, 2.0f}}, AlignmentCase{4, {41.0f, 17.0f}},
                                           AlignmentCase{8, {80.0f, 31.0f}}, AlignmentCase{9, {1.0f, 2.0f}},
                                           AlignmentCase{-1, {1.0f, 2.0f}}));

TEST_F(GUIStyleDrawingTest, OnlyClippingContentThatOverflowsSetsAClip)
{
    m_Style.imagePlacement = kTextOnly;
    m_Style.textClipping = kTextClip;
    m_Style.padding = {2, 2, 2, 2};
    m_Style.clipOffset = Vector2f(3.0f, 0.0f);
    const Rectf rect(0.0f, 0.0f, 30.0f, 20.0f);
    EXPECT_FALSE(PlaceContent(m_Style, rect, Vector2f(26.0f, 16.0f), Vector2f(0.0f, 0.0f)).clips);
    const ContentPlacement wide = PlaceContent(m_Style, rect, Vector2f(27.0f, 16.0f), Vector2f(0.0f, 0.0f));
    EXPECT_TRUE(wide.clips);
    EXPECT_EQ(wide.clip, Rectf(5.0f, 2.0f, 26.0f, 16.0f));
    m_Style.textClipping = kTextOverflow;
    EXPECT_FALSE(PlaceContent(m_Style, rect, Vector2f(27.0f, 16.0f), Vector2f(0.0f, 0.0f)).clips);
}

TEST_F(GUIStyleDrawingTest, DrawRectsRoundTheirEdgesAfterTheFixedSize)
{
    m_Style.fixedHeight = 10.0f;
    EXPECT_EQ(RoundEdges(ApplyFixedSize(m_Style, Rectf(0.4f, 0.6f, 10.2f, 99.0f))), Rectf(0.0f, 1.0f, 11.0f, 10.0f));
    EXPECT_EQ(IntersectRects(Rectf(0, 0, 10, 10), Rectf(20, 5, 10, 10)), Rectf(20, 5, 0, 5));
}

TEST(GUIClipTextureMatrixTest, TheClipRectMapsOntoTheOpaqueTexels)
{
    const Matrix4x4f matrix = GUIClipTextureMatrix(Rectf(10.0f, 20.0f, 100.0f, 50.0f));
    const Vector3f topLeft = matrix.MultiplyPoint3(Vector3f(10.0f, 20.0f, 0.0f));
    const Vector3f bottomRight = matrix.MultiplyPoint3(Vector3f(110.0f, 70.0f, 0.0f));
    EXPECT_FLOAT_EQ(topLeft.x, 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(bottomRight.x, 15.0f / 16.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, 15.0f / 16.0f);
    EXPECT_EQ(GUIClipTextureMatrix(Rectf(0.0f, 0.0f, 0.0f, 5.0f)).Get(0, 0), std::numeric_limits<float>::infinity());
}
} // namespace
