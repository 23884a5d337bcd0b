#pragma once

namespace GLES
{
// While it lives the calling thread runs under the batch scheduling policy,
// and so do the threads it starts, which inherit it; then the thread's own
// policy comes back. Around a display's and a context's creation it gives
// the software rasteriser's threads (Mesa's llvmpipe) the batch policy: a
// flush wakes them in the middle of the main thread's frame, and at the
// normal policy one took the main thread's core at once and kept it for its
// whole slice, 4 ms of a frame's work on two cores. A batch thread waits for
// a core to come free instead and still gets its full share of the
// processor. A thread under any other policy than the normal one keeps it.
class ScopedBatchPolicy
{
public:
    ScopedBatchPolicy();
    ~ScopedBatchPolicy();
    ScopedBatchPolicy(const ScopedBatchPolicy&) = delete;
    ScopedBatchPolicy& operator=(const ScopedBatchPolicy&) = delete;

private:
    bool m_Changed = false;
};
}
