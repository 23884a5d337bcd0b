#include "Runtime/Serialize/PathNamePersistentManager.h"

#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Utilities/Word.h"

namespace
{
const char* const kTypeNameEquivalences[][2] = {
    {"PPtr<TransformComponent>", "PPtr<Transform>"},
    {"PPtr<FileTexture>", "PPtr<Texture2D>"},
    {"PPtr<FileTexture>", "PPtr<Texture>"},
    {"PPtr<Animation>", "PPtr<AnimationClip>"},
    {"PPtr<GOComponent>", "PPtr<Component>"},
    {"PPtr<Script>", "PPtr<TextAsset>"},
    {"UniqueIdentifier", "GUID"},
    {"Vector3f", "Vector2f"},
    {"Vector3f", "Vector4f"},
    {"vector_set", "set"},
    {"vector_map", "map"},
    {"map", "vector"},
    {"set", "vector"},
    {"list", "vector"},
    {"deque", "vector"},
    {"dynamic_array", "vector"},
    {"TypelessData", "dynamic_array"},
    {"tricky_vector", "vector"},
    {"PPtr<DataTemplate>", "PPtr<Prefab>"},
    {"PPtr<EditorExtension>", "PPtr<Object>"},
};
} // namespace

PathNamePersistentManager::PathNamePersistentManager(int options, int maximumCachedBlocks)
    : PersistentManager(options, maximumCachedBlocks)
{
    for (const auto& pair : kTypeNameEquivalences)
        RegisterTypeNameEquivalence(pair[0], pair[1]);
}

PathNamePersistentManager::~PathNamePersistentManager() = default;

int PathNamePersistentManager::FindOrAddPath(const std::string& path, bool create)
{
    const std::string key = ToLower(path);
    auto found = m_PathToIndex.find(key);
    if (found != m_PathToIndex.end())
        return found->second;
    if (!create)
        return -1;
    const int index = static_cast<int>(m_Paths.size());
    m_PathToIndex.emplace(key, index);
    m_Paths.push_back(path);
    AddStreamSlot();
    return index;
}

std::string PathNamePersistentManager::GetPathOfIndex(int fileIndex)
{
    if (fileIndex < 0 || static_cast<size_t>(fileIndex) >= m_Paths.size())
        return std::string();
    return m_Paths[static_cast<size_t>(fileIndex)];
}

ExternalFileRecord PathNamePersistentManager::GetExternalRecordOfIndex(int fileIndex)
{
    ExternalFileRecord record;
    record.pathName = GetPathOfIndex(fileIndex);
    return record;
}
