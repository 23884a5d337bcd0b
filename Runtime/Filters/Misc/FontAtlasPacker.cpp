#include "Runtime/Filters/Misc/FontAtlasPacker.h"

void FontAtlasPacker::Reset(int width, int height)
{
    m_Width = width;
    m_Height = height;
    m_Placed.clear();
    m_FreePositions.clear();
    m_FreePositions.insert(Position(0, 0));
    m_Scan = m_FreePositions.begin();
}

void FontAtlasPacker::SetFreePositions(const Positions& positions)
{
    m_FreePositions = positions;
    m_Scan = m_FreePositions.begin();
}

bool FontAtlasPacker::IsRectFree(const Rect& rect) const
{
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > m_Width || rect.y + rect.height > m_Height)
        return false;
    for (const Rect& other : m_Placed)
        if (rect.x < other.x + other.width && other.x < rect.x + rect.width && rect.y < other.y + other.height &&
            other.y < rect.y + rect.height)
            return false;
    return true;
}

bool FontAtlasPacker::SearchFrom(Positions::iterator start, int width, int height, Rect& placed,
                                 Positions::iterator& used) const
{
    for (Positions::iterator it = start; it != m_FreePositions.end(); ++it)
    {
        Rect rect{it->first, it->second, width, height};
        if (!IsRectFree(rect))
            continue;
        while (rect.x - 1 > 0 && IsRectFree(Rect{rect.x - 1, rect.y, width, height}))
            --rect.x;
        while (rect.y - 1 > 0 && IsRectFree(Rect{rect.x, rect.y - 1, width, height}))
            --rect.y;
        placed = rect;
        used = it;
        return true;
    }
    return false;
}

bool FontAtlasPacker::Place(int width, int height, Rect& placed)
{
    Positions::iterator used;
    if (!SearchFrom(m_Scan, width, height, placed, used) &&
        (m_Scan == m_FreePositions.begin() || !SearchFrom(m_FreePositions.begin(), width, height, placed, used)))
        return false;
    m_Placed.push_back(placed);
    m_Scan = m_FreePositions.erase(used);
    m_FreePositions.insert(Position(placed.x + placed.width, placed.y));
    m_FreePositions.insert(Position(placed.x, placed.y + placed.height));
    if (m_Scan == m_FreePositions.end())
        m_Scan = m_FreePositions.begin();
    return true;
}
