#include "PlatformDependent/iPhonePlayer/KeyboardDelegate.h"

#include <memory>

#include "Platform/UI/Device.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"
#include "PlatformDependent/iPhoneScreen/ScreenPlatform.h"

namespace
{
constexpr float kToolbarHeight = 48.0f;
// The Done button's share of a one-line toolbar.
constexpr float kFieldMargin = 86.0f;
constexpr float kHighDensityDPI = 300.0f;
constexpr float kTextViewHeight = 100.0f;
constexpr float kDenseTextViewHeight = 75.0f;
constexpr int kAutocorrectionDefault = 0;
constexpr int kAutocorrectionNo = 1;
constexpr int kAppearanceDefault = 0;
constexpr int kAppearanceAlert = 1;
constexpr int kReturnKeyDefault = 0;
constexpr int kReturnKeyDone = 9;
constexpr bool kToolbarHiddenByType[] = {true, true, true, true, false, false, false, true};

std::unique_ptr<KeyboardDelegate>& Instance()
{
    // What the delegate's destructor reaches must outlive it at exit, so it is made first.
    static const bool s_ReachedFirst = (NotificationCenter::Default(), Keyboard::Shared(), true);
    static std::unique_ptr<KeyboardDelegate> s_Delegate;
    (void)s_ReachedFirst;
    return s_Delegate;
}

// The application's root view: the view of the key window's root controller.
const View* RootView()
{
    const Window* window = Window::GetKeyWindow();
    const ViewController* controller = window != nullptr ? window->GetRootViewController() : nullptr;
    return controller != nullptr && controller->GetView() != nullptr ? controller->GetView() : window;
}

Rect RootBounds()
{
    const View* root = RootView();
    return root != nullptr ? root->GetBounds() : Screen::Main().GetBounds();
}

// The application frame less the screen, along the side the status bar takes.
float StatusOffset()
{
    const Rect application = RootBounds();
    const Rect screen = Screen::Main().GetBounds();
    const int orientation = Device::Current().GetOrientation();
    const bool portrait = orientation == 1 || orientation == 2;
    return portrait ? application.size.width - screen.size.width : application.size.height - screen.size.height;
}
} // namespace

bool KeyboardTypeHidesToolbar(int keyboardType)
{
    return keyboardType >= 0 && keyboardType < static_cast<int>(std::size(kToolbarHiddenByType)) &&
           kToolbarHiddenByType[keyboardType];
}

KeyboardDelegate& KeyboardDelegate::Shared()
{
    if (!Instance())
        Instance() = std::make_unique<KeyboardDelegate>();
    return *Instance();
}

bool KeyboardDelegate::Exists()
{
    return Instance() != nullptr;
}

void KeyboardDelegate::Destroy()
{
    Instance().reset();
}

KeyboardDelegate::KeyboardDelegate()
{
    m_TextView.frame = Rect{Point{0, 480}, Size{480, 30}};
    m_TextView.fontSize = 18.0f;
    m_TextView.hidden = true;
    m_ViewToolbar.frame = Rect{Point{0, 160}, Size{320, 64}};
    m_TextField.frame = Rect{Point{0, 0}, Size{480, 30}};
    m_TextField.fontSize = 20.0f;
    m_FieldToolbar.frame = Rect{Point{0, 160}, Size{320, 64}};

    NotificationCenter& center = NotificationCenter::Default();
    m_Observers.push_back(center.AddObserver(kKeyboardDidShowNotification, [this](const std::string&, const void* object) {
        if (object != nullptr)
            KeyboardDidShow(*static_cast<const KeyboardFrameChange*>(object));
    }));
    m_Observers.push_back(center.AddObserver(kKeyboardWillHideNotification,
                                             [this](const std::string&, const void*) { KeyboardWillHide(); }));
    m_Observers.push_back(
        center.AddObserver(kKeyboardDidChangeFrameNotification, [this](const std::string&, const void* object) {
            if (object != nullptr)
                KeyboardDidChangeFrame(*static_cast<const KeyboardFrameChange*>(object));
        }));
    TouchScreenKeyboard::SetDelegate(&m_Flags);
}

KeyboardDelegate::~KeyboardDelegate()
{
    for (NotificationCenter::ObserverId observer : m_Observers)
        NotificationCenter::Default().RemoveObserver(observer);
    if (Keyboard::Shared().GetInput() == this)
        Keyboard::Shared().Hide();
    TouchScreenKeyboard::SetDelegate(nullptr);
    TouchScreenKeyboard::SetArea(KeyboardArea());
}

