#include "Runtime/Terrain/TreeDatabase.h"

#include <algorithm>

int TreeDatabase::RemoveInvalidInstances()
{
    const int prototypes = static_cast<int>(m_TreePrototypes.size());
    const auto invalid = [prototypes](const TreeInstance& tree) { return tree.index < 0 || tree.index >= prototypes; };
    const auto end = std::remove_if(m_Instances.begin(), m_Instances.end(), invalid);
    const int removed = static_cast<int>(m_Instances.end() - end);
    m_Instances.erase(end, m_Instances.end());
    return removed;
}
