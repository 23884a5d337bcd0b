#include "Runtime/Player/UnloadUnusedAssetsOperation.h"

#include "Runtime/Player/GarbageCollectSharedAssets.h"

void UnloadUnusedAssetsOperation::FinishOnMainThread()
{
    UnloadUnusedAssets(true);
    m_Progress = 1.0f;
    MarkDone();
}

UnloadUnusedAssetsOperation* UnloadUnusedAssetsAsync()
{
    auto* operation = new UnloadUnusedAssetsOperation();
    GetPreloadManager().QueueOperation(operation);
    return operation;
}
