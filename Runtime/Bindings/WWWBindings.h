#pragma once

// Native bodies of the ZorvoEngine.WWW internal calls. The managed WWW holds
// one reference of its engine download in its first field from creation
// until DestroyWWW; every member but DestroyWWW raises NullReferenceException
// once it is empty.

#include <mono/metadata/object.h>

void WWW_InitWWW(MonoObject* self, MonoString* url, MonoArray* postData, MonoArray* headers);
// A download through the asset-bundle cache for that version.
void WWW_CtorCached(MonoObject* self, MonoString* url, int version);
void WWW_DestroyWWW(MonoObject* self, MonoBoolean cancel);
MonoBoolean WWW_Get_IsDone(MonoObject* self);
float WWW_Get_Progress(MonoObject* self);
float WWW_Get_UploadProgress(MonoObject* self);
// Empty while the download runs; null, with the error logged, for a cached bundle download.
MonoArray* WWW_Get_Bytes(MonoObject* self);
int WWW_Get_Size(MonoObject* self);
// A new texture with the downloaded image; the question-mark placeholder
// while the download runs. Null, with the error logged, for a cached bundle download.
MonoObject* WWW_GetTexture(MonoObject* self, MonoBoolean markNonReadable);
// Decodes the downloaded image into the texture once the download has finished.
void WWW_LoadImageIntoTexture(MonoObject* self, MonoObject* texture);
// A new audio clip over the download; null for a cached download or a URL whose audio type is unknown.
MonoObject* WWW_GetAudioClip(MonoObject* self, MonoBoolean threeD, MonoBoolean stream, int audioType);
// A clip decoded from the finished download as Ogg Vorbis, named after the
// URL's last component and kept across level loads while playing; null
// while the download runs or when the bytes are no Ogg Vorbis.
MonoObject* WWW_Get_OggVorbis(MonoObject* self);
MonoString* WWW_Get_Error(MonoObject* self);
MonoString* WWW_Get_Url(MonoObject* self);
MonoString* WWW_Get_ResponseHeadersString(MonoObject* self);
MonoObject* WWW_Get_AssetBundle(MonoObject* self);
int WWW_Get_ThreadPriority(MonoObject* self);
void WWW_Set_ThreadPriority(MonoObject* self, int priority);
void WWW_LoadZorvoWeb(MonoObject* self);
MonoString* WWW_GetURL(MonoString* url);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_WWW_CALLS(X) \
    X("ZorvoEngine.WWW::InitWWW", WWW_InitWWW) \
    X("ZorvoEngine.WWW::.ctor", WWW_CtorCached) \
    X("ZorvoEngine.WWW::DestroyWWW", WWW_DestroyWWW) \
    X("ZorvoEngine.WWW::get_isDone", WWW_Get_IsDone) \
    X("ZorvoEngine.WWW::get_progress", WWW_Get_Progress) \
    X("ZorvoEngine.WWW::get_uploadProgress", WWW_Get_UploadProgress) \
    X("ZorvoEngine.WWW::get_bytes", WWW_Get_Bytes) \
    X("ZorvoEngine.WWW::get_size", WWW_Get_Size) \
    X("ZorvoEngine.WWW::GetTexture", WWW_GetTexture) \
    X("ZorvoEngine.WWW::LoadImageIntoTexture", WWW_LoadImageIntoTexture) \
    X("ZorvoEngine.WWW::GetAudioClip", WWW_GetAudioClip) \
    X("ZorvoEngine.WWW::get_oggVorbis", WWW_Get_OggVorbis) \
    X("ZorvoEngine.WWW::get_error", WWW_Get_Error) \
    X("ZorvoEngine.WWW::get_url", WWW_Get_Url) \
    X("ZorvoEngine.WWW::get_responseHeadersString", WWW_Get_ResponseHeadersString) \
    X("ZorvoEngine.WWW::get_assetBundle", WWW_Get_AssetBundle) \
    X("ZorvoEngine.WWW::get_threadPriority", WWW_Get_ThreadPriority) \
    X("ZorvoEngine.WWW::set_threadPriority", WWW_Set_ThreadPriority) \
    X("ZorvoEngine.WWW::LoadZorvoWeb", WWW_LoadZorvoWeb) \
    X("ZorvoEngine.WWW::GetURL", WWW_GetURL)
