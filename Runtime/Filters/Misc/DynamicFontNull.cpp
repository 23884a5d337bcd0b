// The null dynamic-font back end: this platform renders no glyphs at run
// time, so a dynamic font keeps a blank texture and measures every character 0.

#include "Runtime/Filters/Misc/Font.h"

#include "Runtime/Utilities/LogAssert.h"

void Font::InitializeDynamicFont()
{
}

void Font::ReleaseDynamicFont()
{
}

void Font::LoadDynamicFont()
{
    ErrorStringObject("Dynamic Font Rendering is not supported on this platform!", GetInstanceID());
}

bool Font::HasDynamicCharacter(int)
{
    return false;
}
