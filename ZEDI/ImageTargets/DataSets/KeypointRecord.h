#pragma once
// A keypoint of a target texture placed on the target plane: its pixel, its
// position, the target-space extent of one pixel along x and y, and the
// plane's normal.

struct KeypointRecord
{
    float pixelX = 0.0f;
    float pixelY = 0.0f;
    float position[3] = {};
    float xStep[3] = {};
    float yStep[3] = {};
    float normal[3] = {};
};
