#include "ZEDI/Graph/GraphSync.h"

#include "ZEDI/Platform/KitPlatform.h"

namespace ZEDI::Kit {

KitMutexGuard::KitMutexGuard(KitMutexHandle* mutex) : mutex_(mutex)
{
    KitMutexLock(mutex_);
}

KitMutexGuard::~KitMutexGuard()
{
    KitMutexUnlock(mutex_);
}

GraphSignal::GraphSignal(bool initiallyGiven)
    : mutex_(KitMutexCreate()), condition_(KitCondCreate()), given_(initiallyGiven)
{
}

GraphSignal::~GraphSignal()
{
    KitCondDestroy(condition_);
    KitMutexDestroy(mutex_);
}

void GraphSignal::Give()
{
    KitMutexGuard lock(mutex_);
    given_ = true;
    KitCondSignal(condition_);
}

void GraphSignal::Take()
{
    KitMutexGuard lock(mutex_);
    while (!given_) {
        KitCondWait(condition_, mutex_);
    }
    given_ = false;
}

void GraphSignal::Clear()
{
    KitMutexGuard lock(mutex_);
    given_ = false;
}

GraphBarrier::GraphBarrier(int32_t participants)
    : mutex_(KitMutexCreate()), condition_(KitCondCreate()), participants_(participants)
{
}

GraphBarrier::~GraphBarrier()
{
    KitCondDestroy(condition_);
    KitMutexDestroy(mutex_);
}

void GraphBarrier::SetParticipants(int32_t participants)
{
    KitMutexGuard lock(mutex_);
    participants_ = participants;
}

int32_t GraphBarrier::GetParticipants() const
{
    KitMutexGuard lock(mutex_);
    return participants_;
}

void GraphBarrier::Pass()
{
    KitMutexGuard lock(mutex_);
    const uint64_t generation = generation_;
    if (++arrivals_ >= participants_) {
        arrivals_ = 0;
        ++generation_;
        KitCondBroadcast(condition_);
        return;
    }
    while (generation == generation_) {
        KitCondWait(condition_, mutex_);
    }
}

}  // namespace ZEDI::Kit
