#pragma once
// Areas on a target that virtual buttons cover. Rectangles are the only
// kind: left, top, right, bottom in target units, origin at the centre, y up.

#include "ZEDI/Base/KitTypeRegistry.h"

namespace ZEDI::Kit {

class Area : public BaseType {
    KIT_DECLARE_TYPE();
};

class Rectangle : public Area {
    KIT_DECLARE_TYPE();

public:
    Rectangle(float left, float top, float right, float bottom) : values_{left, top, right, bottom} {}
    // In the order left, top, right, bottom.
    explicit Rectangle(const float values[4]) : Rectangle(values[0], values[1], values[2], values[3]) {}

    float GetLeft() const { return values_[0]; }
    float GetTop() const { return values_[1]; }
    float GetRight() const { return values_[2]; }
    float GetBottom() const { return values_[3]; }
    const float* Values() const { return values_; }

private:
    float values_[4];
};

}  // namespace ZEDI::Kit