void KeyboardDelegate::Show(const KeyboardSettings& settings)
{
    if (m_Flags.active)
        Hide();
    m_Multiline = settings.multiline;
    m_ToolbarHidden = TouchScreenKeyboard::GetHideInput() && !settings.multiline &&
                      KeyboardTypeHidesToolbar(settings.type);
    KeyboardTextWidget& widget = InputWidget();
    widget.text = m_Text;
    widget.keyboardType = settings.type;
    widget.autocorrectionType = settings.autocorrection ? kAutocorrectionDefault : kAutocorrectionNo;
    widget.secure = settings.secure;
    widget.keyboardAppearance = settings.alert ? kAppearanceAlert : kAppearanceDefault;
    if (m_Multiline)
    {
        m_Toolbar = &m_ViewToolbar;
        m_TextView.inSuperview = true;
    }
    else
    {
        m_TextField.placeholder = settings.placeholder;
        m_TextField.returnKeyType = m_ToolbarHidden ? kReturnKeyDone : kReturnKeyDefault;
        m_Toolbar = &m_FieldToolbar;
    }
    m_Toolbar->inSuperview = true;
    widget.firstResponder = true;
    Keyboard::Shared().Show(*this);
    m_Flags.done = false;
    m_Flags.active = true;
}

void KeyboardDelegate::Hide()
{
    KeyboardWillHide();
    InputWidget().firstResponder = false;
    if (Keyboard::Shared().GetInput() == this)
        Keyboard::Shared().Hide();
    if (m_Multiline)
        m_TextView.inSuperview = false;
    m_Toolbar->inSuperview = false;
    m_Flags.done = true;
}

void KeyboardDelegate::HideViews()
{
    if (!m_Flags.visible)
        return;
    if (m_Multiline)
        m_TextView.hidden = true;
    m_Toolbar->hidden = true;
}

void KeyboardDelegate::ShowViews()
{
    if (!m_Flags.visible)
        return;
    if (m_Multiline)
        m_TextView.hidden = false;
    m_Toolbar->hidden = m_ToolbarHidden;
    KeyboardTextWidget& widget = InputWidget();
    widget.firstResponder = true;
}

std::string KeyboardDelegate::GetText()
{
    const KeyboardTextWidget& widget = InputWidget();
    if (!widget.text.empty())
        m_Text = widget.text;
    return m_Text;
}

void KeyboardDelegate::SetText(const std::string& text)
{
    InputWidget().text = text;
    m_Text = text;
}

void KeyboardDelegate::textDidChange(const std::string& text)
{
    InputWidget().text = text;
}

// Done and the return key alike keep the widget's text and close the keyboard.
void KeyboardDelegate::textInputShouldReturn()
{
    m_Text = InputWidget().text;
    Hide();
}

void KeyboardDelegate::SetFlags(bool active, bool visible)
{
    m_Flags.active = active;
    m_Flags.visible = visible;
}

void KeyboardDelegate::KeyboardDidShow(const KeyboardFrameChange& change)
{
    const Rect& frame = change.endFrame;
    LayOut(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    m_Toolbar->hidden = m_ToolbarHidden;
    SetFlags(true, true);
}

// Frames arrive in screen points, which are the root view's own while it is unrotated.
void KeyboardDelegate::KeyboardDidChangeFrame(const KeyboardFrameChange& change)
{
    m_Toolbar->hidden = m_ToolbarHidden;
    SetFlags(true, true);
    const Rect& frame = change.endFrame;
    if (frame.origin.y >= RootBounds().size.height)
    {
        SetFlags(false, false);
        m_Toolbar->hidden = true;
        return;
    }
    LayOut(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
}

void KeyboardDelegate::KeyboardWillHide()
{
    TouchScreenKeyboard::SetArea(KeyboardArea());
    m_Toolbar->hidden = true;
    SetFlags(false, false);
}

void KeyboardDelegate::LayOut(float x, float y, float width, float height)
{
    if (m_Multiline)
    {
        m_ViewToolbar.frame = Rect{Point{0, y - kToolbarHeight}, Size{width, kToolbarHeight}};
        const float viewHeight =
            GetScreenPlatform().GetScreenDPI() > kHighDensityDPI ? kDenseTextViewHeight : kTextViewHeight;
        m_TextView.frame = Rect{Point{0, y - kToolbarHeight - viewHeight}, Size{width, viewHeight}};
        m_TextView.hidden = false;
    }
    else
    {
        m_FieldToolbar.frame = Rect{Point{0, y - kToolbarHeight - StatusOffset()}, Size{width, kToolbarHeight}};
        m_TextField.frame.size.width = width - kFieldMargin;
    }
    TouchScreenKeyboard::SetArea(KeyboardArea{x, y, width, height});
}

void HideKeyboard()
{
    if (KeyboardDelegate::Exists())
        KeyboardDelegate::Shared().Hide();
}

void HideKeyboardViews()
{
    if (KeyboardDelegate::Exists())
        KeyboardDelegate::Shared().HideViews();
}

void ShowKeyboardViews()
{
    if (KeyboardDelegate::Exists())
        KeyboardDelegate::Shared().ShowViews();
}

void InitKeyboardDelegate()
{
    KeyboardDelegate::Shared();
}
