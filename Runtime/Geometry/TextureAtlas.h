#pragma once

#include "Runtime/Math/Rect.h"

#include <memory>

class AtlasTexture;

// A node of the packing tree: a leaf until split, then two children that
// share its rectangle (pixels).
struct TextureAtlasNode
{
    std::unique_ptr<TextureAtlasNode> firstChild;
    std::unique_ptr<TextureAtlasNode> secondChild;
    float x = 0, y = 0, width = 0, height = 0;
    bool used = false;
};

// The leaf a width x height texture was placed in, or null when it does not fit.
// With alignTo4 splits fall on multiples of 4 (block-compressed atlases).
TextureAtlasNode* InsertIntoAtlasNode(TextureAtlasNode& node, int width, int height, float padding, bool alignTo4);

// Packs the textures into atlas and gives, per input, the rectangle it occupies
// in normalised atlas coordinates; null inputs get (0, 0, 0, 0) and repeated
// textures share one rectangle. The atlas is limited to maxAtlasSize and to
// the device's maximum texture size. With upload the atlas goes to the device
// (its mip maps rebuilt when uncompressed, optionally no longer readable).
bool PackTextureAtlas(AtlasTexture* atlas, int maxAtlasSize, int textureCount, AtlasTexture* const* textures,
                      Rectf* outRects, int padding, bool upload, bool makeNoLongerReadable,
                      int deviceMaxTextureSize);

// The packer over distinct textures; extraTextureFlags go to the atlas's image storage.
bool PackAtlas(AtlasTexture* atlas, int maxAtlasSize, int textureCount, AtlasTexture* const* textures,
               Rectf* outRects, int padding, int extraTextureFlags);
