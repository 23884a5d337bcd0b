#pragma once
// A loopback UDP port for tests and benchmarks that start peers.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <random>

// A UDP port that was free a moment ago. It is drawn below the kernel's
// ephemeral range (32768 and up), which every client socket bound to port 0
// takes its port from: a port the kernel hands out could go to another test's
// client between this check and the server's own bind.
inline uint16_t FreeUdpPort()
{
    static std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> drawn(20000, 32000);
    for (;;)
    {
        const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(drawn(random)));
        const bool free = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        ::close(socket);
        if (free)
            return ntohs(address.sin_port);
    }
}
