#include "Runtime/Geometry/TextureAtlas.h"

#include "Runtime/Geometry/AtlasTexture.h"
#include "Runtime/Geometry/NextPowerOfTwo.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Sections: tree insertion; atlas size and content mode; block copy of
// compressed atlases; pixel copy of uncompressed atlases; the entry points.

namespace
{
enum AtlasFormat
{
    kAtlasRGBA32 = 4,
    kAtlasARGB32 = 5,
    kAtlasDXT1 = 10,
    kAtlasDXT5 = 12
};

enum AtlasMode
{
    kModeUncompressed = 0,
    kModeDXT1 = 1,
    kModeDXT5 = 2
};

constexpr int kMaxShrinkSteps = 100;
constexpr int kImageStorageWithMipMaps = 1;
constexpr int kKeepDeviceTexture = 4;

int AtlasFormatForMode(int mode)
{
    return mode == kModeDXT1 ? kAtlasDXT1 : mode == kModeDXT5 ? kAtlasDXT5 : kAtlasARGB32;
}

// The block- and bit-compressed texture formats, whose mip maps cannot be rebuilt.
bool IsCompressedFormat(int format)
{
    return (format >= 10 && format <= 20) || (format >= 30 && format <= 36) || (format >= 38 && format <= 40);
}

int BytesPerBlock(int format)
{
    return format == kAtlasDXT1 ? 8 : 16;
}

int RoundUpTo4(int v)
{
    return (v + 3) & ~3;
}

struct PackedTexture
{
    int width;
    int height;
    TextureAtlasNode* leaf;
};
}

// ---- Tree insertion ----

TextureAtlasNode* InsertIntoAtlasNode(TextureAtlasNode& node, int width, int height, float padding, bool alignTo4)
{
    if (node.firstChild)
    {
        if (TextureAtlasNode* leaf = InsertIntoAtlasNode(*node.firstChild, width, height, padding, alignTo4))
            return leaf;
        return InsertIntoAtlasNode(*node.secondChild, width, height, padding, alignTo4);
    }

    if (node.used)
        return nullptr;
    if (width > node.width - padding || height > node.height - padding)
        return nullptr;

    const float spareWidth = node.width - width;
    const float spareHeight = node.height - height;
    if ((spareWidth <= 2 * padding && spareHeight <= 2 * padding) || (alignTo4 && spareWidth < 4 && spareHeight < 4))
    {
        node.used = true;
        return &node;
    }

    // Split where there is more room: the first child takes the texture's side
    // plus padding; the second starts at that side's integer step (on the
    // 4-pixel grid when aligning) and runs to the parent's far edge.
    const bool splitAcross = spareWidth > spareHeight;
    const float firstSize = (splitAcross ? width : height) + padding;
    int step = static_cast<int>(firstSize);
    if (alignTo4)
        step = RoundUpTo4(step);
    node.firstChild = std::make_unique<TextureAtlasNode>();
    node.secondChild = std::make_unique<TextureAtlasNode>();
    TextureAtlasNode& first = *node.firstChild;
    TextureAtlasNode& second = *node.secondChild;
    first.x = second.x = node.x;
    first.y = second.y = node.y;
    first.width = second.width = node.width;
    first.height = second.height = node.height;
    if (splitAcross)
    {
        first.width = firstSize;
        second.x = node.x + step;
        second.width = node.x + node.width - second.x;
    }
    else
    {
        first.height = firstSize;
        second.y = node.y + step;
        second.height = node.y + node.height - second.y;
    }
    return InsertIntoAtlasNode(first, width, height, padding, alignTo4);
}

