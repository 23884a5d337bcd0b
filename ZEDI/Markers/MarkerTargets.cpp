#include "ZEDI/Markers/MarkerTargets.h"

#include <atomic>

namespace ZEDI::Kit {

namespace {
std::atomic<uint64_t> g_NextTargetSerial{1};
}

PoseTarget::PoseTarget() : serial_(g_NextTargetSerial.fetch_add(1, std::memory_order_relaxed)) {}

}  // namespace ZEDI::Kit
