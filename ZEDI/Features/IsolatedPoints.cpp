#include "ZEDI/Features/IsolatedPoints.h"

void KeepIsolatedPoints(const std::vector<KitVec2i>& in, std::vector<KitVec2i>* out, int32_t maxSquaredDistance)
{
    out->clear();
    out->reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        bool isolated = true;
        for (size_t j = 0; j < in.size() && isolated; ++j) {
            // 64 bits: far-apart positions must not wrap into near ones.
            const int64_t dx = int64_t(in[i].x) - in[j].x;
            const int64_t dy = int64_t(in[i].y) - in[j].y;
            isolated = j == i || dx * dx + dy * dy > maxSquaredDistance;
        }
        if (isolated) {
            out->push_back(in[i]);
        }
    }
}
