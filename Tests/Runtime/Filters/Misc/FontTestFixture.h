#pragma once

// A registered object system with fonts, and a small rectangle font whose
// glyph sizes make layouts easy to check by hand:
//   'a' advance 1, quad {0, 0, 1, 1};  'b' advance 2, quad {0, 0, 2, 1};
//   ' ' advance 0.5 (no quad);         line spacing 2, kerning 1.
// uv of 'a' {0, 0, 0.25, 0.5}, of 'b' {0.25, 0.5, 0.5, 0.25} stored flipped.

#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Filters/Misc/Font.h"

class FontTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Font& MakeFont();
    Font& MakeRectangleFont();
    static CharacterInfo Glyph(int character, float advance, Rectf vert, Rectf uv, bool flipped = false);

    std::vector<Object*> m_Objects;
};
