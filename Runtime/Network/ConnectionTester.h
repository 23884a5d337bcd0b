#pragma once

// ConnectionTester: tells whether this device can host a game others reach,
// by asking an outside connection-tester service over a peer of its own.
// With no public address (or when asked) it has the service detect the kind
// of address translator; with one, it asks the service to connect back to
// the game's listen port. One test at a time; polled every frame.

#include "Platform/NetKit/NatTypeDetectionClient.h"
#include "Platform/NetKit/Peer.h"
#include "Platform/NetKit/SystemAddress.h"

#include <memory>

// The results scripts see; also the manager's last test result.
enum ConnectionTesterStatus
{
    kTesterError = -2,
    kTesterUndetermined = -1,
    kPublicAddressReachable = 2,
    kPublicAddressPortBlocked = 3,
    kPublicAddressNoServer = 4,
    kNatPortRestricted = 5,
    kNatSymmetric = 6,
    kNatFullCone = 7,
    kNatAddressRestricted = 8,
};

class ConnectionTester
{
public:
    explicit ConnectionTester(const NetKit::SystemAddress& address);
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    // The kit's NAT type (0 to 4) as a result; kTesterError for anything else.
    static int NatTypeResult(int natType);

    int Run(bool forceNAT);
    int Update();
    void Finish(int status);
    void SetAddress(const NetKit::SystemAddress& address) { m_Address = address; }
    bool IsTesting() const { return m_TestState != kIdle; }
    // One packet from the tester's peer, as Update hands them on while a test runs.
    void HandlePacket(const NetKit::Packet& packet);

    // The public-address test request: the ID and the game peer's port.
    static constexpr uint8_t kIDPublicAddressTest = 253;
    static constexpr uint8_t kIDPortUnreachable = 254;

private:
    enum TestState
    {
        kIdle = 0,
        kNatTest = 1,
        kPublicAddressTest = 2,
    };

    void StartTest();

    int m_Status = kTesterUndetermined;
    int m_TestState = kIdle;
    std::unique_ptr<NetKit::Peer> m_Peer;
    NetKit::NatTypeDetectionClient m_NatTypeDetection;
    NetKit::SystemAddress m_Address;
    int m_StartTime = 0;
};
