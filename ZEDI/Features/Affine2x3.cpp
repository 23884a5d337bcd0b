#include "ZEDI/Features/Affine2x3.h"

void Affine2x3Compose(float* out, const float* first, const float* second)
{
    const float a = first[0] * second[0] + first[1] * second[2];
    const float b = first[0] * second[1] + first[1] * second[3];
    const float c = first[2] * second[0] + first[3] * second[2];
    const float d = first[2] * second[1] + first[3] * second[3];
    const float tx = first[0] * second[4] + first[1] * second[5] + first[4];
    const float ty = first[2] * second[4] + first[3] * second[5] + first[5];
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = d;
    out[4] = tx;
    out[5] = ty;
}
