#pragma once

// Views: a rectangle of the screen with a transform, subviews, and the
// touches that land on it. Windows are views that hold the root view
// controller. Views never own their subviews; whoever creates a view keeps it.

#include "Platform/UI/Geometry.h"
#include "Platform/UI/Touch.h"

#include <vector>

class ViewController;

// The touches of one event: those that changed, and every finger down.
struct TouchEvent
{
    std::vector<Touch> changedTouches;
    std::vector<Touch> allTouches;
    double timestamp = 0.0;
};

class View
{
public:
    explicit View(Rect frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The frame is the bounds placed at the centre; the transform turns the
    // bounds about the centre (layout only: nothing is drawn here).
    Rect GetBounds() const { return m_Bounds; }
    void SetBounds(Rect bounds) { m_Bounds = bounds; }
    Point GetCenter() const { return m_Center; }
    void SetCenter(Point center) { m_Center = center; }
    AffineTransform GetTransform() const { return m_Transform; }
    void SetTransform(const AffineTransform& transform) { m_Transform = transform; }
    float GetContentScaleFactor() const { return m_ContentScaleFactor; }
    void SetContentScaleFactor(float scale) { m_ContentScaleFactor = scale; }
    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    bool IsMultipleTouchEnabled() const { return m_MultipleTouch; }
    void SetMultipleTouchEnabled(bool enabled) { m_MultipleTouch = enabled; }
    bool IsExclusiveTouch() const { return m_ExclusiveTouch; }
    void SetExclusiveTouch(bool exclusive) { m_ExclusiveTouch = exclusive; }
    // A shown subview of the root view with this set takes the touches in its
    // place (the front-most such view); off by default, so pictures and
    // indicators laid over the GL view let touches through.
    bool IsUserInteractionEnabled() const { return m_UserInteraction; }
    void SetUserInteractionEnabled(bool enabled) { m_UserInteraction = enabled; }

    // Moves the view to the end of this view's subviews (the front).
    void AddSubview(View& subview);
    void BringSubviewToFront(View& subview);
    void RemoveFromSuperview();
    View* GetSuperview() const { return m_Superview; }
    const std::vector<View*>& GetSubviews() const { return m_Subviews; }

    // Touch handlers; the view ignores touches unless a subclass takes them.
    virtual void touchesBegan(const TouchEvent& event);
    virtual void touchesMoved(const TouchEvent& event);
    virtual void touchesEnded(const TouchEvent& event);
    virtual void touchesCancelled(const TouchEvent& event);

    // Whether changes of layout would be animated; headless, only recorded.
    static void SetAnimationsEnabled(bool enabled);
    static bool AreAnimationsEnabled();

private:
    Rect m_Bounds;
    Point m_Center;
    AffineTransform m_Transform;
    float m_ContentScaleFactor = 1.0f;
    bool m_Hidden = false;
    bool m_MultipleTouch = false;
    bool m_ExclusiveTouch = false;
    bool m_UserInteraction = false;
    View* m_Superview = nullptr;
    std::vector<View*> m_Subviews;
};

class Window : public View
{
public:
    explicit Window(Rect frame);
    ~Window() override;

    void SetRootViewController(ViewController* controller);
    ViewController* GetRootViewController() const { return m_RootViewController; }
    // Makes this the application's key window.
    void makeKeyAndVisible();
    bool IsKeyWindow() const;

    // The key window, or null.
    static Window* GetKeyWindow();

private:
    ViewController* m_RootViewController = nullptr;
};
