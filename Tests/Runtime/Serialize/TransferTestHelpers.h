#pragma once

// Runs one value through a transfer kind, as the field "Base".

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TransferFunctions.h"

template<class T>
std::vector<uint8_t> WriteToBytes(T& value, uint32_t flags = 0)
{
    dynamic_array<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer(flags);
    transfer.GetCachedWriter().InitWrite(writer);
    transfer.Transfer(value, "Base");
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The position the read ended at.
template<class T>
size_t ReadFromBytes(T& value, const std::vector<uint8_t>& source, uint32_t flags = 0)
{
    dynamic_array<uint8_t> bytes;
    bytes.assign(source.data(), source.data() + source.size());
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer(flags);
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    transfer.Transfer(value, "Base");
    return transfer.GetCachedReader().End();
}

template<class T>
TypeTree BuildTypeTree(T& value, uint32_t flags = 0)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, flags, &value, sizeof(T));
    transfer.Transfer(value, "Base");
    return tree;
}

// The smallest record that needs alignment: two one-byte fields.
struct BoolAndByte
{
    bool m_Enabled = false;
    uint8_t m_Level = 0;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Transfer(m_Level, "m_Level");
        transfer.Align();
    }
    static const char* GetTypeString() { return "BoolAndByte"; }
};

// Little-endian bytes of common values, for readable goldens.
#define LE32(v) uint8_t((v) & 0xFF), uint8_t(((v) >> 8) & 0xFF), uint8_t(((v) >> 16) & 0xFF), uint8_t(((v) >> 24) & 0xFF)
