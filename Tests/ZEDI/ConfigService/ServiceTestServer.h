#pragma once
// One loopback HTTPS server and one sealer for every service test of the
// binary: starting the server's process and making a signing key are the
// slow parts. The server stops when the binary exits.

#include "Tests/Support/LoopbackHttpsServer.h"
#include "Tests/ZEDI/ConfigService/TestSealer.h"

namespace ZEDI::Kit {

inline LoopbackHttpsServer& ServiceTestServer()
{
    static LoopbackHttpsServer server;
    return server;
}

inline const TestSealer& ServiceTestSealer()
{
    static const TestSealer sealer;
    return sealer;
}

}  // namespace ZEDI::Kit
