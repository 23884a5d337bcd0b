#include "Runtime/Serialize/Remapper.h"

#include <cstdint>

int Remapper::GetOrCreateInstanceID(const SerializedObjectIdentifier& identifier)
{
    if (identifier.serializedFileIndex == -1)
        return 0;
    if (identifier.serializedFileIndex == m_PreallocatedFileIndex && FitsPreallocatedRange(identifier))
        return m_PreallocatedFirst + 2 * identifier.localIdentifierInFile;
    auto found = m_FileToInstanceID.find(identifier);
    if (found != m_FileToInstanceID.end())
        return found->second;
    m_HighestInstanceID += 2;
    m_FileToInstanceID.emplace(identifier, m_HighestInstanceID);
    m_InstanceIDToFile.emplace(m_HighestInstanceID, identifier);
    return m_HighestInstanceID;
}

int Remapper::FindInstanceID(const SerializedObjectIdentifier& identifier) const
{
    if (identifier.serializedFileIndex != -1 && identifier.serializedFileIndex == m_PreallocatedFileIndex &&
        FitsPreallocatedRange(identifier))
        return m_PreallocatedFirst + 2 * identifier.localIdentifierInFile;
    auto found = m_FileToInstanceID.find(identifier);
    return found != m_FileToInstanceID.end() ? found->second : 0;
}

// The range holds the IDs of local IDs 1 up to the file's largest; any other
// local ID would name a run-time object or another file's, so it gets an ID
// of its own, which finds nothing in the file.
bool Remapper::FitsPreallocatedRange(const SerializedObjectIdentifier& identifier) const
{
    if (m_PreallocatedFileIndex == -1 || identifier.serializedFileIndex != m_PreallocatedFileIndex)
        return true;
    const int64_t largest = (static_cast<int64_t>(m_PreallocatedLast) - m_PreallocatedFirst) / 2;
    return identifier.localIdentifierInFile >= 1 && identifier.localIdentifierInFile <= largest;
}

bool Remapper::IsInPreallocatedRange(int instanceID) const
{
    return m_PreallocatedFileIndex != -1 && instanceID >= m_PreallocatedFirst && instanceID <= m_PreallocatedLast;
}

bool Remapper::InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& identifier) const
{
    if (IsInPreallocatedRange(instanceID))
    {
        identifier.serializedFileIndex = m_PreallocatedFileIndex;
        identifier.localIdentifierInFile = (instanceID - m_PreallocatedFirst) / 2;
        return true;
    }
    auto found = m_InstanceIDToFile.find(instanceID);
    if (found == m_InstanceIDToFile.end())
        return false;
    identifier = found->second;
    return true;
}

bool Remapper::IsMapped(int instanceID) const
{
    return IsInPreallocatedRange(instanceID) || m_InstanceIDToFile.count(instanceID) != 0;
}

void Remapper::Remove(int instanceID)
{
    auto found = m_InstanceIDToFile.find(instanceID);
    if (found == m_InstanceIDToFile.end())
        return;
    m_FileToInstanceID.erase(found->second);
    m_InstanceIDToFile.erase(found);
}

void Remapper::RemoveFile(int serializedFileIndex)
{
    auto begin = m_FileToInstanceID.lower_bound(SerializedObjectIdentifier{serializedFileIndex, INT32_MIN});
    auto end = m_FileToInstanceID.upper_bound(SerializedObjectIdentifier{serializedFileIndex, INT32_MAX});
    for (auto it = begin; it != end; ++it)
        m_InstanceIDToFile.erase(it->second);
    m_FileToInstanceID.erase(begin, end);
}

void Remapper::GetAllInstanceIDsOfFile(int serializedFileIndex, std::set<int>& instanceIDs) const
{
    auto it = m_FileToInstanceID.lower_bound(SerializedObjectIdentifier{serializedFileIndex, INT32_MIN});
    for (; it != m_FileToInstanceID.end() && it->first.serializedFileIndex == serializedFileIndex; ++it)
        instanceIDs.insert(it->second);
}

void Remapper::SetPreallocatedRange(int firstID, int lastID, int serializedFileIndex)
{
    m_PreallocatedFirst = firstID;
    m_PreallocatedLast = lastID;
    m_PreallocatedFileIndex = serializedFileIndex;
}
