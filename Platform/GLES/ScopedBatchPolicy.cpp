#include "Platform/GLES/ScopedBatchPolicy.h"

#include <sched.h>

namespace GLES
{
// Moving between the normal and the batch policy at the same niceness needs
// no privilege; should it fail the threads run under the normal one.
ScopedBatchPolicy::ScopedBatchPolicy()
{
    const sched_param parameters{};
    m_Changed = sched_getscheduler(0) == SCHED_OTHER && sched_setscheduler(0, SCHED_BATCH, &parameters) == 0;
}

ScopedBatchPolicy::~ScopedBatchPolicy()
{
    const sched_param parameters{};
    if (m_Changed)
        sched_setscheduler(0, SCHED_OTHER, &parameters);
}
}
