// The hostile host of scripts/net-soak that holds handshakes open: plain ENet
// connections from its own loopback address to the server that never answer
// the server's challenge, each opened again as soon as it is dropped, for as
// long as it runs. Prints how often the server dropped or refused them.
//   RuntimeNetworkSoakHandshakeHolder PORT [CONNECTIONS, default 8] [OWN ADDRESS, default 127.0.0.2]

#include <enet/enet.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2 || enet_initialize() != 0)
        return 2;
    const int connections = argc > 2 ? std::atoi(argv[2]) : 8;
    ENetAddress own = {};
    enet_address_set_host(&own, argc > 3 ? argv[3] : "127.0.0.2");
    ENetHost* host = enet_host_create(&own, static_cast<size_t>(connections), 1, 0, 0);
    if (host == nullptr)
        return 2;
    ENetAddress server = {};
    enet_address_set_host(&server, "127.0.0.1");
    server.port = static_cast<enet_uint16>(std::atoi(argv[1]));
    for (int i = 0; i < connections; ++i)
        enet_host_connect(host, &server, 1, 0);
    long opened = 0, dropped = 0;
    for (;;)
    {
        ENetEvent event;
        if (enet_host_service(host, &event, 100) <= 0)
            continue;
        if (event.type == ENET_EVENT_TYPE_CONNECT)
            ++opened;
        else if (event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
        else if (event.type == ENET_EVENT_TYPE_DISCONNECT)
        {
            if (++dropped % 20 == 0)
                std::printf("soak handshake holder: %ld opened, %ld dropped\n", opened, dropped);
            std::fflush(stdout);
            enet_host_connect(host, &server, 1, 0);
        }
    }
}
