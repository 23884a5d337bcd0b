#pragma once
// The scenes' events in a run of the demo, from the player's console: the
// reporter's "event TARGET found at frame N" lines and its "scene KIND NAME
// at frame N" lines, KIND one of first-action, second-action, arrival,
// return and reset, NAME the scene or character it concerns.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

struct SceneEvent {
    std::string kind;  // "found" for a target's find, else the scene line's kind
    std::string name;  // the target, scene or character
    int32_t frame = 0;
};

// In the log's order; lines that start like one but do not parse are skipped.
std::vector<SceneEvent> ReadSceneEvents(std::istream& playerLog);

// The summary's line of the first found, first action, second action,
// arrival and reset (each "none" when it did not happen), then every event
// in order, one a line; nothing when there is none at all.
void WriteSceneEventSummary(const std::vector<SceneEvent>& events, std::ostream& log);
