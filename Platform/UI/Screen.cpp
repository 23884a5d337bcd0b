#include "Platform/UI/Screen.h"

Screen& Screen::Main()
{
    static Screen screen;
    return screen;
}

void Screen::SetSizeAndScale(Size size, float scale)
{
    m_Size = size;
    m_Scale = scale;
}
