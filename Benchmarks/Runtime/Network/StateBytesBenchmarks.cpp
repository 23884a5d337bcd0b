// Bytes of state synchronisation for 100 network views observing slowly
// moving transforms, sent by a serving network manager at 15 Hz to one
// player on loopback: reliable delta-compressed against unreliable full
// state. Each iteration is one pass over the views; the player's received
// bytes give the bytes per second. After the runs: the compressed stream's
// bytes over the full stream's (goal: at most 0.40).

#include "Benchmarks/Runtime/Network/NetworkBenchmarkPeers.h"
#include "Runtime/Graphics/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

namespace
{
using namespace NetworkBenchmark;

constexpr int kViews = 100;
constexpr double kSendRate = 15.0;

std::map<int, double> g_BytesPerSecond;

void RegisterSceneClasses()
{
    RegisterGameObjectClasses();
    RegisterClass_Transform();
    RegisterClass_NetworkView();
}

ManagerServer& Server()
{
    static ManagerServer server(1, &RegisterSceneClasses);
    return server;
}

struct MovingView
{
    Transform* transform;
    NetworkView* view;
};

// The views of one mode, with scene IDs of their own.
std::vector<MovingView> MakeViews(int mode, uint32_t firstID)
{
    NetworkManager& manager = *Server().manager;
    std::vector<MovingView> views;
    for (int i = 0; i < kViews; ++i)
    {
        auto* gameObject = static_cast<Zorvo::GameObject*>(
            CreateObjectFromClassID(Zorvo::GameObject::kClassID, 0, kMemBaseObject, CreateLocked));
        gameObject->Reset();
        gameObject->Activate();
        auto* transform =
            static_cast<Transform*>(CreateObjectFromClassID(Transform::kClassID, 0, kMemBaseObject, CreateLocked));
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        auto* view = static_cast<NetworkView*>(
            CreateObjectFromClassID(NetworkView::kClassID, 0, kMemBaseObject, CreateLocked));
        view->Reset();
        gameObject->AddComponentInternal(view);
        view->SetObserved(PPtr<Zorvo::Component>(transform));
        view->SetStateSynchronization(mode);
        manager.AddView(*view);
        view->SetViewID(NetworkViewID::Scene(firstID + static_cast<uint32_t>(i)));
        views.push_back({transform, view});
    }
    return views;
}

// Pass p: every object drifts a few centimetres a second; one in ten also turns slowly.
void Move(const std::vector<MovingView>& views, int pass)
{
    const float seconds = static_cast<float>(pass / kSendRate);
    for (int i = 0; i < kViews; ++i)
    {
        const float speed = 0.02f + 0.001f * static_cast<float>(i % 5);
        views[i].transform->SetLocalPosition(Vector3f(static_cast<float>(i) + speed * seconds, 1.0f, 0.0f));
        if (i % 10 == 0)
        {
            const float angle = 0.05f * seconds;
            views[i].transform->SetLocalRotation(Quaternionf(0.0f, std::sin(angle), 0.0f, std::cos(angle)));
        }
    }
}

void StateSync(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    ManagerServer& server = Server();
    const std::vector<MovingView> views = MakeViews(mode, mode == kReliableDeltaCompressed ? 1 : 1 + kViews);
    NetKit::Peer& player = *server.clients[0];
    size_t bytes = 0;
    int pass = 0;
    for (auto _ : state)
    {
        Move(views, pass++);
        for (const MovingView& moving : views)
            moving.view->SendState(moving.view->GetOwnerAddress(), true);
        for (int received = 0; received < kViews;)
        {
            const std::unique_ptr<NetKit::Packet> packet = server.Next(player);
            const uint8_t id = MessageID(*packet);
            if (id == kStateUpdate || id == kStateUpdateInitial)
            {
                bytes += packet->data.size();
                ++received;
            }
        }
    }
    const double perSecond = static_cast<double>(bytes) / static_cast<double>(pass) * kSendRate;
    state.counters["bytes_per_second"] = perSecond;
    g_BytesPerSecond[mode] = perSecond;
}

BENCHMARK(StateSync)->Arg(kReliableDeltaCompressed)->Arg(kUnreliable)->Iterations(1500)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_BytesPerSecond.count(kReliableDeltaCompressed) && g_BytesPerSecond.count(kUnreliable))
        std::printf("delta-compressed %.0f B/s, unreliable full state %.0f B/s: %.2f (goal at most 0.40)\n",
                    g_BytesPerSecond[kReliableDeltaCompressed], g_BytesPerSecond[kUnreliable],
                    g_BytesPerSecond[kReliableDeltaCompressed] / g_BytesPerSecond[kUnreliable]);
    return 0;
}
