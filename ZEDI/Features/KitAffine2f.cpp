#include "ZEDI/Features/KitAffine2f.h"

KitAffine2f& KitAffine2f::Compose(KitAffine2f& out, const KitAffine2f& a, const KitAffine2f& b)
{
    const KitAffine2f composed{a.m00 * b.m00 + a.m01 * b.m10,       a.m00 * b.m01 + a.m01 * b.m11,
                               a.m10 * b.m00 + a.m11 * b.m10,       a.m10 * b.m01 + a.m11 * b.m11,
                               a.m00 * b.tx + a.m01 * b.ty + a.tx, a.m10 * b.tx + a.m11 * b.ty + a.ty};
    out = composed;
    return out;
}
