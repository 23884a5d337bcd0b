#pragma once

// A network manager of its own per test, fed packets as if its peer had
// received them, and the helpers that build what other peers send.

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/Packet.h"
#include "Platform/NetKit/PacketIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/NetworkManager.h"
#include "Tests/Support/ClassStartUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline NetKit::SystemAddress Loopback(uint16_t port)
{
    NetKit::SystemAddress address;
    address.SetBinaryAddress("127.0.0.1");
    address.port = port;
    return address;
}

inline std::vector<uint8_t> BytesOf(const NetKit::BitStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

// A message the relay server forwards from the peer at origin.
inline std::vector<uint8_t> Relayed(const NetKit::SystemAddress& origin, const std::vector<uint8_t>& message)
{
    NetKit::BitStream stream;
    stream.Write(static_cast<uint8_t>(135));
    stream.Write(origin);
    stream.WriteBytes(message.data(), message.size());
    return BytesOf(stream);
}

// A remote procedure call as the kit puts it on the wire: ID, name, argument bit count, arguments.
inline std::vector<uint8_t> KitCall(const std::string& name, const NetKit::BitStream& arguments)
{
    NetKit::BitStream stream;
    stream.Write(static_cast<uint8_t>(NetKit::kIDRPC));
    stream.WriteCompressedString(name, 256);
    stream.Write(static_cast<uint32_t>(arguments.GetNumberOfBitsUsed()));
    stream.WriteBytes(arguments.GetData(), arguments.GetNumberOfBytesUsed());
    return BytesOf(stream);
}

class NetworkManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetObjectSystemForTests();
        Zorvo::ResetGameObjectStateForTests();
        RegisterGameObjectClasses();
        RegisterClass_Transform();
        RegisterClass_Behaviour();
        RegisterClass_NetworkView();
        RegisterClass_NetworkManager();
        RegisterClass_MasterServerInterface();
        StartRegisteredClasses();
        RecordObjectMainThread();
        m_Manager = static_cast<NetworkManager*>(
            CreateObjectFromClassID(NetworkManager::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Manager->Reset();
        SetManagerInContext(ManagerContext::kNetworkManager, m_Manager);
    }

    void TearDown() override
    {
        SetManagerInContext(ManagerContext::kNetworkManager, nullptr);
        DeleteAllObjects();
        Object::CallClassCleanupFunctions();
        ResetObjectSystemForTests();
    }

    // A packet from another peer.
    void SendFrom(const NetKit::SystemAddress& sender, const std::vector<uint8_t>& bytes)
    {
        auto packet = std::make_unique<NetKit::Packet>();
        packet->systemAddress = sender;
        packet->data = bytes;
        m_Manager->ReceivePacket(std::move(packet));
    }

    // The peer at that address becomes a player of this server.
    void Join(const NetKit::SystemAddress& client) { SendFrom(client, {131, 0, 0, 0, 1}); }

    NetworkManager* m_Manager = nullptr;
};
