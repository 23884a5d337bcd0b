#include "ZEDI/Base/KitThread.h"

#include "ZEDI/Platform/KitPlatform.h"

KitThread::~KitThread()
{
    KitThreadRelease(handle_);
}

void* KitThread::Entry(void* thread)
{
    auto* self = static_cast<KitThread*>(thread);
    self->Run();
    self->running_.store(0);
    return nullptr;
}

int KitThread::Start()
{
    running_.store(1);
    stopRequested_.store(0);
    KitThreadRelease(handle_);
    handle_ = KitThreadCreate(&KitThread::Entry, this);
    if (handle_ == nullptr) {
        running_.store(0);
        return 0;
    }
    return 1;
}

void KitThread::RequestStop()
{
    stopRequested_.store(1);
}

bool KitThread::IsRunning() const
{
    return running_.load() != 0;
}

bool KitThread::IsStopRequested() const
{
    return stopRequested_.load() != 0;
}

int KitThread::Join()
{
    return KitThreadJoin(handle_);
}
