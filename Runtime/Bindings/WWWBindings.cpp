#include "Runtime/Bindings/WWWBindings.h"

#include "Platform/Foundation/RedactedURL.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Bindings/ScriptingByteArray.h"
#include "Runtime/Bindings/TextureBindings.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Bundles/WWWCached.h"
#include "Runtime/Export/WWW.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/PlayerLevelState.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
constexpr const char* kSecurityError = "No valid crossdomain policy available to allow access";

ScriptingNativeRecordHolder* HolderOf(MonoObject* self)
{
    return reinterpret_cast<ScriptingNativeRecordHolder*>(self);
}

// The download behind the handle; raises the disposed error when there is none.
WWW* ResolveDownload(MonoObject* self)
{
    WWW* download = static_cast<WWW*>(HolderOf(self)->nativePointer);
    if (download == nullptr)
        RaiseNullExceptionWithMessage("WWW class has already been disposed.");
    return download;
}

void Adopt(MonoObject* self, WWW* download)
{
    download->Retain();
    HolderOf(self)->nativePointer = download;
}

WWW::HeaderMap HeaderPairs(MonoArray* headers)
{
    WWW::HeaderMap map;
    const int length = GetScriptingArrayLength(headers);
    for (int i = 0; i + 1 < length; i += 2)
        map[ScriptingStringToCppReturn(mono_array_get(headers, MonoString*, i))] =
            ScriptingStringToCppReturn(mono_array_get(headers, MonoString*, i + 1));
    return map;
}

MonoString* OptionalString(const char* text)
{
    return text != nullptr ? CppStringToScriptingWrapper(text) : nullptr;
}

// A cached bundle download hands its data out only as an asset bundle.
bool RefusesDataAccess(WWW& download)
{
    if (download.GetType() != WWW::kCachedDownload)
        return false;
    ErrorString(WWWCached::kDataAccessError);
    return true;
}

// The download's image decoded into the texture; a download without
// cross-domain authorization also takes away the texture's and the scripts'
// permission to read pixels from the screen.
bool LoadDownloadIntoTexture(WWW& download, Texture2D& texture, const uint8_t* data, int size, bool markNonReadable)
{
    const bool loaded =
        LoadImageIntoScriptTexture(texture, data, size > 0 ? static_cast<size_t>(size) : 0, markNonReadable);
    if (download.GetSecurityPolicy() != WWW::kSecurityPolicyAllowed)
    {
        texture.SetReadAllowed(false);
        SetScreenReadAllowed(false);
    }
    return loaded;
}
AudioClip* NewClip()
{
    auto* clip = static_cast<AudioClip*>(ProduceObject<AudioClip>(kMemAudio, "Runtime/Bindings/WWWBindings", __LINE__));
    Object::AllocateAndAssignInstanceID(clip);
    clip->Reset();
    return clip;
}

// The clip over the download, or null with the clip gone when it cannot be
// made; with soundNow, also when the downloaded bytes give no sound.
MonoObject* FillClipOrDestroy(AudioClip* clip, WWW& download, bool stream, int audioType, bool soundNow)
{
    if (!clip->InitWWW(&download, stream, audioType) || (soundNow && !clip->IsReadyToPlay()))
    {
        DestroySingleObject(clip);
        return nullptr;
    }
    return ObjectToScriptingObject(clip);
}
} // namespace

void WWW_InitWWW(MonoObject* self, MonoString* url, MonoArray* postData, MonoArray* headers)
{
    const std::string urlText = ScriptingStringToCppReturn(url);
    const uint8_t* body = postData != nullptr ? reinterpret_cast<const uint8_t*>(mono_array_addr_with_size(postData, 1, 0))
                                              : nullptr;
    const int bodyLength = postData != nullptr ? static_cast<int>(mono_array_length(postData)) : -1;
    Adopt(self, WWW::Create(urlText.c_str(), body, bodyLength, HeaderPairs(headers), false, 0));
}

void WWW_CtorCached(MonoObject* self, MonoString* url, int version)
{
    Adopt(self, new WWWCached(ScriptingStringToCppReturn(url).c_str(), version));
}

void WWW_DestroyWWW(MonoObject* self, MonoBoolean cancel)
{
    WWW* download = static_cast<WWW*>(HolderOf(self)->nativePointer);
    if (download == nullptr)
        return;
    HolderOf(self)->nativePointer = nullptr;
    if (cancel)
        download->Cancel();
    download->Release();
}

MonoBoolean WWW_Get_IsDone(MonoObject* self)
{
    WWW* download = ResolveDownload(self);
    return download != nullptr && download->IsDone();
}

float WWW_Get_Progress(MonoObject* self)
{
    WWW* download = ResolveDownload(self);
    return download != nullptr ? download->GetProgress() : 0.0f;
}

float WWW_Get_UploadProgress(MonoObject* self)
{
    WWW* download = ResolveDownload(self);
    return download != nullptr ? download->GetUploadProgress() : 0.0f;
}

