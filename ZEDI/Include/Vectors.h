#pragma once
// The small value types of the public interface.

namespace ZEDI {

struct Vec2F {
    float data[2] = {0.0f, 0.0f};
};

struct Vec4F {
    float data[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// A 3 x 4 row-major pose: rotation in the first three columns, translation in the last.
struct Matrix34F {
    float data[12] = {};
};

}  // namespace ZEDI
