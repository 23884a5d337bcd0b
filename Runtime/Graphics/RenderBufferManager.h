#pragma once

// The pool of temporary render textures behind RenderTexture.GetTemporary
// and the image filters. A request reuses the longest-unused released
// texture of identical parameters; released textures not reused within
// kMaxUnusedFrames frames are destroyed.

#include <list>
#include <set>

#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Serialize/PoolAllocator.h"

class RenderTexture;

// Read-write modes of a request.
enum RenderTextureReadWrite
{
    kRTReadWriteDefault = 0,  // sRGB in a linear player
    kRTReadWriteLinear = 1,
    kRTReadWriteSRGB = 2
};

class RenderBufferManager
{
public:
    static constexpr int kMaxUnusedFrames = 15;

    RenderBufferManager();
    // Destroys every pooled texture.
    ~RenderBufferManager();
    RenderBufferManager(const RenderBufferManager&) = delete;
    RenderBufferManager& operator=(const RenderBufferManager&) = delete;

    // Null for an impossible request. Sizes below 1 ask for the current
    // camera's pixel size; this player has no render manager yet, so they get null.
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int colorFormat, bool cubemap,
                                 bool discardHint, int readWrite);
    // Reports textures that did not come from GetTempBuffer.
    void ReleaseTempBuffer(RenderTexture* texture);
    // Once per frame.
    void GarbageCollect();
    // Destroys every pooled texture, handed out or free.
    void Cleanup();

    int GetFreeCount() const { return static_cast<int>(m_FreeTextures.size()); }
    int GetTakenCount() const { return static_cast<int>(m_TakenTextures.size()); }

private:
    struct FreeEntry
    {
        int frameStamp;
        int instanceID;
    };
    // Big enough for a list or tree node of one int pair on this host.
    static constexpr size_t kNodeBlockSize = 48;
    using FreeList = std::list<FreeEntry, PoolAllocator<FreeEntry>>;
    using TakenSet = std::set<int, std::less<int>, PoolAllocator<int>>;

    RenderTexture* TakeMatchingFree(int width, int height, int depthFormat, int colorFormat, bool cubemap, bool sRGB);

    FreeList m_FreeTextures;
    TakenSet m_TakenTextures;
    int m_CreatedCount = 0;
    int m_FrameCounter = 0;
};

// Engine start and shutdown: make and destroy the one pool (GetRenderBufferManager).
void InitRenderBufferManager();
void ReleaseRenderBufferManager();
