#pragma once

#include <cstdint>

// What a block of memory is for. Labels 0..72 are permanent; label 74 + n is
// the temporary twin of permanent label n and is served by the calling
// thread's stack allocator when it has one.
using MemoryLabel = int32_t;

// The permanent labels, in value order. Written once: the constants, the
// temporary twins and the name table are all derived from this list.
#define ZORVO_PERMANENT_MEMORY_LABELS(X) \
    X(Default) X(Permanent) X(NewDelete) X(MallocFree) X(PVS) X(DynamicGeometry) \
    X(VertexData) X(ImmediateGeometry) X(Geometry) X(BatchedGeometry) X(Particles) \
    X(Texture) X(TextureCache) X(Animation) X(Audio) X(AudioData) X(AudioProcessing) \
    X(Font) X(Physics) X(Serialization) X(IO) X(IO2) X(ThreadStack) X(TextAsset) \
    X(GarbageCollector) X(GLib) X(GLibImage) X(Mono) X(MonoCode) X(BaseObject) \
    X(Resource) X(Renderer) X(Transform) X(File) X(TempOverflow) X(Network) X(WebCam) \
    X(Profiler) X(MemoryProfiler) X(MemoryProfilerString) X(Skinning) X(Terrain) \
    X(Shadow) X(STL) X(DynamicArray) X(UTF16String) X(Utility) X(PoolAlloc) \
    X(Navigation) X(AssetServerCache) X(TypeTree) X(ScriptManager) X(EditorGui) \
    X(EditorUtility) X(VersionControl) X(UndoBuffer) X(AssetDatabase) X(WiiDefault1) \
    X(WiiDefault2) X(WiiRVLAux1) X(WiiRVLAux2) X(WiiRenderTexture) X(WiiStrapReminder) \
    X(WiiHBM) X(WiiMovie) X(WiiInput) X(WiiNand) X(WiiVI) X(WiiSkinning) X(WiiPThreads) \
    X(PS3VideoMemory) X(PS3RingBuffers) X(PS3RSXBuffers)

enum : MemoryLabel
{
#define ZORVO_PERMANENT_LABEL_CONSTANT(name) kMem##name,
    ZORVO_PERMANENT_MEMORY_LABELS(ZORVO_PERMANENT_LABEL_CONSTANT)
#undef ZORVO_PERMANENT_LABEL_CONSTANT
    kMemLabelSeperator,
#define ZORVO_TEMPORARY_LABEL_CONSTANT(name) kMem##name##Temp,
    ZORVO_PERMANENT_MEMORY_LABELS(ZORVO_TEMPORARY_LABEL_CONSTANT)
#undef ZORVO_TEMPORARY_LABEL_CONSTANT
    kMemLabelCount
};

static_assert(kMemLabelSeperator == 73, "73 permanent labels precede the separator");
static_assert(kMemLabelCount == 147, "every permanent label has exactly one temporary twin");

// The separator and the twins are served by the thread's stack, when it has one.
constexpr bool IsTemporaryLabel(MemoryLabel label)
{
    return label >= kMemLabelSeperator && label < kMemLabelCount;
}

// The label's name as used in messages; "Custom" for anything outside 0..146.
const char* GetMemoryLabelName(MemoryLabel label);
