#pragma once

// One ICMP echo measurement, shared by the scripting object that asked for it
// and the ping thread that runs it; every field is read and written under the
// record's own lock, and the last of the two references frees it.

#include "Runtime/Threads/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <string>

class PingTime
{
public:
    explicit PingTime(const std::string& address) : m_Address(address) {}
    PingTime(const PingTime&) = delete;
    PingTime& operator=(const PingTime&) = delete;

    void Retain();
    // Deletes the record with the last reference.
    void Release();

    int GetTime();
    bool GetIsDone();
    std::string GetAddress();

    // The ping itself, on the ping thread: at most one second of waiting.
    void Run();

    static constexpr size_t kPacketSize = 64;
    // An echo request of kPacketSize bytes with the Internet checksum filled in.
    static void BuildEchoRequest(uint8_t (&packet)[kPacketSize], uint16_t identifier);
    // RFC 1071 over length bytes.
    static uint16_t Checksum(const uint8_t* data, size_t length);
    // Whether what arrived is the echo reply to our request; a raw socket's data starts with the IP header.
    static bool IsOurReply(const uint8_t* data, size_t length, bool raw, uint16_t identifier);

private:
    ~PingTime() = default;
    void Finish(int time);

    Mutex m_Lock;
    int m_Time = -1;
    bool m_IsDone = false;
    std::string m_Address;
    int m_References = 1;
};
