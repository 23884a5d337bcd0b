#pragma once
// Records one usage event in the analytics log, preceded by a time-base
// record whenever the analytics clock has to be restarted.

#include "ZEDI/Analytics/KitAnalytics.h"

#include <cstdint>

// 1 when the event's record reached the analytics log, else 0.
int KitAnalyticsLogEvent(int32_t eventId, const KitAnalyticsParams* params);
int KitAnalyticsLogEvent0(int32_t eventId);
int KitAnalyticsLogEvent1(int32_t eventId, const KitAnalyticsValue* p1);
int KitAnalyticsLogEvent2(int32_t eventId, const KitAnalyticsValue* p1, const KitAnalyticsValue* p2);
int KitAnalyticsLogEvent3(int32_t eventId, const KitAnalyticsValue* p1, const KitAnalyticsValue* p2,
                          const KitAnalyticsValue* p3);
int KitAnalyticsLogEvent4(int32_t eventId, const KitAnalyticsValue* p1, const KitAnalyticsValue* p2,
                          const KitAnalyticsValue* p3, const KitAnalyticsValue* p4);
int KitAnalyticsLogEvent5(int32_t eventId, const KitAnalyticsValue* p1, const KitAnalyticsValue* p2,
                          const KitAnalyticsValue* p3, const KitAnalyticsValue* p4, const KitAnalyticsValue* p5);
