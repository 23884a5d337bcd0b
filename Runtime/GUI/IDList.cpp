#include "Runtime/GUI/IDList.h"

namespace
{
int s_NextControlID = 1;
}

int IDList::CalculateNextFromHintList(int hint)
{
    for (size_t i = static_cast<size_t>(m_Index); i < m_Entries.size(); ++i)
    {
        if (m_Entries[i].hint == hint)
        {
            m_Index = static_cast<int>(i) + 1;
            return m_Entries[i].controlID;
        }
    }
    const int controlID = s_NextControlID++;
    m_Entries.push_back({hint, controlID});
    m_Index = static_cast<int>(m_Entries.size());
    return controlID;
}

void IDList::SkipToControlID(int controlID)
{
    for (size_t i = static_cast<size_t>(m_Index); i < m_Entries.size(); ++i)
    {
        if (m_Entries[i].controlID == controlID)
        {
            m_Index = static_cast<int>(i);
            return;
        }
    }
}

IDList& GetInGameWindowsIDList()
{
    static IDList s_WindowsList;
    return s_WindowsList;
}
