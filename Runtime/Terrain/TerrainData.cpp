#include "Runtime/Terrain/TerrainData.h"

#include <vector>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(TerrainData, "Runtime/Terrain/TerrainData")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(TerrainData)

TerrainData::TerrainData(MemoryLabel label)
    : NamedObject(label),
      m_SplatDatabase(this),
      m_TreeDatabase(this),
      m_DetailDatabase(this, &m_TreeDatabase),
      m_Heightmap(this)
{
}

TerrainData::~TerrainData()
{
    UpdateUsers(kTerrainDataDestroyed);
    m_Users.clear();
}

bool TerrainData::IsConsistent() const
{
    return m_Heightmap.IsConsistent() && m_SplatDatabase.HasValidResolutions() && m_DetailDatabase.IsConsistent();
}

std::string TerrainMemberName(const TerrainData* terrain, const char* member)
{
    return std::string("TerrainData.") + member + " of '" + (terrain != nullptr ? terrain->GetName() : std::string()) + "'";
}

void ReportTerrainValueTaken(const TerrainData* terrain, const char* member, int asked, int lowest, int highest, int taken)
{
    WarningStringObject(FormatString("%s: %d lies outside %d..%d; it is taken as %d.", TerrainMemberName(terrain, member).c_str(),
                                     asked, lowest, highest, taken),
                        terrain != nullptr ? terrain->GetInstanceID() : 0);
}

void TerrainData::ResetToEmpty()
{
    m_SplatDatabase.ResetToEmpty();
    m_DetailDatabase.ResetToEmpty();
    m_TreeDatabase.GetInstances().clear();
    m_TreeDatabase.GetTreePrototypes().clear();
    m_Heightmap.SetResolution(Heightmap::GetAdjustedSize(0));
}

void TerrainData::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // A stray tree is that tree's fault alone: the rest of the terrain stays.
    if (m_TreeDatabase.RemoveTreesWithoutPrototype() > 0)
        ErrorStringObject("Prototype for tree missing.", GetInstanceID());
    if (!IsConsistent())
    {
        ErrorStringObject("Terrain data has inconsistent sizes; it is replaced by an empty terrain", GetInstanceID());
        ResetToEmpty();
    }
    m_SplatDatabase.AwakeFromLoad(mode);
    m_DetailDatabase.SetPrototypesDirty(true);
    // Read on the loading thread: the atlas packed there is taken over now.
    if ((mode & 2) != 0)
        m_DetailDatabase.RefreshPrototypesIfDirty();
    // Tells the users of the prototype change.
    m_TreeDatabase.RefreshPrototypes();
    m_Heightmap.UpdateNx();
    // The loading thread computed the pixels; only the upload is left for here.
    if ((mode & 2) != 0 && !m_SplatDatabase.IsBasemapDirty())
        m_SplatDatabase.FinalizeBasemap();
    else
        m_SplatDatabase.RecalculateBasemapIfDirty();
}

void TerrainData::AfterLoadPrepare()
{
    Super::AfterLoadPrepare();
    // Sizes out of range are replaced on the main thread; the base map is then computed there.
    if (IsConsistent())
        m_SplatDatabase.RecalculateBasemap(false);
    m_DetailDatabase.SetPrototypesDirty(true);
    m_DetailDatabase.SetupPreloadedAtlas();
}

void TerrainData::AddUser(Zorvo::GameObject* user)
{
    m_Users.insert(user != nullptr ? user->GetInstanceID() : 0);
}

void TerrainData::RemoveUser(Zorvo::GameObject* user)
{
    m_Users.erase(user != nullptr ? user->GetInstanceID() : 0);
}

bool TerrainData::HasUser(Zorvo::GameObject* user) const
{
    return m_Users.count(user != nullptr ? user->GetInstanceID() : 0) != 0;
}

void TerrainData::UpdateUsers(int flags)
{
    // A handler may add or remove users (a terrain disabling itself), so walk a copy.
    const std::vector<int> users(m_Users.begin(), m_Users.end());
    for (int id : users)
        if (Zorvo::GameObject* user = PPtr<Zorvo::GameObject>(id))
            user->SendMessageToComponents(kOnTerrainChanged, MessageData::FromInt(flags));
}
