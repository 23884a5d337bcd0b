#pragma once

// Control IDs handed out by hint: a script that asks with the same hints in
// the same order gets the same IDs in every event. IDs are process-wide
// unique, never reused and never 0.

#include <cstddef>
#include <cstdint>
#include <vector>

struct ControlIDEntry
{
    int32_t hint;
    int32_t controlID;
};

class IDList
{
public:
    int CalculateNextFromHintList(int hint);
    // From the index on, to the first entry with this ID (not past it); unchanged when absent.
    void SkipToControlID(int controlID);
    void ResetIndex() { m_Index = 0; }
    int GetIndex() const { return m_Index; }

private:
    int m_Index = 0;
    std::vector<ControlIDEntry> m_Entries;
};

// The list the in-game GUI windows share.
IDList& GetInGameWindowsIDList();