namespace
{
// ---- Atlas size and content mode ----

// Sizes, mode and mip-map presence of the inputs, before packing.
int ChooseSizesAndMode(int maxSize, int count, AtlasTexture* const* textures, std::vector<PackedTexture>& packed,
                       bool& anyHasMipLevels)
{
    int mode = kModeDXT1;
    bool anyWithoutMipLevels = false;
    anyHasMipLevels = false;
    for (int i = 0; i < count; ++i)
    {
        AtlasTexture& texture = *textures[i];
        int width = texture.GetImageWidth();
        int height = texture.GetImageHeight();
        while (width > maxSize && width > 4)
        {
            width /= 2;
            mode = kModeUncompressed;
        }
        while (height > maxSize && height > 4)
        {
            height /= 2;
            mode = kModeUncompressed;
        }
        packed[i] = PackedTexture{width, height, nullptr};

        const int format = texture.GetTextureFormat();
        if (format == kAtlasDXT5 && mode == kModeDXT1)
            mode = kModeDXT5;
        else if (format != kAtlasDXT1 && format != kAtlasDXT5)
            mode = kModeUncompressed;

        if (texture.HasMipLevels())
            anyHasMipLevels = true;
        else
            anyWithoutMipLevels = true;
    }
    if (anyHasMipLevels && anyWithoutMipLevels)
        mode = kModeUncompressed;
    return mode;
}

bool InsertAll(TextureAtlasNode& root, const std::vector<int>& order, std::vector<PackedTexture>& packed,
               float padding, bool alignTo4)
{
    for (int index : order)
    {
        PackedTexture& texture = packed[index];
        texture.leaf = InsertIntoAtlasNode(root, texture.width, texture.height, padding, alignTo4);
        if (texture.leaf == nullptr)
            return false;
    }
    return true;
}

// Grows the atlas one step; at the maximum size shrinks the textures instead.
void GrowAtlas(int maxSize, int& atlasWidth, int& atlasHeight, std::vector<PackedTexture>& packed, int& mode,
               int& shrinkSteps)
{
    if (atlasWidth == maxSize)
    {
        if (atlasHeight != atlasWidth)
        {
            atlasHeight *= 2;
            return;
        }
        for (PackedTexture& texture : packed)
        {
            if (texture.width > 4 && texture.height > 4)
            {
                texture.width = (texture.width * 3) >> 2;
                texture.height = texture.height * 3 / 4;
            }
        }
        mode = kModeUncompressed;
        ++shrinkSteps;
    }
    else if (atlasHeight == maxSize)
        atlasWidth *= 2;
    else if (atlasWidth < atlasHeight)
        atlasWidth *= 2;
    else
        atlasHeight *= 2;
}

// ---- Block copy of compressed atlases ----

int CompressedLevelSize(int width, int height, int format)
{
    return (std::max(width, 4) / 4) * (std::max(height, 4) / 4) * BytesPerBlock(format);
}

// Copies the source's 4x4 blocks into the atlas level at block column
// x / 4, block row y / 4, clipped to the level. A DXT1 source in a DXT5 atlas
// gets an opaque alpha block in front of each colour block.
void CopyBlocksIntoAtlas(const AtlasImage& source, AtlasImage& destination, int x, int y)
{
    const int sourceBlockBytes = BytesPerBlock(source.format);
    const int destinationBlockBytes = BytesPerBlock(destination.format);
    const bool addAlphaBlocks = source.format == kAtlasDXT1 && destination.format == kAtlasDXT5;
    const int sourceColumns = (std::max(source.width, 4) + 3) / 4;
    const int sourceRows = (std::max(source.height, 4) + 3) / 4;
    const int destinationColumns = std::max(destination.width, 4) / 4;
    const int destinationRows = std::max(destination.height, 4) / 4;
    const int columns = std::min(sourceColumns, destinationColumns - x / 4);
    const int rows = std::min(sourceRows, destinationRows - y / 4);
    for (int row = 0; row < rows; ++row)
    {
        const uint8_t* from = source.data + static_cast<size_t>(row) * sourceColumns * sourceBlockBytes;
        uint8_t* to = destination.data +
                      (static_cast<size_t>(y / 4 + row) * destinationColumns + x / 4) * destinationBlockBytes;
        if (!addAlphaBlocks)
        {
            std::memcpy(to, from, static_cast<size_t>(std::max(columns, 0)) * sourceBlockBytes);
            continue;
        }
        for (int column = 0; column < columns; ++column)
        {
            std::memset(to + column * 16, 0xFF, 8);
            std::memcpy(to + column * 16 + 8, from + column * 8, 8);
        }
    }
}

void FillCompressedAtlas(AtlasTexture& atlas, int atlasFormat, AtlasTexture* const* textures,
                         const std::vector<int>& order, const std::vector<PackedTexture>& packed)
{
    const int atlasMipCount = atlas.GetMipmapCount();
    for (int level = 0; level < atlasMipCount; ++level)
    {
        AtlasImage image;
        if (atlas.GetImageReference(image, level))
            std::memset(image.data, 0, CompressedLevelSize(image.width, image.height, atlasFormat));
    }

    for (int index : order)
    {
        AtlasTexture& texture = *textures[index];
        AtlasImage source;
        if (!texture.GetImageReference(source, 0))
        {
            ErrorStringMsg("Could not read texture data for texture '%s'. Make sure that Read/Write access is enabled "
                           "in the texture importer advanced settings\n",
                           texture.GetName());
            continue;
        }
        int x = static_cast<int>(packed[index].leaf->x);
        int y = static_cast<int>(packed[index].leaf->y);
        int width = packed[index].width;
        int height = packed[index].height;
        const int levels = std::min(texture.GetMipmapCount(), atlasMipCount);
        for (int level = 0; level < levels; ++level)
        {
            AtlasImage destination;
            if (!texture.GetImageReference(source, level) || !atlas.GetImageReference(destination, level))
                break;
            CopyBlocksIntoAtlas(source, destination, x, y);
            x /= 2;
            y /= 2;
            width /= 2;
            height /= 2;
            if (x % 4 != 0 || y % 4 != 0 || width < 4 || height < 4)
                break;
        }
    }
}

// ---- Pixel copy of uncompressed atlases ----

// Copies source (RGBA32 or ARGB32) into the ARGB32 destination at (x, y),
// clipped to the clip rectangle and to both images.
void BlitIntoAtlas(const AtlasImage& source, AtlasImage& destination, int x, int y, int clipWidth, int clipHeight)
{
    const int width = std::min({source.width, clipWidth, destination.width - x});
    const int height = std::min({source.height, clipHeight, destination.height - y});
    for (int row = 0; row < height; ++row)
    {
        const uint8_t* from = source.data + static_cast<size_t>(row) * source.rowBytes;
        uint8_t* to = destination.data + static_cast<size_t>(y + row) * destination.rowBytes + static_cast<size_t>(x) * 4;
        if (source.format == kAtlasARGB32)
        {
            std::memcpy(to, from, static_cast<size_t>(std::max(width, 0)) * 4);
            continue;
        }
        for (int column = 0; column < width; ++column)
        {
            to[column * 4 + 0] = from[column * 4 + 3];
            to[column * 4 + 1] = from[column * 4 + 0];
            to[column * 4 + 2] = from[column * 4 + 1];
            to[column * 4 + 3] = from[column * 4 + 2];
        }
    }
}

void FillUncompressedAtlas(AtlasTexture& atlas, const std::vector<int>& order, AtlasTexture* const* textures,
                           const std::vector<PackedTexture>& packed)
{
    const int atlasMipCount = atlas.GetMipmapCount();
    for (int level = 0; level < atlasMipCount; ++level)
    {
        AtlasImage image;
        if (atlas.GetImageReference(image, level))
            std::memset(image.data, 0, static_cast<size_t>(image.rowBytes) * image.height);
    }

    std::vector<uint8_t> readBack;
    for (int index : order)
    {
        AtlasTexture& texture = *textures[index];
        const TextureAtlasNode& leaf = *packed[index].leaf;
        const int levels = std::min(texture.GetMipmapCount(), atlasMipCount);
        for (int level = 0; level < levels; ++level)
        {
            AtlasImage destination;
            if (!atlas.GetImageReference(destination, level))
                break;
            const int x = static_cast<int>(leaf.x) >> level;
            const int y = static_cast<int>(leaf.y) >> level;
            const int leafWidth = std::max(static_cast<int>(leaf.width) >> level, 1);
            const int leafHeight = std::max(static_cast<int>(leaf.height) >> level, 1);
            const int placedWidth = std::max(packed[index].width >> level, 1);
            const int placedHeight = std::max(packed[index].height >> level, 1);

            // A texture reduced to fit, one without a CPU copy, or one in
            // another format is read back converted and at its placed size.
            AtlasImage source;
            const bool direct = texture.GetImageReference(source, level) &&
                                (source.format == kAtlasRGBA32 || source.format == kAtlasARGB32) &&
                                source.width == placedWidth && source.height == placedHeight;
            if (!direct)
            {
                readBack.assign(static_cast<size_t>(placedWidth) * placedHeight * 4, 0);
                source = AtlasImage{readBack.data(), placedWidth, placedHeight, placedWidth * 4, kAtlasRGBA32};
                texture.ReadImageCopy(source);
            }
            BlitIntoAtlas(source, destination, x, y, leafWidth, leafHeight);
        }
    }
}

// The maximum size as a power of two of at least 8, so that doubling the
// atlas always lands on it and the growth loop ends.
int AtlasSizeLimit(int maxSize)
{
    const uint32_t atLeast8 = static_cast<uint32_t>(std::max(maxSize, 8));
    const uint32_t next = NextPowerOfTwo(atLeast8);
    return static_cast<int>(next == atLeast8 ? next : next / 2);
}
}

