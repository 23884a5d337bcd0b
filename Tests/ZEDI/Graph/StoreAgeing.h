#pragma once
// The store keeps an attribute until the clock has passed its creation time
// plus its time to live, so a clean-up in the same microsecond as the last
// publication keeps what was just published. Tests that expect every
// attribute of time to live 0 back wait for the clock to move on first.

#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Graph/AttributeStore.h"

#include <cstdint>
#include <thread>

namespace ZEDI::Kit {

inline uint32_t ReleaseAllOnceExpired(AttributeStore* store)
{
    const double lastPublication = KitTimeNow();
    while (KitTimeNow() <= lastPublication) {
        std::this_thread::yield();
    }
    return store->ReleaseOlderThan(UINT64_MAX);
}

}  // namespace ZEDI::Kit
