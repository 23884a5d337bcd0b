#include "Tools/DemoReport/SceneEventReport.h"

#include <algorithm>
#include <sstream>

namespace {

// "WORDS... at frame N": the words before and the frame.
bool SplitAtFrame(const std::string& text, std::vector<std::string>& words, int32_t& frame)
{
    std::istringstream fields(text);
    std::string word;
    while (fields >> word) {
        words.push_back(word);
    }
    if (words.size() < 3 || words[words.size() - 3] != "at" || words[words.size() - 2] != "frame") {
        return false;
    }
    std::istringstream number(words.back());
    if (!(number >> frame) || !number.eof()) {
        return false;
    }
    words.resize(words.size() - 3);
    return true;
}

constexpr const char* kSceneKinds[] = {"first-action", "second-action", "arrival", "return", "reset"};

}  // namespace

std::vector<SceneEvent> ReadSceneEvents(std::istream& playerLog)
{
    std::vector<SceneEvent> events;
    std::string line;
    while (std::getline(playerLog, line)) {
        std::vector<std::string> words;
        SceneEvent event;
        if (!SplitAtFrame(line, words, event.frame)) {
            continue;
        }
        if (words.size() == 3 && words[0] == "event" && words[2] == "found") {
            event.kind = "found";
            event.name = words[1];
        } else if (words.size() == 3 && words[0] == "scene" &&
                   std::find(std::begin(kSceneKinds), std::end(kSceneKinds), words[1]) != std::end(kSceneKinds)) {
            event.kind = words[1];
            event.name = words[2];
        } else {
            continue;
        }
        events.push_back(event);
    }
    return events;
}

void WriteSceneEventSummary(const std::vector<SceneEvent>& events, std::ostream& log)
{
    if (events.empty()) {
        return;
    }
    const std::pair<const char*, const char*> firsts[] = {{"found", "found"},
                                                          {"first-action", "first action"},
                                                          {"second-action", "second action"},
                                                          {"arrival", "arrival"},
                                                          {"reset", "reset"}};
    log << "scene events, player frame of the first:";
    const char* separator = " ";
    for (const auto& [kind, label] : firsts) {
        const auto first = std::find_if(events.begin(), events.end(),
                                        [kind = kind](const SceneEvent& event) { return event.kind == kind; });
        log << separator << label << " ";
        if (first == events.end()) {
            log << "none";
        } else {
            log << first->frame << " (" << first->name << ")";
        }
        separator = ", ";
    }
    log << "\n";
    for (const SceneEvent& event : events) {
        log << "  frame " << event.frame << ": " << event.kind << " " << event.name << "\n";
    }
}
