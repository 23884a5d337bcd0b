#pragma once

// A push button: a title and an action run when a touch ends on it.

#include <functional>
#include <string>
#include <utility>

#include "Platform/UI/View.h"

class Button final : public View
{
public:
    enum class Type
    {
        Custom = 0,
        RoundedRect = 1,
    };

    Button(Type type, Rect frame) : View(frame), m_Type(type) { SetUserInteractionEnabled(true); }

    Type GetType() const { return m_Type; }
    void SetTitle(const std::string& title) { m_Title = title; }
    const std::string& GetTitle() const { return m_Title; }
    void SetBackgroundColor(const ViewColor& color) { m_BackgroundColor = color; }
    const ViewColor& GetBackgroundColor() const { return m_BackgroundColor; }
    // Touch up inside.
    void SetAction(std::function<void()> action) { m_Action = std::move(action); }

    void touchesEnded(const TouchEvent&) override
    {
        if (m_Action)
            m_Action();
    }

private:
    Type m_Type;
    std::string m_Title;
    ViewColor m_BackgroundColor;
    std::function<void()> m_Action;
};
