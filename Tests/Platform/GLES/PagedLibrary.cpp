// A library for the page-release tests: a read-only table of 512 KB, filled at
// compile time so that it lies in the file, and a counter in the middle of
// 16 KB of initialised writable data, whose pages the file holds too.

#include <array>
#include <cstdint>

namespace
{
constexpr std::array<uint64_t, 1 << 16> MakeTable()
{
    std::array<uint64_t, 1 << 16> table{};
    uint64_t value = 1;
    for (auto& entry : table)
    {
        value = value * 6364136223846793005u + 1442695040888963407u;
        entry = value;
    }
    return table;
}
}

extern "C" {
constinit const std::array<uint64_t, 1 << 16> g_PagedTable = MakeTable();
uint32_t g_PagedCounts[4096] = {1};

const void* PagedTable() { return g_PagedTable.data(); }
uint32_t PagedTableBytes() { return uint32_t(sizeof(g_PagedTable)); }

uint32_t PagedTableChecksum()
{
    uint32_t sum = 0;
    for (uint64_t entry : g_PagedTable)
        sum = sum * 31u + uint32_t(entry >> 32);
    return sum;
}

uint32_t CountPaged() { return ++g_PagedCounts[2048]; }
}
