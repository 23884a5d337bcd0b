#pragma once

// Recording devices for measurements that run many frames: nothing they
// are given piles up, so a frame costs the same and allocates the same
// every time, and fixed-function shaders run on them.

#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

// Keeps only the latest chunk.
class ForgetfulDynamicVBO : public RecordingDynamicVBO
{
public:
    void DrawChunk(const VertexChannelBindings& channels, int primitiveCount) override
    {
        RecordingDynamicVBO::DrawChunk(channels, primitiveCount);
        chunks.erase(chunks.begin(), chunks.end() - 1);
    }
};

// Texture combiners of any stage count, made and applied without a record.
template<class Device>
class WithTextureCombiners : public Device
{
public:
    TextureCombinersHandle CreateTextureCombiners(int, const TextureCombinerDesc*,
                                                  const Vantrel::PropertySheet*) override
    {
        return new TextureCombiners();
    }
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override
    {
        delete combiners;
        combiners = nullptr;
    }
};

class ForgetfulRecordingDevice : public WithTextureCombiners<RecordingGfxDevice>
{
public:
    DynamicVBO& GetDynamicVBO() override { return forgetful; }
    ForgetfulDynamicVBO forgetful;
};
