#pragma once

// PNG and JPEG files to and from engine images. Images store their rows
// bottom-up (row 0 is the bottom of the picture), files top-down.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

struct DecodedImage
{
    int width = 0;
    int height = 0;
    int format = 0;
    std::vector<uint8_t> pixels;
};

// Decoded images stay below this many pixels (8192 x 8192), and no side is
// longer than a texture's (kMaxTextureSide); both are checked against the
// file's header before any pixel memory is taken.
constexpr long long kMaxDecodedImagePixels = 1LL << 26;
// Loading an image into a texture holds about this many bytes a pixel at its
// peak: the decoded rows, the texture's image and mip chain, the upload.
constexpr long long kImageLoadBytesPerPixel = 16;

// Empty when a width x height image of that kind ("PNG") may be decoded: within
// the cap, and within the memory available (in MB, 0 when unknown) at its peak;
// else the refusal, naming the size and why.
std::string DecodedImageRefusal(const char* kind, long long width, long long height, uint64_t availableMB);
// The refusal for the memory available now, reported; true when there is none.
bool DecodedImageFits(const char* kind, long long width, long long height);

// The data starts with the 8-byte PNG signature.
bool HasPNGSignature(const uint8_t* data, size_t size);
// PNG into ARGB32; false for data that is not a whole, decodable PNG.
bool DecodePNGImage(const uint8_t* data, size_t size, DecodedImage& image);
// JPEG into RGB24; a truncated file decodes what arrived. False for data the
// library rejects.
bool DecodeJPEGImage(const uint8_t* data, size_t size, DecodedImage& image);
// 8-bit RGB for RGB24 and RGB565 images, 8-bit RGBA for the rest; true when
// bytes were produced.
bool EncodeImageToPNG(const ImageReference& image, std::vector<uint8_t>& bytes);
// The 8 x 8 RGB24 red question mark shown for undecodable files.
DecodedImage MakePlaceholderImage();
