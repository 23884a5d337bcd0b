#pragma once

// 2D affine transforms [a, b, c, d, tx, ty]: x' = a x + b y + tx, y' = c x + d y + ty.

// out = first o second (second applied first). `out` may alias either input.
void Affine2x3Compose(float* out, const float* first, const float* second);
