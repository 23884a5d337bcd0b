#pragma once

#include "ZEDI/Kernels/Fast9.h"

#include <cstdint>

namespace ZEDI::Kit
{

// Growable score storage (KitBufferAlloc, 16-byte aligned), owned by the list.
struct ScoreList
{
    uint32_t count = 0;
    uint32_t capacity = 0;
    int32_t* storage = nullptr;

    ScoreList() = default;
    ScoreList(const ScoreList&) = delete;
    ScoreList& operator=(const ScoreList&) = delete;
    ~ScoreList();
};

// Gives corner i of `corners` its FAST score at `threshold` in score i. A
// stride of 0 stands for the width; the height is not used.
void ScoreCornerList(const uint8_t* image, int32_t width, int32_t height, int32_t threshold,
                     const CornerList* corners, ScoreList* scores, int32_t stride);

} // namespace ZEDI::Kit
