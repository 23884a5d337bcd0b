#include "Platform/UI/View.h"

#include "Platform/UI/ViewController.h"

#include <algorithm>

namespace
{
bool g_AnimationsEnabled = true;
Window* g_KeyWindow = nullptr;
} // namespace

View::View(Rect frame)
    : m_Bounds{Point{}, frame.size}
    , m_Center{frame.origin.x + frame.size.width * 0.5f, frame.origin.y + frame.size.height * 0.5f}
{
}

View::~View()
{
    RemoveFromSuperview();
    for (View* subview : m_Subviews)
        subview->m_Superview = nullptr;
}

void View::AddSubview(View& subview)
{
    if (&subview == this)
        return;
    subview.RemoveFromSuperview();
    subview.m_Superview = this;
    m_Subviews.push_back(&subview);
}

void View::BringSubviewToFront(View& subview)
{
    const auto found = std::find(m_Subviews.begin(), m_Subviews.end(), &subview);
    if (found != m_Subviews.end())
        std::rotate(found, found + 1, m_Subviews.end());
}

void View::RemoveFromSuperview()
{
    if (!m_Superview)
        return;
    std::vector<View*>& siblings = m_Superview->m_Subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Superview = nullptr;
}

void View::touchesBegan(const TouchEvent&) {}
void View::touchesMoved(const TouchEvent&) {}
void View::touchesEnded(const TouchEvent&) {}
void View::touchesCancelled(const TouchEvent&) {}

void View::SetAnimationsEnabled(bool enabled)
{
    g_AnimationsEnabled = enabled;
}

bool View::AreAnimationsEnabled()
{
    return g_AnimationsEnabled;
}

Window::Window(Rect frame)
    : View(frame)
{
}

Window::~Window()
{
    if (g_KeyWindow == this)
        g_KeyWindow = nullptr;
}

void Window::SetRootViewController(ViewController* controller)
{
    m_RootViewController = controller;
    if (controller && controller->GetView())
        AddSubview(*controller->GetView());
}

void Window::makeKeyAndVisible()
{
    g_KeyWindow = this;
    SetHidden(false);
}

bool Window::IsKeyWindow() const
{
    return g_KeyWindow == this;
}

Window* Window::GetKeyWindow()
{
    return g_KeyWindow;
}
