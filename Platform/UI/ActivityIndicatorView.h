#pragma once

// The spinning indicator of work in progress; headless, only its state.

#include "Platform/UI/View.h"

class ActivityIndicatorView : public View
{
public:
    ActivityIndicatorView(int style, Rect frame) : View(frame), m_Style(style) {}

    int GetStyle() const { return m_Style; }
    void StartAnimating() { m_Animating = true; }
    void StopAnimating() { m_Animating = false; }
    bool IsAnimating() const { return m_Animating; }

private:
    int m_Style = 0;
    bool m_Animating = false;
};
