#include "Runtime/Graphics/Image/PVRTCDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "Runtime/Graphics/Image/TextureFormat.h"

namespace
{
constexpr int kStandardWeights[4] = {0, 3, 5, 8};
constexpr int kPunchThroughWeights[4] = {0, 4, 4, 8};

struct Colour5554
{
    int r, g, b, a;
};

// The 2 x 2 blocks around a sampling point, unpacked: colours per block and
// a modulation weight per pixel of the area they cover.
struct BlockSet
{
    int columns[2] = {-1, -1};
    int rows[2] = {-1, -1};
    Colour5554 colourA[2][2];
    Colour5554 colourB[2][2];
    // Indexed [y][x] over two blocks in each direction (at most 16 x 8).
    int weight[8][16];
    bool stored[8][16];
    bool punchThrough[8][16];
    bool interpolated[8][16];
};

struct Layout
{
    int blockWidth;
    int gridColumns;
    int gridRows;
};

Colour5554 UnpackColour(uint32_t bits, bool isColourA)
{
    Colour5554 colour;
    if (bits & 0x8000)
    {
        colour = {static_cast<int>((bits >> 10) & 31), static_cast<int>((bits >> 5) & 31), static_cast<int>(bits & 31), 15};
        if (isColourA)
            colour.b |= colour.b >> 4;
        return colour;
    }
    colour = {static_cast<int>(((bits >> 8) & 15) << 1 | ((bits >> 11) & 1)),
              static_cast<int>(((bits >> 4) & 15) << 1 | ((bits >> 7) & 1)),
              static_cast<int>((bits & 15) << 1),
              static_cast<int>(((bits >> 12) & 7) << 1)};
    // Fills the blue channel's low bit from its high bits, as the other channels do.
    colour.b |= colour.b >> (isColourA ? 3 : 4);
    return colour;
}

uint32_t ReadWord(const uint8_t* data)
{
    return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
           static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
}

// Block order interleaves row bits (even positions) and column bits (odd)
// over the smaller dimension; the larger one's high bits sit above.
int TwiddledIndex(int column, int row, int columns, int rows)
{
    const int smaller = std::min(columns, rows);
    int index = 0;
    int shift = 0;
    for (int bit = 1; bit < smaller; bit <<= 1, shift += 2)
    {
        if (row & bit)
            index |= 1 << shift;
        if (column & bit)
            index |= 1 << (shift + 1);
    }
    const int larger = columns > rows ? column : row;
    return index | (larger / smaller) << shift;
}

void UnpackModulation(const Layout& layout, uint32_t modulation, bool modeBit, int originX, int originY, BlockSet& set)
{
    const int blockWidth = layout.blockWidth;
    int storedIndex = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < blockWidth; ++x)
        {
            const int i = y * blockWidth + x;
            int value = -1;
            if (blockWidth == 4)
                value = static_cast<int>((modulation >> (2 * i)) & 3);
            else if (!modeBit)
                value = (modulation >> i) & 1 ? 3 : 0;
            else if (((x + y) & 1) == 0)
                value = static_cast<int>((modulation >> (2 * storedIndex++)) & 3);
            const bool punchThrough = blockWidth == 4 && modeBit;
            set.stored[originY + y][originX + x] = value >= 0;
            set.punchThrough[originY + y][originX + x] = punchThrough && value == 2;
            set.interpolated[originY + y][originX + x] = blockWidth == 8 && modeBit;
            set.weight[originY + y][originX + x] = value < 0 ? 0 : (punchThrough ? kPunchThroughWeights : kStandardWeights)[value];
        }
}

void UnpackSet(const Layout& layout, const uint8_t* source, int column, int row, BlockSet& set)
{
    if (set.columns[0] == column && set.rows[0] == row)
        return;
    set.columns[0] = column;
    set.columns[1] = (column + 1) % layout.gridColumns;
    set.rows[0] = row;
    set.rows[1] = (row + 1) % layout.gridRows;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
        {
            const uint8_t* block = source + 8 * TwiddledIndex(set.columns[i], set.rows[j], layout.gridColumns, layout.gridRows);
            const uint32_t modulation = ReadWord(block);
            const uint32_t colours = ReadWord(block + 4);
            set.colourA[j][i] = UnpackColour(colours & 0xFFFE, true);
            set.colourB[j][i] = UnpackColour(colours >> 16, false);
            UnpackModulation(layout, modulation, (colours & 1) != 0, i * layout.blockWidth, j * 4, set);
        }
}

