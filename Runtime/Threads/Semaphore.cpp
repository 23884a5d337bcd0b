#include "Runtime/Threads/Semaphore.h"

#include <errno.h>

#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Reports are filed under the semaphore's header, as the engine always has.
const char* const kSemaphoreFile = "Runtime/Threads/Semaphore";

void ReportSemaphoreFailure(const char* operation, int result)
{
    if (result == 0)
        return;
    ReportMessageString(FormatString("Failed to %s a semaphore (errno:%d)\n", operation, errno), 0, kSemaphoreFile,
                        __LINE__, kLogFlagError, 0, 0);
}
}

Semaphore::Semaphore()
{
    ReportSemaphoreFailure("open", sem_init(&m_Semaphore, 0, 0));
}

Semaphore::~Semaphore()
{
    ReportSemaphoreFailure("close", sem_destroy(&m_Semaphore));
}

void Semaphore::Signal()
{
    ReportSemaphoreFailure("post to", sem_post(&m_Semaphore));
}

void Semaphore::WaitForSignal()
{
    ReportSemaphoreFailure("wait on", sem_wait(&m_Semaphore));
}

bool Semaphore::TryWaitForSignal()
{
    if (sem_trywait(&m_Semaphore) == 0)
        return true;
    // A zero count is the expected refusal, not a failure.
    if (errno != EAGAIN)
        ReportSemaphoreFailure("wait on", -1);
    return false;
}
