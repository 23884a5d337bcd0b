#pragma once

// The main screen: bounds in points (portrait) and the scale to pixels.

#include "Platform/UI/Geometry.h"

class Screen
{
public:
    static Screen& Main();

    Rect GetBounds() const { return Rect{Point{}, m_Size}; }
    float GetScale() const { return m_Scale; }
    void SetSizeAndScale(Size size, float scale);

private:
    Size m_Size{320.0f, 480.0f};
    float m_Scale = 2.0f;
};
