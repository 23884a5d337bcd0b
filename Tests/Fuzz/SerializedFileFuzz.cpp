// libFuzzer target: any bytes as a serialized file in memory blocks; when the
// file opens, every object of its table is read and destroyed again.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Classes/RegisterPlayerClasses.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

// Every class the player is built with, set up as the content builder sets
// it up, so that objects of any stored class reach their transfer routines;
// the classes that take texture names from the device find one, as they do
// in the player.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetGfxDevice(new RecordingGfxDevice());
    RegisterPlayerClasses();
    RegisterAllClasses();
    InitializeAllClasses();
    Zorvo::GameObject::InitializeMessageIdentifiers();
    Object::CallClassInitFunctions();
    Zorvo::GameObject::InitializeMessageHandlers();
    TagManager::RegisterDefaultTagsAndLayers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t blockCount = size / kSerializedFileMemoryBlockSize + 1;
    std::vector<std::vector<uint8_t>> storage(blockCount, std::vector<uint8_t>(kSerializedFileMemoryBlockSize, 0));
    std::vector<uint8_t*> blocks;
    for (size_t i = 0; i < blockCount; ++i)
    {
        const size_t offset = i * kSerializedFileMemoryBlockSize;
        std::memcpy(storage[i].data(), data + offset, std::min(kSerializedFileMemoryBlockSize, size - offset));
        blocks.push_back(storage[i].data());
    }
    SerializedFile file;
    if (!file.OpenFromMemory(blocks.data(), size, 0, 0))
        return 0;
    for (const SerializedObjectEntry& entry : std::vector<SerializedObjectEntry>(file.GetObjectTable()))
    {
        Object* object = nullptr;
        file.ReadObject(entry.localID, 0, 0, true, object);
        if (object != nullptr)
            Object::Delete(object);
    }
    return 0;
}
