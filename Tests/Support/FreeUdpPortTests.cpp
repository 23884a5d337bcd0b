#include "Tests/Support/FreeUdpPort.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <set>
#include <vector>

namespace
{
// A UDP socket bound to the port on the address, -1 when the bind fails.
int BoundSocket(uint32_t host, uint16_t port)
{
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(host);
    address.sin_port = htons(port);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return socket;
    ::close(socket);
    return -1;
}
}

// A port held by another program on a local address other than 127.0.0.1 is
// free on loopback and still taken for a peer that binds the wildcard
// address. Every port from 20000 to 32000 is held so on 127.0.0.2 here.
TEST(FreeUdpPort, IsFreeOnTheWildcardAddressWhereAnotherLocalAddressHoldsPorts)
{
    std::vector<int> held;
    for (int port = 20000; port <= 32000; ++port)
    {
        const int socket = BoundSocket(INADDR_LOOPBACK + 1, uint16_t(port));
        if (socket >= 0)
            held.push_back(socket);
    }
    ASSERT_GT(held.size(), 11000u);
    for (int draw = 0; draw < 20; ++draw)
    {
        const uint16_t port = FreeUdpPort();
        const int peer = BoundSocket(INADDR_ANY, port);
        EXPECT_GE(peer, 0) << "port " << port;
        if (peer >= 0)
            ::close(peer);
    }
    for (const int socket : held)
        ::close(socket);
}

// The suites of one process draw a port for every peer they start: none is
// drawn twice, though the kernel may pick a closed one again.
TEST(FreeUdpPort, NeverDrawsAPortTwiceInOneProcess)
{
    std::set<uint16_t> drawn;
    for (int draw = 0; draw < 300; ++draw)
        EXPECT_TRUE(drawn.insert(FreeUdpPort()).second) << "draw " << draw;
}
