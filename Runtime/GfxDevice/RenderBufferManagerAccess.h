#pragma once

// The one pool of temporary render textures. InitRenderBufferManager and
// ReleaseRenderBufferManager (textures) make and destroy it and store it
// here; the accessor never creates one.

class RenderBufferManager;

// Null before the pool is made and after it is destroyed.
RenderBufferManager* GetRenderBufferManager();
void SetRenderBufferManager(RenderBufferManager* manager);
