#pragma once

// Places glyph rectangles into a dynamic font's texture. Candidate corners
// are kept ordered by x + y (ties by x), so glyphs fill the texture from its
// origin outwards; a found place is slid towards the origin as far as it
// stays free.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class FontAtlasPacker
{
public:
    // Pixels of the texture, row 0 first.
    struct Rect
    {
        int x, y, width, height;
        bool operator==(const Rect&) const = default;
    };
    using Position = std::pair<int, int>;
    struct PositionLess
    {
        bool operator()(const Position& a, const Position& b) const
        {
            const int64_t sumA = static_cast<int64_t>(a.first) + a.second;
            const int64_t sumB = static_cast<int64_t>(b.first) + b.second;
            return sumA != sumB ? sumA < sumB : a.first < b.first;
        }
    };
    using Positions = std::set<Position, PositionLess>;

    FontAtlasPacker() { Reset(256, 256); }

    // An empty texture of the size: nothing placed, the origin the only candidate.
    void Reset(int width, int height);
    // Finds a free place for a rectangle of the size and takes it; false when the texture is full.
    bool Place(int width, int height, Rect& placed);
    // Inside the texture and overlapping no placed rectangle (touching edges do not overlap).
    bool IsRectFree(const Rect& rect) const;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    const std::vector<Rect>& GetPlaced() const { return m_Placed; }
    const Positions& GetFreePositions() const { return m_FreePositions; }
    // For tests that start from a given set of candidates.
    void SetFreePositions(const Positions& positions);

private:
    // Searches the candidates from the scan position to the end.
    bool SearchFrom(Positions::iterator start, int width, int height, Rect& placed, Positions::iterator& used) const;

    int m_Width = 0;
    int m_Height = 0;
    std::vector<Rect> m_Placed;
    Positions m_FreePositions;
    Positions::iterator m_Scan;
};