int Interpolate(int p, int q, int r, int s, int u, int v, int k)
{
    const int top = p * k + u * (q - p);
    const int bottom = r * k + u * (s - r);
    return top * 4 + v * (bottom - top);
}

std::array<int, 4> InterpolateColour(const Colour5554 (&colours)[2][2], int u, int v, int blockWidth)
{
    const int k = blockWidth;
    const int colourShift = blockWidth == 4 ? 1 : 2;
    const int alphaShift = blockWidth == 4 ? 0 : 1;
    const Colour5554& p = colours[0][0];
    const Colour5554& q = colours[0][1];
    const Colour5554& r = colours[1][0];
    const Colour5554& s = colours[1][1];
    std::array<int, 4> result = {
        Interpolate(p.r, q.r, r.r, s.r, u, v, k) >> colourShift,
        Interpolate(p.g, q.g, r.g, s.g, u, v, k) >> colourShift,
        Interpolate(p.b, q.b, r.b, s.b, u, v, k) >> colourShift,
        Interpolate(p.a, q.a, r.a, s.a, u, v, k) >> alphaShift,
    };
    for (int channel = 0; channel < 3; ++channel)
        result[channel] += result[channel] >> 5;
    result[3] += result[3] >> 4;
    return result;
}

int ModulationWeight(const BlockSet& set, int x, int y)
{
    if (set.stored[y][x] || !set.interpolated[y][x])
        return set.weight[y][x];
    return (set.weight[y - 1][x] + set.weight[y + 1][x] + set.weight[y][x - 1] + set.weight[y][x + 1] + 2) / 4;
}
}

bool DecompressPVRTC(int format, int width, int height, const uint8_t* source, uint8_t* destination)
{
    if (format < kTexFormatPVRTC_RGB2 || format > kTexFormatPVRTC_RGBA4 || source == nullptr || destination == nullptr ||
        width <= 0 || height <= 0 || !std::has_single_bit(static_cast<unsigned>(width)) || !std::has_single_bit(static_cast<unsigned>(height)))
        return false;
    const bool twoBit = format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2;
    const int blockWidth = twoBit ? 8 : 4;
    const Layout layout{blockWidth, std::max(width / blockWidth, 2), std::max(height / 4, 2)};
    // Sampling points wrap over the whole block grid, which is larger than
    // the image for the smallest sizes.
    const int gridWidth = layout.gridColumns * blockWidth;
    const int gridHeight = layout.gridRows * 4;
    const int halfBlock = blockWidth / 2;
    // Pixel by pixel over the area each 2 x 2 block set covers, so that every
    // set is unpacked once; the area starts half a block into its first block.
    BlockSet set;
    for (int row = 0; row < layout.gridRows; ++row)
        for (int column = 0; column < layout.gridColumns; ++column)
        {
            UnpackSet(layout, source, column, row, set);
            for (int v = 0; v < 4; ++v)
            {
                const int y = (row * 4 + v + 2) % gridHeight;
                if (y >= height)
                    continue;
                for (int u = 0; u < blockWidth; ++u)
                {
                    const int x = (column * blockWidth + u + halfBlock) % gridWidth;
                    if (x >= width)
                        continue;
                    const std::array<int, 4> a = InterpolateColour(set.colourA, u, v, blockWidth);
                    const std::array<int, 4> b = InterpolateColour(set.colourB, u, v, blockWidth);
                    const int localX = u + halfBlock;
                    const int localY = v + 2;
                    const int weight = ModulationWeight(set, localX, localY);
                    uint8_t* out = destination + (static_cast<size_t>(y) * width + x) * 4;
                    for (int channel = 0; channel < 4; ++channel)
                        out[channel] = static_cast<uint8_t>((a[channel] * 8 + weight * (b[channel] - a[channel])) >> 3);
                    if (set.punchThrough[localY][localX])
                        out[3] = 0;
                }
            }
        }
    return true;
}
