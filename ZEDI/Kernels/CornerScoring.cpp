#include "ZEDI/Kernels/CornerScoring.h"

#include "ZEDI/Base/KitMemory.h"

#include <cstddef>
#include <algorithm>
#include <cstring>

namespace ZEDI::Kit
{

namespace
{

void ResizeScores(ScoreList* scores, uint32_t n)
{
    if (n != scores->count && n > scores->capacity)
    {
        int32_t* storage = static_cast<int32_t*>(KitBufferAlloc(sizeof(int32_t) * size_t(n), 16));
        const uint32_t kept = std::min(scores->count, n);
        if (kept != 0)
            std::memcpy(storage, scores->storage, sizeof(int32_t) * kept);
        if (scores->storage)
            KitBufferFree(scores->storage);
        scores->storage = storage;
        scores->capacity = n;
    }
    if (n > scores->count)
        std::fill(scores->storage + scores->count, scores->storage + n, 0);
    scores->count = n;
}

} // namespace

ScoreList::~ScoreList()
{
    if (storage)
        KitBufferFree(storage);
}

void ScoreCornerList(const uint8_t* image, int32_t width, int32_t, int32_t threshold, const CornerList* corners,
                     ScoreList* scores, int32_t stride)
{
    ResizeScores(scores, corners->count);
    if (stride == 0)
        stride = width;
    const FastCircleOffsets circle = MakeFastCircleOffsets(stride);
    for (uint32_t i = 0; i < corners->count; ++i)
    {
        const CornerPoint corner = corners->storage[i];
        scores->storage[i] =
            FastCornerScore(image + ptrdiff_t(corner.x) + ptrdiff_t(stride) * corner.y, circle, threshold);
    }
}

} // namespace ZEDI::Kit
