#pragma once

// Where a style puts things: the state look a control's flags pick, the
// rounded rectangle it is drawn in, and the placement of image and text
// inside the padded rectangle by image placement and alignment.

#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

class Texture;

enum ImagePlacement
{
    kImageLeft = 0,
    kImageAbove = 1,
    kImageOnly = 2,
    kTextOnly = 3
};

enum TextClipping
{
    kTextOverflow = 0,
    kTextClip = 1
};

// Null when the look's background does not resolve to a texture.
Texture* GetBackground(const GUIStateLook& look);

// Reads the GUI's enabled flag; a look without a background is never chosen over normal.
const GUIStateLook& ChooseState(const GUIStyle& style, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);

// The fixed width and height replace the rect's where they are not 0.
Rectf ApplyFixedSize(const GUIStyle& style, const Rectf& rect);
// Each edge to the nearest whole pixel.
Rectf RoundEdges(const Rectf& rect);
Rectf RemovePadding(const GUIStyle& style, const Rectf& rect);

struct ContentPlacement
{
    // A zero width means that part is not drawn.
    Rectf image{0.0f, 0.0f, 0.0f, 0.0f};
    Rectf text{0.0f, 0.0f, 0.0f, 0.0f};
    // Whether the content overflows a clipping style, and the clip to set then
    // (before intersecting with the current clip).
    bool clips = false;
    Rectf clip{0.0f, 0.0f, 0.0f, 0.0f};
};

// textSize is the laid-out text's, imageSize the texture's unscaled size ((0, 0) for none).
ContentPlacement PlaceContent(const GUIStyle& style, const Rectf& rect, Vector2f textSize, Vector2f imageSize);

// The intersection of two rects, never of negative size.
Rectf IntersectRects(const Rectf& a, const Rectf& b);

// Maps a screen point inside rect into the opaque inner 14 x 14 texels of the
// 16 x 16 clip texture; an empty rect scales to infinity, clipping everything.
Matrix4x4f GUIClipTextureMatrix(const Rectf& rect);
