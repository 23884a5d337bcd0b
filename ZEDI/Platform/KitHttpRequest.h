#pragma once
// HTTP POST requests of the AR library, each carried out on a thread of its
// own, with extra headers, an optional body read from a file, a delay before
// sending and an overall time limit. The outcome reaches a plain callback on
// the request's thread. Results are 0 / -1 with a platform error code unless
// stated.

#include "ZEDI/Platform/KitFile.h"

#include <cstdint>
#include <string>

enum KitHttpBodyMode : uint32_t {
    kKitHttpSendBody = 0,
    kKitHttpNoBody = 1,
};

// status, body, body length, MIME type, content encoding, error (0: a
// response arrived, -1: failure), user data. The three buffers pass to the
// callback, which frees them with KitSystemFree.
using KitHttpResultCallback = void (*)(int32_t status, uint8_t* body, uint32_t length, char* contentType,
                                       char* contentEncoding, int32_t error, void* userData);

struct ARHttpRequest_t;

// timeLimit / 500 is the time-out in seconds; delay / 1000 the whole seconds
// to wait before connecting. Only http and https URLs are fetched, with the
// peer's certificate and host name verified.
ARHttpRequest_t* KitHttpRequestCreate(const char* url, uint32_t bodyMode, uint32_t timeLimit, uint32_t delay,
                                      KitHttpResultCallback callback, void* userData);
// The certificate authorities peers are verified against (a PEM file); null
// or empty for the file the environment's SSL_CERT_FILE names, and without
// one the system's own. A setting, for services under a private authority.
void KitHttpSetCaBundle(const char* path);
std::string KitHttpCaBundle();

// Of two headers with the same name, the one added first is sent.
int KitHttpRequestAddHeader(ARHttpRequest_t* request, const char* name, const char* value);
// Reads the whole file as the body; a file that cannot be read leaves no
// body and fails with code 6.
int KitHttpRequestSetBody(ARHttpRequest_t* request, const KitFilePath* path, const char* contentType);
int KitHttpRequestSend(ARHttpRequest_t* request);
// No callback follows a cancellation.
int KitHttpRequestCancel(ARHttpRequest_t* request);
// Cancels a running request and waits for its thread; may be called from the
// request's own callback.
int KitHttpRequestDestroy(ARHttpRequest_t* request);
