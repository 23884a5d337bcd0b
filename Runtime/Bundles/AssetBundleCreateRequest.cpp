#include "Runtime/Bundles/AssetBundleCreateRequest.h"

#include "PlatformDependent/CommonWebPlugin/WebStreamHeader.h"
#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Bundles/AssetBundleUtility.h"
#include "Runtime/Utilities/LogAssert.h"

AssetBundleCreateRequest::AssetBundleCreateRequest(const uint8_t* bytes, int32_t length)
{
    WebStreamHeader header;
    const uint8_t* end = bytes + (length > 0 ? length : 0);
    const WebStreamHeaderResult result = ParseWebStreamHeader(header, bytes, end);
    if (result != kWebStreamHeaderComplete)
    {
        ErrorString(result == kWebStreamHeaderNeedsMoreBytes ? "Asset bundle is incomplete" : "Error parsing asset bundle");
        m_Progress = 1.0f;
        MarkDone();
        return;
    }
    m_WebStream = new ZorvoWebStream();
    m_WebStream->SetWorkerPriority(GetPreloadManager().GetThreadPriority());
    m_WebStream->Retain();
    m_WebStream->FeedDownloadedData(bytes, length, true);
    GetPreloadManager().QueueOperation(this);
}

AssetBundleCreateRequest::~AssetBundleCreateRequest()
{
    if (m_WebStream != nullptr)
        m_WebStream->Release();
}

float AssetBundleCreateRequest::GetProgress()
{
    if (m_WebStream == nullptr)
        return 1.0f;
    m_WebStream->Update();
    m_Progress = m_WebStream->GetProgress();
    return m_Progress;
}

void AssetBundleCreateRequest::RunOnLoadingThread()
{
    if (m_WebStream != nullptr)
        m_WebStream->WaitUntilDone();
}

void AssetBundleCreateRequest::FinishOnMainThread()
{
    AssetBundle* bundle = m_WebStream != nullptr ? ExtractAssetBundleFromStream(m_WebStream, "<unknown>") : nullptr;
    m_AssetBundleInstanceID = bundle != nullptr ? bundle->GetInstanceID() : 0;
    MarkDone();
}

AssetBundle* AssetBundleCreateRequest::GetAssetBundle() const
{
    return CastObject<AssetBundle>(DereferenceInstanceID(m_AssetBundleInstanceID));
}