MonoArray* WWW_Get_Bytes(MonoObject* self)
{
    WWW* download = ResolveDownload(self);
    if (download == nullptr)
        return nullptr;
    if (RefusesDataAccess(*download))
        return nullptr;
    if (download->GetSecurityPolicy() != WWW::kSecurityPolicyAllowed)
    {
        RaiseSecurityException("%s", kSecurityError);
        return nullptr;
    }
    if (!download->HasDownloadFinished())
        return BytesToScriptingArray(nullptr, 0);
    return BytesToScriptingArray(download->GetData(), download->GetSize());
}

MonoObject* WWW_GetAudioClip(MonoObject* self, MonoBoolean threeD, MonoBoolean stream, int audioType)
{
    WWW* download = ResolveDownload(self);
    if (download == nullptr || RefusesDataAccess(*download))
        return nullptr;
    AudioClip* clip = NewClip();
    clip->Set3D(threeD != 0);
    return FillClipOrDestroy(clip, *download, stream != 0, audioType, false);
}

MonoObject* WWW_Get_OggVorbis(MonoObject* self)
{
    // Ogg Vorbis is always decoded here, so the platform's refusal of it never applies.
    WWW* download = ResolveDownload(self);
    if (download == nullptr || RefusesDataAccess(*download) || !download->HasDownloadFinished())
        return nullptr;
    AudioClip* clip = NewClip();
    clip->SetName(LastPathComponent(download->GetUrl()));
    DontDestroyOnLoadIfPlaying(clip);
    return FillClipOrDestroy(clip, *download, false, AudioKit::kSoundTypeOggVorbis, true);
}

MonoObject* WWW_GetTexture(MonoObject* self, MonoBoolean markNonReadable)
{
    WWW* download = ResolveDownload(self);
    if (download == nullptr || RefusesDataAccess(*download))
        return nullptr;
    Texture2D* texture = NewTexture2DFromCode();
    if (texture == nullptr)
        return nullptr;
    const bool finished = download->HasDownloadFinished();
    // Bytes that are no image leave the placeholder, and the decoder has said
    // why; only a texture that took no image at all is given up.
    if (!LoadDownloadIntoTexture(*download, *texture, finished ? download->GetData() : nullptr,
                                 finished ? download->GetSize() : 0, markNonReadable) &&
        texture->GetImageWidth() == 0)
    {
        DestroySingleObject(texture);
        return nullptr;
    }
    return ObjectToScriptingObject(texture);
}

void WWW_LoadImageIntoTexture(MonoObject* self, MonoObject* texture)
{
    WWW* download = ResolveDownload(self);
    if (download == nullptr || RefusesDataAccess(*download) || !download->HasDownloadFinished())
        return;
    if (Texture2D* target = ResolveSelf<Texture2D>(texture))
        LoadDownloadIntoTexture(*download, *target, download->GetData(), download->GetSize(), false);
}

int WWW_Get_Size(MonoObject* self)
{
    WWW* download = ResolveDownload(self);
    return download != nullptr && download->HasDownloadFinished() ? download->GetSize() : 0;
}

MonoString* WWW_Get_Error(MonoObject* self)
{
    WWW* download = ResolveDownload(self);
    return download != nullptr ? OptionalString(download->GetError()) : nullptr;
}

MonoString* WWW_Get_Url(MonoObject* self)
{
    WWW* download = ResolveDownload(self);
    return download != nullptr ? OptionalString(download->GetUrl()) : nullptr;
}

MonoString* WWW_Get_ResponseHeadersString(MonoObject* self)
{
    WWW* download = ResolveDownload(self);
    return download != nullptr ? StdStringToScripting(download->GetResponseHeaders()) : nullptr;
}

MonoObject* WWW_Get_AssetBundle(MonoObject* self)
{
    WWW* download = ResolveDownload(self);
    return download != nullptr ? ObjectToScriptingObject(ExtractAssetBundle(*download)) : nullptr;
}

int WWW_Get_ThreadPriority(MonoObject* self)
{
    WWW* download = ResolveDownload(self);
    return download != nullptr ? download->GetThreadPriority() : 0;
}

void WWW_Set_ThreadPriority(MonoObject* self, int priority)
{
    if (WWW* download = ResolveDownload(self))
        download->SetThreadPriority(priority);
}

void WWW_LoadZorvoWeb(MonoObject* self)
{
    WWW* download = ResolveDownload(self);
    if (download == nullptr || !download->HasDownloadFinished())
        return;
    if (download->GetSecurityPolicy() != WWW::kSecurityPolicyAllowed)
    {
        RaiseSecurityException("%s", kSecurityError);
        return;
    }
    LogStringMsg("Requested loading zorvo web file %s. This will only be loaded in the web player.",
                 RedactedURL(download->GetUrl()).c_str());
}

MonoString* WWW_GetURL(MonoString* url)
{
    WWW* download = WWW::Create(ScriptingStringToCppReturn(url).c_str(), nullptr, -1, WWW::HeaderMap(), false, 0);
    download->Retain();
    MonoString* result = nullptr;
    if (download->GetSecurityPolicy() != WWW::kSecurityPolicyAllowed)
        RaiseSecurityException("%s", kSecurityError);
    else if (download->HasDownloadFinished())
        result = CppStringWithLengthToScriptingWrapper(reinterpret_cast<const char*>(download->GetData()),
                                                       download->GetSize());
    else
        result = CppStringToScriptingWrapper("");
    download->Release();
    return result;
}
