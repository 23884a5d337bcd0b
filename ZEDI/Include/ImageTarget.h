#pragma once
// The public image targets and their virtual buttons: a button is a
// rectangle on its target (target units, origin at the target's centre, y
// up) whose occlusion the tracker watches.

#include "ZEDI/Include/Trackable.h"

namespace ZEDI {

constexpr int32_t kAreaRectangle = 0;

class Area {
public:
    virtual int32_t getType() const = 0;
    virtual ~Area() = default;
};

class Rectangle final : public Area {
public:
    Rectangle() = default;
    Rectangle(float leftTopX, float leftTopY, float rightBottomX, float rightBottomY)
        : leftTopX_(leftTopX), leftTopY_(leftTopY), rightBottomX_(rightBottomX), rightBottomY_(rightBottomY)
    {
    }

    int32_t getType() const override { return kAreaRectangle; }
    float getLeftTopX() const { return leftTopX_; }
    float getLeftTopY() const { return leftTopY_; }
    float getRightBottomX() const { return rightBottomX_; }
    float getRightBottomY() const { return rightBottomY_; }

private:
    float leftTopX_ = 0.0f;
    float leftTopY_ = 0.0f;
    float rightBottomX_ = 0.0f;
    float rightBottomY_ = 0.0f;
};

// Sensitivity levels of setSensitivity.
constexpr int32_t kSensitivityHigh = 0;
constexpr int32_t kSensitivityMedium = 1;
constexpr int32_t kSensitivityLow = 2;

class VirtualButton {
public:
    virtual bool setArea(const Area& area) = 0;
    virtual const Area& getArea() const = 0;
    virtual bool setSensitivity(int32_t level) = 0;
    virtual bool setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual const char* getName() const = 0;
    virtual bool isPressed() const = 0;
    virtual int32_t getId() const = 0;
    virtual ~VirtualButton() = default;
};

class ImageTarget : public Trackable {
public:
    // Width and height in scene units.
    virtual Vec2F getSize() const = 0;
    virtual bool setSize(const Vec2F& size) = 0;
    virtual int32_t getNumVirtualButtons() const = 0;
    // Null outside 0 to count - 1.
    virtual VirtualButton* getVirtualButton(int32_t index) = 0;
    virtual const VirtualButton* getVirtualButton(int32_t index) const = 0;
    // The first button of that name, or null.
    virtual VirtualButton* getVirtualButton(const char* name) = 0;
    virtual const VirtualButton* getVirtualButton(const char* name) const = 0;
    // Owned by the target; null when refused.
    virtual VirtualButton* createVirtualButton(const char* name, const Area& area) = 0;
    virtual bool destroyVirtualButton(VirtualButton* button) = 0;
};

}  // namespace ZEDI
