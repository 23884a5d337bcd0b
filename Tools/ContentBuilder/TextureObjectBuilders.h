#pragma once

// Content-builder description of a 2D texture:
//   Texture2D: either "png": path of a PNG or JPEG file (decoded as the
//              engine decodes downloaded images), or "width", "height",
//              "format" (a name such as "RGBA32" or a code) and "pixels":
//              the bytes of level 0, or of the whole mip chain, bottom row first;
//              "mipMap": build the mip chain from level 0, "readable",
//              "filterMode", "wrapMode", "anisoLevel", "mipBias".
void RegisterTextureObjectBuilders();
