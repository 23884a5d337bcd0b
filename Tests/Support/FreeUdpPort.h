#pragma once
// A UDP port for tests and benchmarks that start peers.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <set>

// A UDP port that was free on every IPv4 address a moment ago, as the peers
// bind theirs (the wildcard address). The kernel picks it for a socket bound
// to port 0, at random over its ephemeral range and never one bound anywhere,
// so suites drawing at the same time in other processes are unlikely to get
// the same one, which a fixed range drawn from here could not promise. A port
// once drawn is not handed out again in this process, where the kernel could
// pick it again once its socket is closed.
inline uint16_t FreeUdpPort()
{
    static std::mutex drawing;
    static std::set<uint16_t> drawn;
    const std::lock_guard lock(drawing);
    for (;;)
    {
        const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        const bool bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                           ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        ::close(socket);
        if (bound && drawn.insert(ntohs(address.sin_port)).second)
            return ntohs(address.sin_port);
    }
}
