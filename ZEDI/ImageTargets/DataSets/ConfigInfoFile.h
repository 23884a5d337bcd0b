#pragma once
// A data set's information file: the format version of its target set and,
// per target, its name, version, identifier and the size of its picture
// inside the padded texture.

class KitStream;
class TargetInfoMap;
class TiXmlDocument;

// The newest major format version read.
constexpr int kSupportedDataSetVersion = 1;

// Parses the stream into *document (the previous one is freed) and puts one
// record per target into map. False, with the document freed, for a file
// of a newer format or a target without a name, version or identifier;
// records put before the fault stay.
bool ReadConfigInfo(KitStream* stream, TargetInfoMap* map, TiXmlDocument** document);
