#pragma once

// The identity of a prefab that every peer shares: the network manager's
// "m_AssetToPrefab" table maps it to the prefab in this build, and
// Network.Instantiate sends it in place of the object.

#include <array>
#include <compare>
#include <cstdint>

struct PrefabGUID
{
    std::array<uint32_t, 4> data{};

    static const char* GetTypeString() { return "GUID"; }
    auto operator<=>(const PrefabGUID&) const = default;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(data[0], "data[0]");
        transfer.Transfer(data[1], "data[1]");
        transfer.Transfer(data[2], "data[2]");
        transfer.Transfer(data[3], "data[3]");
    }
};
