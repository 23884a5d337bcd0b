#include "ZEDI/Markers/Fiducial.h"

namespace ZEDI::Kit {

int32_t QuadAreaOf(const KitPointInt& p0, const KitPointInt& p1, const KitPointInt& p2, const KitPointInt& p3)
{
    const KitPointInt* p[4] = {&p0, &p1, &p2, &p3};
    int64_t sum = 0;
    for (int32_t k = 0; k < 4; ++k) {
        const KitPointInt& a = *p[k];
        const KitPointInt& b = *p[(k + 1) & 3];
        sum += int64_t(a.x) * b.y - int64_t(b.x) * a.y;
    }
    return int32_t(sum / 2);
}

int32_t Fiducial::ComputeArea() const
{
    return QuadAreaOf(Corner(0), Corner(1), Corner(2), Corner(3));
}

}  // namespace ZEDI::Kit
