#pragma once

// A 2D affine warp: (x, y) -> (m00 x + m01 y + tx, m10 x + m11 y + ty).
struct KitAffine2f
{
    float m00 = 1.0f, m01 = 0.0f;
    float m10 = 0.0f, m11 = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    // out = a o b (b applied first). Every input is read before out is
    // written, so out may be a or b.
    static KitAffine2f& Compose(KitAffine2f& out, const KitAffine2f& a, const KitAffine2f& b);
};
