#pragma once

namespace ZEDI::Kit {

struct PointF {
    float x;
    float y;
};

}  // namespace ZEDI::Kit