// ---- Entry points ----

bool PackAtlas(AtlasTexture* atlas, int maxAtlasSize, int textureCount, AtlasTexture* const* textures,
               Rectf* outRects, int padding, int extraTextureFlags)
{
    const int maxSize = AtlasSizeLimit(maxAtlasSize);
    // Negative padding would make a split child equal to its parent.
    const float paddingPixels = static_cast<float>(std::max(padding, 0));

    std::vector<PackedTexture> packed(textureCount);
    bool anyHasMipLevels = false;
    int mode = ChooseSizesAndMode(maxSize, textureCount, textures, packed, anyHasMipLevels);

    std::vector<int> order(textureCount);
    for (int i = 0; i < textureCount; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&packed](int a, int b) {
        return int64_t(packed[a].width) * packed[a].height > int64_t(packed[b].width) * packed[b].height;
    });

    int64_t totalArea = 0;
    for (const PackedTexture& texture : packed)
        totalArea += int64_t(texture.width) * texture.height;
    int atlasWidth = std::min<int64_t>(maxSize, NextPowerOfTwo(static_cast<uint32_t>(std::sqrt(double(totalArea)))));
    atlasWidth = std::max(atlasWidth, 1);
    int atlasHeight = std::min<int64_t>(maxSize, NextPowerOfTwo(static_cast<uint32_t>(totalArea / atlasWidth)));
    atlasHeight = std::max(atlasHeight, 1);

    TextureAtlasNode root;
    int shrinkSteps = 0;
    while (true)
    {
        root = TextureAtlasNode();
        root.width = static_cast<float>(atlasWidth);
        root.height = static_cast<float>(atlasHeight);
        if (InsertAll(root, order, packed, paddingPixels, mode != kModeUncompressed))
            break;
        GrowAtlas(maxSize, atlasWidth, atlasHeight, packed, mode, shrinkSteps);
        if (shrinkSteps >= kMaxShrinkSteps)
            return false;
    }

    const float atlasW = static_cast<float>(atlasWidth);
    const float atlasH = static_cast<float>(atlasHeight);
    for (int i = 0; i < textureCount; ++i)
    {
        const float x = packed[i].leaf->x;
        const float y = packed[i].leaf->y;
        const float w = static_cast<float>(packed[i].width);
        const float h = static_cast<float>(packed[i].height);
        outRects[i] = Rectf(x / atlasW, y / atlasH, (w + x) / atlasW - x / atlasW, (h + y) / atlasH - y / atlasH);
    }

    const int atlasFormat = AtlasFormatForMode(mode);
    const int flags = extraTextureFlags | (anyHasMipLevels ? kImageStorageWithMipMaps : 0);
    if (!atlas->CreateImageStorage(atlasWidth, atlasHeight, atlasFormat, flags, 1))
        return false;

    if (mode == kModeUncompressed)
        FillUncompressedAtlas(*atlas, order, textures, packed);
    else
        FillCompressedAtlas(*atlas, atlasFormat, textures, order, packed);
    return true;
}

