#pragma once
// The usage-event vocabulary: the built-in definition list (XML) that fills
// the event registry once per process. Events that do not match their
// definition are never recorded, and the list is the key for reading the
// diagnostic files.

#include "ZEDI/Analytics/KitAnalytics.h"

#include <cstdint>

class TiXmlDocument;

inline constexpr uint32_t kAnalyticsMaxEventId = 4095;

const char* BuiltInAnalyticsEventDefinitions();
// "UINT16" and the like; null for an unknown code.
const char* AnalyticsTypeName(int32_t type);

// Reads the "ZEDI-Analytics" root's events into an empty registry (a filled
// one is left alone: true). False for a missing root, an event without name
// or identifier, an identifier above 4095 or a repeated one; the events read
// before stay.
bool LoadAnalyticsEventRegistry(KitAnalyticsEventList* list, const TiXmlDocument* document);
bool LoadAnalyticsEventText(KitAnalyticsEventList* list, const char* text);
// The built-in list, only while analytics is logging; 1 loaded, else 0.
int LoadAnalyticsEventDefinitions();
