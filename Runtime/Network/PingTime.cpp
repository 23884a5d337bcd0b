#include "Runtime/Network/PingTime.h"

#include "Platform/NetKit/KitClock.h"
#include "Runtime/Utilities/LogAssert.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{
constexpr int kReceiveTimeoutMs = 1000;
constexpr uint8_t kFiller = 'X';

// Unprivileged ICMP sockets where the system allows them, raw ones otherwise;
// a raw socket also hands up every other echo traffic of the host.
int OpenICMPSocket(bool& raw)
{
    raw = false;
    int socket = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (socket < 0 && (errno == EACCES || errno == EPERM))
    {
        raw = true;
        socket = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    }
    return socket;
}

} // namespace

void PingTime::Retain()
{
    Mutex::AutoLock lock(m_Lock);
    ++m_References;
}

void PingTime::Release()
{
    bool last;
    {
        Mutex::AutoLock lock(m_Lock);
        last = --m_References == 0;
    }
    if (last)
        delete this;
}

int PingTime::GetTime()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Time;
}

bool PingTime::GetIsDone()
{
    Mutex::AutoLock lock(m_Lock);
    return m_IsDone;
}

std::string PingTime::GetAddress()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Address;
}

void PingTime::Finish(int time)
{
    Mutex::AutoLock lock(m_Lock);
    m_Time = time;
    m_IsDone = true;
}

uint16_t PingTime::Checksum(const uint8_t* data, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += uint32_t(data[i]) << 8 | data[i + 1];
    if (length % 2 != 0)
        sum += uint32_t(data[length - 1]) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

void PingTime::BuildEchoRequest(uint8_t (&packet)[kPacketSize], uint16_t identifier)
{
    std::memset(packet, 0, sizeof(packet));
    packet[0] = ICMP_ECHO;
    packet[4] = static_cast<uint8_t>(identifier >> 8);
    packet[5] = static_cast<uint8_t>(identifier);
    std::memset(packet + 8, kFiller, kPacketSize - 9);
    const uint16_t checksum = Checksum(packet, sizeof(packet));
    packet[2] = static_cast<uint8_t>(checksum >> 8);
    packet[3] = static_cast<uint8_t>(checksum);
}

bool PingTime::IsOurReply(const uint8_t* data, size_t length, bool raw, uint16_t identifier)
{
    if (raw)
    {
        if (length < sizeof(ip))
            return false;
        const size_t header = (data[0] & 0x0F) * 4u;
        if (header < sizeof(ip) || header > length)
            return false;
        data += header;
        length -= header;
    }
    if (length < ICMP_MINLEN || data[0] != ICMP_ECHOREPLY)
        return false;
    // A datagram socket's identifier is the kernel's to choose.
    return !raw || (uint16_t(data[4] << 8 | data[5]) == identifier);
}

void PingTime::Run()
{
    std::string address;
    {
        Mutex::AutoLock lock(m_Lock);
        m_Time = -1;
        m_IsDone = false;
        address = m_Address;
    }
    if (address.empty())
    {
        ErrorString("No IP present in PingTime structure.");
        return;
    }
    bool raw = false;
    const int socket = OpenICMPSocket(raw);
    if (socket < 0)
    {
        PrintConsole("Ping: Error creating socket: %s\n", std::strerror(errno));
        return;
    }
    timeval timeout = {kReceiveTimeoutMs / 1000, 0};
    sockaddr_in target = {};
    target.sin_family = AF_INET;
    if (setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
    {
        PrintConsole("Ping: Error setting socket options: %s\n", std::strerror(errno));
        ::close(socket);
        return;
    }
    if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1 ||
        ::connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0)
    {
        PrintConsole("Ping: Error during connect\n");
        ::close(socket);
        return;
    }
    // Per process, so that a raw socket can tell our replies from other pings.
    const uint16_t identifier = static_cast<uint16_t>(getpid());
    uint8_t request[kPacketSize];
    BuildEchoRequest(request, identifier);
    const uint64_t start = NetKit::GetTimeMS();
    if (::send(socket, request, sizeof(request), 0) < static_cast<ssize_t>(sizeof(request)))
    {
        PrintConsole("Ping: Error sending ICMP packet\n");
        ::close(socket);
        return;
    }
    int time = -1;
    // Room for an IP header with options in front of the echoed 64 bytes.
    uint8_t reply[kPacketSize + 60];
    for (;;)
    {
        const ssize_t received = ::recv(socket, reply, sizeof(reply), 0);
        if (received < 0)
        {
            PrintConsole("Ping: Error receiving ICMP packet response. Possibly a timeout.\n");
            break;
        }
        if (received == 0)
        {
            PrintConsole("Ping: Nothing to receive\n");
            ::close(socket);
            return;
        }
        if (IsOurReply(reply, static_cast<size_t>(received), raw, identifier))
        {
            time = static_cast<int>(NetKit::GetTimeMS() - start);
            break;
        }
        // Our own request on loopback, or someone else's traffic: wait on, within the second.
        const uint64_t waited = NetKit::GetTimeMS() - start;
        if (waited >= static_cast<uint64_t>(kReceiveTimeoutMs))
        {
            PrintConsole("Ping: Error receiving ICMP packet response. Possibly a timeout.\n");
            break;
        }
        const uint64_t left = kReceiveTimeoutMs - waited;
        timeout = {static_cast<time_t>(left / 1000), static_cast<suseconds_t>(left % 1000 * 1000)};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }
    if (::close(socket) != 0)
        PrintConsole("Ping: Error closing socket\n");
    Finish(time);
}