bool PackTextureAtlas(AtlasTexture* atlas, int maxAtlasSize, int textureCount, AtlasTexture* const* textures,
                      Rectf* outRects, int padding, bool upload, bool makeNoLongerReadable,
                      int deviceMaxTextureSize)
{
    maxAtlasSize = std::min(maxAtlasSize, deviceMaxTextureSize);

    std::vector<AtlasTexture*> distinct;
    std::vector<int> distinctIndex(textureCount, -1);
    for (int i = 0; i < textureCount; ++i)
    {
        if (textures[i] == nullptr)
        {
            outRects[i] = Rectf(0, 0, 0, 0);
            continue;
        }
        auto found = std::find(distinct.begin(), distinct.end(), textures[i]);
        distinctIndex[i] = static_cast<int>(found - distinct.begin());
        if (found == distinct.end())
            distinct.push_back(textures[i]);
    }

    if (!distinct.empty())
    {
        std::vector<Rectf> distinctRects(distinct.size());
        const int flags = upload ? 0 : kKeepDeviceTexture;
        if (!PackAtlas(atlas, maxAtlasSize, static_cast<int>(distinct.size()), distinct.data(), distinctRects.data(),
                       padding, flags))
            return false;
        for (int i = 0; i < textureCount; ++i)
            if (distinctIndex[i] >= 0)
                outRects[i] = distinctRects[distinctIndex[i]];
    }

    if (upload)
    {
        if (!IsCompressedFormat(atlas->GetTextureFormat()))
            atlas->RebuildMipMap();
        if (makeNoLongerReadable)
            atlas->SetReadable(false);
        atlas->UploadToDevice();
    }
    return true;
}
