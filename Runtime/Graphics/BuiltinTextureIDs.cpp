#include "Runtime/Graphics/BuiltinTextureIDs.h"

#include <array>

namespace
{
std::array<TextureID, kTexDimAny + 1> s_DefaultTextures{};

bool IsDimension(int dimension)
{
    return dimension >= kTexDimNone && dimension <= kTexDimAny;
}
}

TextureID GetBuiltinTextureIDByIndex(int dimension)
{
    return IsDimension(dimension) ? s_DefaultTextures[dimension] : 0;
}

void SetBuiltinTextureIDByIndex(int dimension, TextureID texture)
{
    if (IsDimension(dimension))
        s_DefaultTextures[dimension] = texture;
}

void ClearBuiltinTextureIDs()
{
    s_DefaultTextures.fill(0);
}
