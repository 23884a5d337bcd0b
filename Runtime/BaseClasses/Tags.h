#pragma once

// Layer: the object model's classes, above the serializers (Tests/Layers/LayerOrder.cmake).
// Tags and layers: the process-wide name tables behind game objects' 16-bit
// tags and their layers 0..31, filled with the built-in defaults at start-up
// and with the project's own entries when the TagManager is read.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"

class TagManager : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(TagManager, GlobalGameManager, 78, false)
    ZORVO_DECLARE_SERIALIZE(TagManager)
public:
    explicit TagManager(MemoryLabel label) : GlobalGameManager(label) {}

    static void RegisterDefaultTagsAndLayers();
    static void RegisterTag(uint32_t value, const std::string& name);
    static void RegisterLayer(uint32_t number, const std::string& name);
    static const std::string& TagToString(uint32_t value);
    // -1 when the name is no tag.
    static int StringToTag(const std::string& name);
    // Reports "Layer index out of bounds" for numbers outside 0..31.
    static const std::string& LayerToString(uint32_t number);
    // -1 when the name is no layer.
    static int StringToLayer(const std::string& name);

    // What a read fills into the tables: the project's tags get 20000 + their
    // index; user layers 8..31 take the names read, built-in layers keep theirs.
    static void ApplySerializedTagsAndLayers(const std::vector<std::string>& tags, const std::string (&layers)[32]);
    // What a write stores: the project's tags in value order, always ending
    // with an empty name, and the 32 layer names.
    static std::vector<std::string> CollectSerializedTags();

    static constexpr uint32_t kFirstUserTag = 20000;
    static constexpr uint32_t kLastUserTag = 30000;
    static constexpr int kLayerCount = 32;
    static constexpr int kFirstUserLayer = 8;
};

// The layer a reset game object gets.
int GetDefaultLayer();

// Empties the tag and layer tables; for tests.
void ResetTagsAndLayersForTests();

ZORVO_DECLARE_CLASS_REGISTRATION(TagManager);
