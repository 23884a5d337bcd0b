#include "Platform/UI/LifeCycleSignals.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/RunLoop.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr int kHandledSignals[] = {SIGTERM, SIGUSR1, SIGUSR2};
constexpr int kHandledSignalCount = sizeof(kHandledSignals) / sizeof(kHandledSignals[0]);

int g_SignalPipe[2] = {-1, -1};
struct sigaction g_PreviousActions[kHandledSignalCount];

void WriteSignalNumber(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe drops the signal: the loop is hopelessly behind anyway.
    [[maybe_unused]] const ssize_t written = ::write(g_SignalPipe[1], &byte, 1);
    errno = savedErrno;
}
} // namespace

LifeCycleSignals::LifeCycleSignals()
{
    if (::pipe2(g_SignalPipe, O_NONBLOCK | O_CLOEXEC) != 0)
    {
        std::fprintf(stderr, "life-cycle signals: no pipe, signals keep their default action\n");
        return;
    }
    struct sigaction action = {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int index = 0; index < kHandledSignalCount; ++index)
        sigaction(kHandledSignals[index], &action, &g_PreviousActions[index]);
    RunLoop::Main().WatchFileDescriptor(g_SignalPipe[0], [this] { DispatchPending(); });
    m_Installed = true;
}

LifeCycleSignals::~LifeCycleSignals()
{
    if (!m_Installed)
        return;
    for (int index = 0; index < kHandledSignalCount; ++index)
        sigaction(kHandledSignals[index], &g_PreviousActions[index], nullptr);
    RunLoop::Main().UnwatchFileDescriptor(g_SignalPipe[0]);
    ::close(g_SignalPipe[0]);
    ::close(g_SignalPipe[1]);
    g_SignalPipe[0] = g_SignalPipe[1] = -1;
}

void LifeCycleSignals::DispatchPending()
{
    unsigned char signalNumber = 0;
    while (::read(g_SignalPipe[0], &signalNumber, 1) == 1)
    {
        Application& application = Application::Shared();
        switch (signalNumber)
        {
        case SIGTERM: application.Terminate(); break;
        case SIGUSR1: application.ResignActive(); break;
        case SIGUSR2: application.BecomeActive(); break;
        default: break;
        }
    }
}
