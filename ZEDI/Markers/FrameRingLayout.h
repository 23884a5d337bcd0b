#pragma once
// A frame marker's ring in units of 1/46 of its side: the black frame from
// 0 to 3 deep, the 36 code cells from 3 to 5 deep, each 4 units along a
// side, cell k of a side centred 6 + 4k from the side's first corner; paper
// between the cells and the corners and inside.

#include <cstdint>

namespace ZEDI::Kit::FrameRingLayout {

constexpr float kUnits = 46;
constexpr float kFrameDepth = 3;
constexpr float kCellsInner = 5;
constexpr float kFirstCell = 6;
constexpr float kCellLength = 4;
constexpr int32_t kCells = 36;
constexpr int32_t kCellsPerSide = 9;

}  // namespace ZEDI::Kit::FrameRingLayout
