// A library for the page-release tests: a read-only table of 1 MB, filled at
// compile time so that it lies in the file, and a counter in the middle of
// 16 KB of initialised writable data, whose pages the file holds too.

#include <array>
#include <cstdint>

namespace
{
constexpr std::array<uint32_t, 1 << 18> MakeTable()
{
    std::array<uint32_t, 1 << 18> table{};
    uint32_t value = 1;
    for (auto& entry : table)
    {
        value = value * 1664525u + 1013904223u;
        entry = value;
    }
    return table;
}
}

extern "C" {
const std::array<uint32_t, 1 << 18> g_PagedTable = MakeTable();
uint32_t g_PagedCounts[4096] = {1};

const void* PagedTable() { return g_PagedTable.data(); }
uint32_t PagedTableBytes() { return uint32_t(sizeof(g_PagedTable)); }

uint32_t PagedTableChecksum()
{
    uint32_t sum = 0;
    for (uint32_t entry : g_PagedTable)
        sum = sum * 31u + entry;
    return sum;
}

uint32_t CountPaged() { return ++g_PagedCounts[2048]; }
}
