#pragma once
// A minizip reader whose file access goes to a KitStream, shared by the
// directory listing of a mounted archive and by every entry read.

class KitMemoryStream;
class KitNamedValue;
class KitStream;

// A new stream over an archive's bytes: over memory when it is given,
// otherwise the archive opened by name (mode 0). Null when it cannot be
// opened.
KitStream* KitZipOpenSource(const KitNamedValue& archiveName, KitMemoryStream* memory);

// The reader owns the stream from this call on and releases it when it is
// closed with unzClose, or at once when the stream is not a readable archive
// (null then). Null stream gives null.
void* KitZipOpenReader(KitStream* stream);
