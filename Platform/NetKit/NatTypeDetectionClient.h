#pragma once

// Asks a NAT-type detection server, over the peer it is attached to, which
// kind of address translator stands between them. The answer arrives as the
// peer's packet 108: the ID and one byte, the NAT type (0 none, 1 full cone,
// 2 address restricted, 3 port restricted, 4 symmetric).

#include "Platform/NetKit/SystemAddress.h"

namespace NetKit
{
class Peer;

class NatTypeDetectionClient
{
public:
    void Attach(Peer* peer) { m_Peer = peer; }
    void Detach() { m_Peer = nullptr; }
    // False when detached or the request cannot be sent.
    bool DetectNATType(const SystemAddress& server);

private:
    Peer* m_Peer = nullptr;
};
} // namespace NetKit
