// libFuzzer target: answers of the outside network services handed to the
// engine as if they came from them. Each packet is a sender (bit 0 of the
// byte: the master server, else the NAT facilitator), a 16-bit big-endian
// length and that many bytes. The master server's replies (host lists,
// identifiers, redirects, texts, connection events) reach the master-server
// client through the network manager's receive path; the facilitator's
// introductions pass the punchthrough plug-in and its answers the manager.
// Nothing may crash, and no allocation may follow a count from the wire.
//
// With ZORVO_NETWORK_FUZZ_SEEDS=DIR the target writes its seed corpus there and exits.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/DatabaseTable.h"
#include "Platform/NetKit/NatPunchthroughClient.h"
#include "Platform/NetKit/PacketIDs.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
NetKit::SystemAddress Service(uint16_t port)
{
    NetKit::SystemAddress address;
    address.SetBinaryAddress("127.0.0.1");
    address.port = port;
    return address;
}

const NetKit::SystemAddress kMasterServer = Service(23466);
const NetKit::SystemAddress kFacilitator = Service(50005);

void Append(std::vector<uint8_t>& input, uint8_t sender, const std::vector<uint8_t>& packet)
{
    input.push_back(sender);
    input.push_back(static_cast<uint8_t>(packet.size() >> 8));
    input.push_back(static_cast<uint8_t>(packet.size()));
    input.insert(input.end(), packet.begin(), packet.end());
}

std::vector<uint8_t> Bytes(const NetKit::BitStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

void WriteSeeds(const std::string& folder)
{
    NetKit::DatabaseTable table;
    const char* names[] = {"a", "b", "c", "d", "NAT", "Game name", "Connected players", "Player limit",
                           "Password protected", "IP address", "Port", "Comment", "GUID"};
    const uint8_t types[] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 1, 1};
    NetKit::DatabaseRow row;
    for (size_t i = 0; i < std::size(names); ++i)
    {
        table.columns.push_back({names[i], types[i]});
        NetKit::DatabaseCell cell;
        cell.type = types[i];
        cell.number = 1;
        cell.text = "x";
        cell.binary.assign(16, 0);
        cell.binary[0] = '1';
        row.cells.push_back(cell);
    }
    table.rows.push_back(row);
    NetKit::BitStream reply;
    reply.Write(static_cast<uint8_t>(NetKit::kIDDatabaseQueryResult));
    NetKit::WriteDatabaseTable(reply, table);

    NetKit::BitStream redirect;
    redirect.Write(static_cast<uint8_t>(kMasterServerRedirect));
    redirect.Write(kMasterServer);
    redirect.Write(kFacilitator);
    NetKit::BitStream introduction;
    introduction.Write(static_cast<uint8_t>(NetKit::kIDNatConnectToTarget));
    introduction.Write(Service(4000));
    introduction.Write(uint64_t(7));
    introduction.WriteBit(true);

    std::vector<uint8_t> input;
    Append(input, 1, {NetKit::kIDConnectionRequestAccepted});
    Append(input, 1, Bytes(reply));
    Append(input, 1, {kMasterServerIdentifier, 0, 0, 0, 9});
    Append(input, 1, {kMasterServerText, 0, 0, 0, 2, 'h', 'i'});
    Append(input, 1, Bytes(redirect));
    Append(input, 1, {NetKit::kIDDatabaseUnknownTable});
    Append(input, 1, {NetKit::kIDConnectionLost});
    Append(input, 0, Bytes(introduction));
    Append(input, 0, {NetKit::kIDNatTargetNotConnected, 0, 0, 0, 0, 0, 0, 0, 7});
    Append(input, 0, {NetKit::kIDNatPunchthroughFailed, 0x80});
    if (FILE* file = std::fopen((folder + "/services").c_str(), "wb"))
    {
        std::fwrite(input.data(), 1, input.size(), file);
        std::fclose(file);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = getenv("ZORVO_NETWORK_FUZZ_SEEDS"))
    {
        WriteSeeds(folder);
        exit(0);
    }
    RegisterClass_NetworkManager();
    RegisterClass_MasterServerInterface();
    StartRegisteredClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* manager = static_cast<NetworkManager*>(
        CreateObjectFromClassID(NetworkManager::kClassID, 0, kMemBaseObject, CreateLocked));
    manager->Reset();
    SetManagerInContext(ManagerContext::kNetworkManager, manager);
    auto* masterServer = static_cast<MasterServerInterface*>(
        CreateObjectFromClassID(MasterServerInterface::kClassID, 0, kMemBaseObject, CreateLocked));
    masterServer->Reset();
    SetManagerInContext(ManagerContext::kMasterServerInterface, masterServer);
    masterServer->SetAddress(kMasterServer);
    manager->SetFacilitatorAddress(kFacilitator);
    manager->SetUseNat(true);
    NetKit::Peer peer;
    NetKit::NatPunchthroughClient punchthrough;
    punchthrough.SetFacilitator(kFacilitator);
    size_t at = 0;
    while (at + 3 <= size)
    {
        const bool fromMasterServer = (data[at] & 1) != 0;
        const size_t length = size_t(data[at + 1]) << 8 | data[at + 2];
        at += 3;
        auto packet = std::make_unique<NetKit::Packet>();
        packet->systemAddress = fromMasterServer ? kMasterServer : kFacilitator;
        packet->data.assign(data + at, data + std::min(size, at + length));
        at += packet->data.size();
        // The plug-in sees the facilitator's packets first and hands up its result instead.
        if (!fromMasterServer && punchthrough.OnReceive(peer, *packet))
            packet = peer.Receive();
        if (packet != nullptr)
            manager->ReceivePacket(std::move(packet));
    }
    manager->Disconnect(0, true);
    SetManagerInContext(ManagerContext::kMasterServerInterface, nullptr);
    Object::Delete(masterServer);
    SetManagerInContext(ManagerContext::kNetworkManager, nullptr);
    Object::Delete(manager);
    return 0;
}
