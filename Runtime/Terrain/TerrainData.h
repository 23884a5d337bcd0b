#pragma once

// The terrain asset: heightmap, splat, detail and tree databases, and the
// set of game objects that use it, told of every change through
// "OnTerrainChanged".

#include <set>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TreeDatabase.h"

class TerrainData : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(TerrainData, NamedObject, 156, false)
    ZORVO_DECLARE_SERIALIZE(TerrainData)
public:
    explicit TerrainData(MemoryLabel label);
    ~TerrainData() override;

    // Loaded data whose sizes disagree is logged and replaced by an empty 33 x 33 terrain.
    void AfterLoad(int mode) override;
    void AfterLoadPrepare() override;

    void AddUser(Zorvo::GameObject* user);
    void RemoveUser(Zorvo::GameObject* user);
    bool HasUser(Zorvo::GameObject* user) const;
    void UpdateUsers(int flags);

    Heightmap& GetHeightmap() { return m_Heightmap; }
    const Heightmap& GetHeightmap() const { return m_Heightmap; }
    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }

private:
    bool IsConsistent() const;
    void ResetToEmpty();

    SplatDatabase m_SplatDatabase;
    TreeDatabase m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    Heightmap m_Heightmap;
    std::set<int> m_Users;
};

template<class TransferFunction>
void TerrainData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SplatDatabase, "m_SplatDatabase", kTransferPPtrSubfield);
    transfer.Transfer(m_DetailDatabase, "m_DetailDatabase", kTransferPPtrSubfield);
    transfer.Transfer(m_Heightmap, "m_Heightmap", kTransferPPtrSubfield);
}

// "TerrainData.<member> of '<name>'" for messages about a script's values;
// terrain may be null (data of no terrain).
std::string TerrainMemberName(const TerrainData* terrain, const char* member);
// Warns that a script's value for the member lay outside lowest..highest and was taken as taken.
void ReportTerrainValueTaken(const TerrainData* terrain, const char* member, int asked, int lowest, int highest, int taken);

ZORVO_DECLARE_CLASS_REGISTRATION(TerrainData);
