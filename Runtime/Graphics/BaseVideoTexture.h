#pragma once

// BaseVideoTexture: the base of textures whose pixels arrive as frames (the
// device camera's texture). Frames are kept in a 32-bit CPU buffer one pixel
// larger than the video in each direction where the power-of-two device
// texture leaves room; the spare row and column repeat the video's edge so
// bilinear sampling at the border reads no stale texels. Every video texture
// is in one list, through which the player loop updates, pauses and stops them.

#include <cstdint>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture.h"

// Not a registered class of its own: it shares Texture's class ID, and each
// concrete video texture registers itself with Texture as its base.
class BaseVideoTexture : public Texture
{
public:
    explicit BaseVideoTexture(MemoryLabel label);
    ~BaseVideoTexture() override;

    int GetRuntimeMemorySize() const override { return m_GLWidth * m_GLHeight * 4; }
    int GetDimension() const override { return kTexDim2D; }
    // The video part of the buffer converted into the caller's image; false without a buffer.
    bool ReadImageCopy(ImageReference& image, int frame) override;
    int GetImageWidth() const override { return m_VideoWidth; }
    int GetImageHeight() const override { return m_VideoHeight; }
    bool HasMipLevels() const override { return false; }
    void ReuploadToDevice() override {}

    // Takes and uploads a new frame: calls InitVideoMemory before the first
    // UploadFrame and fills the buffer rows bottom-up in the buffer format.
    virtual void Update() = 0;
    virtual void Play() { m_IsPlaying = true; }
    virtual void Pause() { m_IsPlaying = false; }
    virtual void Stop() { m_IsPlaying = false; }
    virtual bool IsPlaying() const { return m_IsPlaying; }
    virtual int GetBufferTextureFormat() const { return kTexFormatARGB32; }

    // (Re)creates the frame buffer and the device texture for a frame size.
    void InitVideoMemory(int width, int height);
    // Copies the frame buffer, with its repeated edges, into the device texture.
    void UploadFrame();
    void ReleaseVideoMemory();

    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    int GetBufferWidth() const { return m_BufferWidth; }
    int GetBufferHeight() const { return m_BufferHeight; }
    // Row 0 is the bottom row; GetBufferWidth() pixels per row.
    uint32_t* GetImageBuffer() { return m_ImageBuffer; }
    const uint32_t* GetImageBuffer() const { return m_ImageBuffer; }
    bool WasUploadedThisFrame() const { return m_UploadedThisFrame; }

private:
    int m_VideoWidth = 16;
    int m_VideoHeight = 16;
    int m_GLWidth = 16;
    int m_GLHeight = 16;
    int m_BufferWidth = 0;
    int m_BufferHeight = 0;
    // The allocation starts one spare row before the image.
    uint32_t* m_Allocation = nullptr;
    uint32_t* m_ImageBuffer = nullptr;
    bool m_IsPlaying = false;
    bool m_UploadedThisFrame = false;

    friend void UpdateAllVideoTextures();
};

// Player loop, once per frame after the scripts.
void UpdateAllVideoTextures();
// Application pause and player shut-down.
void PauseAllVideoTextures();
void StopAllVideoTextures();
