#pragma once
// A live virtual button of an image target: it fronts the image target's
// internal button and carries the pressed state of the latest frame.

#include "ZEDI/Include/ImageTarget.h"

#include <mutex>

namespace ZEDI {

namespace Kit {
class VirtualButtonImpl;
}

class VirtualButtonFront final : public VirtualButton {
public:
    // The internal button belongs to its image target.
    VirtualButtonFront(Kit::VirtualButtonImpl* internal, int32_t id);

    bool setArea(const Area& area) override;
    const Area& getArea() const override { return area_; }
    bool setSensitivity(int32_t level) override;
    bool setEnabled(bool enabled) override;
    bool isEnabled() const override;
    const char* getName() const override;
    bool isPressed() const override { return pressed_; }
    int32_t getId() const override { return id_; }

    void setPressed(bool pressed) { pressed_ = pressed; }
    // Held by a frame's copy while it reads the button.
    std::mutex& getMutex() const { return mutex_; }
    Kit::VirtualButtonImpl* getInternalButton() const { return internal_; }

private:
    Kit::VirtualButtonImpl* internal_;
    int32_t id_;
    Rectangle area_;
    bool pressed_ = false;
    // A frame's copy never sees a half-changed area.
    mutable std::mutex mutex_;
};

}  // namespace ZEDI
