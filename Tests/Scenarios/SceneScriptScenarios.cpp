// The application's scene scripts in the player: three targets, each with a
// scene (creature, effect, walker) of generated boxes, clips, tones and
// particle systems, a scene controller with its overlay and action button,
// and a director script standing in for the tracker that prints every
// change the scenes make with its game time (0.1 s a frame). Taps on the
// button run the timelines, whose steps are checked at their waits.

#include "Tests/Platform/AudioKit/EncodedTones.h"
#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Support/ToneAnalysis.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr double kFrame = 0.1;
constexpr double kSlack = 1e-3;

// The game objects of the level, each with a Transform first; children are
// listed on their parents' transforms as the objects are added.
class LevelBuilder
{
public:
    explicit LevelBuilder(nlohmann::json& objects) : m_Objects(objects) {}

    // A game object under the parent object (0 for none) at the position,
    // with the components after its Transform; its ID.
    int Object(const std::string& name, int parent, const nlohmann::json& position, nlohmann::json components = {})
    {
        const int id = m_NextID;
        m_NextID += 20;
        nlohmann::json transform = {{"class", "Transform"}, {"position", position}, {"children", nlohmann::json::array()}};
        if (parent != 0)
        {
            transform["parent"] = parent + 1;
            for (nlohmann::json& object : m_Objects)
                if (object["id"] == parent + 1)
                    object["children"].push_back(id + 1);
        }
        nlohmann::json all = nlohmann::json::array({transform});
        for (const nlohmann::json& component : components)
            all.push_back(component);
        AppendObjects(m_Objects, GameObjectWith(id, name, all));
        return id;
    }

    // The ID of the object's i-th component (0 is its Transform).
    static int Component(int object, int i) { return object + 1 + i; }

private:
    nlohmann::json& m_Objects;
    int m_NextID = kFirstLevelObjectIDForLevel;
    static constexpr int kFirstLevelObjectIDForLevel = 2000;
};

nlohmann::json Text(const std::string& text)
{
    return {{"string", text}};
}

nlohmann::json Vector(double x, double y, double z)
{
    return {{"class", {{{"float", x}}, {{"float", y}}, {{"float", z}}}}};
}

// One event the director printed: its game time, what changed and to what.
struct Event
{
    double time;
    std::string text;
};

std::vector<Event> Events(const ProcessResult& run)
{
    std::vector<Event> events;
    for (const std::string& line : run.lines)
    {
        double time = 0;
        int used = 0;
        if (std::sscanf(line.c_str(), "w %lf %n", &time, &used) == 1 && used > 0)
            events.push_back({time, line.substr(size_t(used))});
    }
    return events;
}

// Whether the text is the pattern, in which one "*" stands for any run.
bool Matches(const std::string& text, const std::string& pattern)
{
    const size_t star = pattern.find('*');
    if (star == std::string::npos)
        return text == pattern;
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    return text.size() >= head.size() + tail.size() && text.compare(0, head.size(), head) == 0 &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The time of the first event at or after the time matching the pattern, or -1.
double FirstAt(const std::vector<Event>& events, double from, const std::string& pattern)
{
    for (const Event& event : events)
        if (event.time >= from - kSlack && Matches(event.text, pattern))
            return event.time;
    return -1;
}

// The events from the time on whose text starts with the prefix.
std::vector<Event> EventsWith(const std::vector<Event>& events, double from, const std::string& prefix)
{
    std::vector<Event> found;
    for (const Event& event : events)
        if (event.time >= from - kSlack && event.text.rfind(prefix, 0) == 0)
            found.push_back(event);
    return found;
}

std::string EventText(const std::vector<Event>& events)
{
    std::string text;
    for (const Event& event : events)
        text += std::to_string(event.time) + " " + event.text + "\n";
    return text;
}

// A timeline step: what it changes (a pattern), and its time after the step before.
struct Step
{
    const char* change;
    double wait;
};

// Each step's change comes at its wait after the one before, within a
// frame; the first step's at the time given. The time of the last step.
template <size_t N>
double ExpectSteps(const std::vector<Event>& events, double first, const Step (&steps)[N])
{
    double at = first;
    for (const Step& step : steps)
    {
        const double expected = at + step.wait;
        const double seen = FirstAt(events, expected - kFrame, step.change);
        EXPECT_GE(seen, 0) << step.change << " from " << expected << "\n" << EventText(events);
        if (seen < 0)
            return at;
        EXPECT_NEAR(seen, expected, kFrame + kSlack) << step.change << "\n" << EventText(events);
        at = seen;
    }
    return at;
}

} // namespace

class SceneScriptScenarioTest : public ScenarioTest
{
protected:
    static constexpr int kMeshID = 40;
    static constexpr int kShaderID = 41;
    static constexpr int kMaterialID = 42;
    static constexpr int kFirstImageID = 43;
    static constexpr int kSecondImageID = 44;
    static constexpr int kBackgroundID = 45;
    static constexpr int kCornerID = 46;
    static constexpr int kCentreID = 47;
    static constexpr int kNavMeshID = 48;
    static constexpr int kFirstClipID = 200;
    static constexpr int kFirstSoundID = 400;

    // The button on the 640 x 960 screen, in touch points (half the pixels):
    // its rectangle is (506.7, 33.3, 100, 100).
    static constexpr const char* kButtonPoint = "278 42";

    // The level of the three scenes; the director runs the schedule and
    // tracks the named objects.
    nlohmann::json SceneLevel(const std::string& schedule, const std::string& tracked)
    {
        const std::vector<uint8_t> tone = AudioKitTest::VorbisTone(660.0f, 48000, 0.4f);
        m_Folder.Write("tone.ogg", std::string(tone.begin(), tone.end()));

        nlohmann::json description = ScriptBundle({});
        nlohmann::json& objects = description["files"][0]["objects"];
        objects.push_back({{"id", 4}, {"class", "AudioManager"}});
        const std::vector<std::string> scripts = {"SceneDirector", "TargetContentSwitcher", "SceneController",
                                                  "WalkerScene", "EffectScene", "CreatureScene", "TrackableBehaviour",
                                                  "NavMeshWalker", "CreatureController", "ControllerMotor", "MotionTracker"};
        for (size_t i = 0; i < scripts.size(); ++i)
            objects.push_back(Script(kFirstScriptID + int(i), scripts[i]));
        const auto script = [&](const std::string& name, nlohmann::json fields) {
            int index = 0;
            while (scripts[size_t(index)] != name)
                ++index;
            nlohmann::json component = {{"class", "MonoBehaviour"},
                                        {"script", {{"file", "mainData"}, {"id", kFirstScriptID + index}}}};
            if (!fields.is_null())
                component["fields"] = fields;
            return component;
        };

        objects.push_back({{"id", kMeshID}, {"class", "Mesh"}, {"name", "Cube"}, {"shape", "cube"}});
        objects.push_back({{"id", kShaderID}, {"class", "Shader"}, {"script", kUnlitColourShader}});
        objects.push_back({{"id", kMaterialID}, {"class", "Material"}, {"shader", kShaderID},
                           {"colors", {{"_Color", {0.5, 0.5, 0.5, 1}}}}});
        const struct
        {
            int id;
            const char* name;
            int value;
        } images[] = {{kFirstImageID, "FirstAction", 255}, {kSecondImageID, "SecondAction", 200},
                      {kBackgroundID, "Background", 40}, {kCornerID, "Corner", 90}, {kCentreID, "Centre", 140}};
        for (const auto& image : images)
        {
            nlohmann::json pixels = nlohmann::json::array();
            for (int i = 0; i < 4; ++i)
                for (int c : {image.value, image.value, 0, 255})
                    pixels.push_back(c);
            objects.push_back({{"id", image.id}, {"class", "Texture2D"}, {"name", image.name}, {"width", 2},
                               {"height", 2}, {"format", "RGBA32"}, {"pixels", pixels}});
        }

        // Every clip a scale pulse of its length; the names the scenes and
        // characters are configured with.
        std::map<std::string, int> clips;
        const std::pair<const char*, double> clipLengths[] = {
            {"Idle", 1.0}, {"C1", 1.0}, {"C2", 1.0}, {"C3", 1.0}, {"C4", 1.0}, {"C5", 1.0}, {"C6", 1.0},
            {"C7", 1.0},   {"C8", 1.0}, {"C9", 1.0}, {"Idle2", 1.0}, {"D1", 1.0}, {"D2", 1.0}, {"D3", 1.0},
            {"D4", 1.2},   {"D5", 0.8}, {"E0", 1.0}, {"E1", 1.0}, {"E2", 1.0}, {"E3", 1.0}, {"E4", 1.0},
            {"E5", 1.0},   {"E6", 1.0}, {"E7", 1.0}, {"E8", 1.0}, {"E9", 1.0}, {"E10", 1.0}, {"E11", 1.0},
            {"E12", 1.0},  {"Walk", 1.0}, {"Arrive", 0.5}, {"Turn", 0.5}, {"Move", 1.0}, {"Jump", 1.0},
            {"Final", 1.0}, {"Rest", 1.0}};
        for (const auto& [name, length] : clipLengths)
        {
            const int id = kFirstClipID + int(clips.size());
            clips[name] = id;
            objects.push_back({{"id", id},
                               {"class", "AnimationClip"},
                               {"name", name},
                               {"scaleCurves",
                                {{{"path", ""}, {"keys", {{0, 1, 1, 1}, {length / 2, 1.1, 1.1, 1.1}, {length, 1, 1, 1}}}}}}});
        }
        const auto animation = [&](const std::vector<std::string>& names) {
            nlohmann::json ids = nlohmann::json::array();
            for (const std::string& name : names)
                ids.push_back(clips.at(name));
            return nlohmann::json{{"class", "Animation"}, {"clips", ids}, {"playAutomatically", false}};
        };

        // One tone under every sound's name.
        std::map<std::string, int> sounds;
        for (const char* name : {"c", "loop", "a", "b", "r1", "r2", "arrival", "final", "move", "jump", "loop2", "a2",
                                 "b2", "c2", "d2", "s40", "s44", "s48", "s4c", "s50", "s54", "s58", "s5c", "s60",
                                 "s64"})
        {
            const int id = kFirstSoundID + int(sounds.size());
            sounds[name] = id;
            objects.push_back({{"id", id}, {"class", "AudioClip"}, {"name", name}, {"file", m_Folder.File("tone.ogg")},
                               {"3D", false}});
        }
        const auto sound = [&](const char* name) { return MainDataReference(sounds.at(name)); };
        const nlohmann::json audioSource = {{"class", "AudioSource"}, {"playOnAwake", false}};
        const nlohmann::json renderer = {{"class", "MeshRenderer"}, {"materials", {kMaterialID}}};
        const nlohmann::json meshFilter = {{"class", "MeshFilter"}, {"mesh", kMeshID}};
        const nlohmann::json particles = {{"class", "ParticleSystem"}, {"emissionRate", 10}, {"startLifetime", 1},
                                          {"startSpeed", 1}, {"startSize", 0.1}, {"shape", {{"enabled", false}}}};

        // The nav mesh around the walker's target at z 40.
        objects.push_back({{"id", kNavMeshID},
                           {"class", "NavMesh"},
                           {"name", "Walkway"},
                           {"bake", {{"areas", {{{"outline", {{-10, 0, 30}, {10, 0, 30}, {10, 0, 50}, {-10, 0, 50}}}}}}}}});
        objects.push_back({{"id", kNavMeshID + 1}, {"class", "NavMeshSettings"}, {"navMesh", kNavMeshID}});

        LevelBuilder level(objects);
        level.Object("Main Camera", 0, {0, 5, -30}, {{{"class", "Camera"}, {"clearFlags", 2}}, {{"class", "AudioListener"}}});
        // Its fields are written last, once the scenes' IDs are known.
        const int controller =
            level.Object("Controller", 0, {0, 0, 0}, nlohmann::json::array({script("SceneController", nullptr)}));
        const int director = level.Object("Director", 0, {0, 0, 0},
                                          nlohmann::json::array({script("SceneDirector",
                                                                        nlohmann::json::array({Text(schedule), Text(tracked)}))}));
        (void)director;
        const auto trackable = [&](const char* name) {
            return script("TrackableBehaviour", nlohmann::json::array({Text(name)}));
        };
        const nlohmann::json switcher =
            script("TargetContentSwitcher", nlohmann::json::array({MainDataReference(LevelBuilder::Component(controller, 1))}));

        // The creature's scene on a floor at the origin.
        const int creatureTarget = level.Object("CreatureTarget", 0, {0, 0, 0}, {trackable("creature"), switcher, audioSource});
        level.Object("Floor", creatureTarget, {0, -0.5, 0}, {{{"class", "BoxCollider"}, {"size", {60, 1, 60}}}});
        const int creatureModel =
            level.Object("CreatureModel", creatureTarget, {0, 0.5, -2},
                         {meshFilter, renderer, animation({"Idle", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9"})});
        const int creatureA = level.Object("CreaturePropA", creatureTarget, {1, 0.5, -3}, {meshFilter, renderer});
        const int creatureB = level.Object("CreaturePropB", creatureTarget, {-1, 0.5, -3}, {meshFilter, renderer});
        int creatureSparks[3];
        for (int i = 0; i < 3; ++i)
            creatureSparks[i] =
                level.Object("CreatureSparks" + std::to_string(i + 1), creatureTarget, {0, 1, -4}, nlohmann::json::array({particles}));
        const int creature = level.Object(
            "Creature", creatureTarget, {0, 1.05, 0},
            {{{"class", "CharacterController"}, {"radius", 0.3}, {"height", 2}},
             audioSource,
             animation({"Move", "Jump", "Final", "Rest"}),
             // Measures the body's motion for the motor; finds its controller itself.
             script("MotionTracker", nlohmann::json::array({{{"reference", nullptr}}, {{"reference", nullptr}}, {{"bool", false}}})),
             // Speed limits 8, a change of 1 a frame, gravity 10, no jump
             // button, rise 1, facing +z; turn rate, velocity reset, no
             // jump or stop asked.
             script("ControllerMotor",
                    nlohmann::json::array({{{"float", 8}}, {{"float", 8}}, {{"float", 8}}, {{"float", 1}},
                                           {{"float", 10}}, {{"bool", false}}, {{"float", 1}}, Vector(0, 0, 1),
                                           {{"class", {{{"float", 0}}, {{"float", 0}}, {{"float", 0}}, {{"float", 1}}}}},
                                           {{"float", 270}}, {{"bool", true}}, {{"bool", false}}, {{"bool", false}}}))});
        const int saddle = level.Object("Saddle", creature, {0, 1, 0});
        const int creatureScene = LevelBuilder::Component(creatureTarget, 4);
        objects.push_back(script("CreatureController",
                                 nlohmann::json::array({MainDataReference(creatureScene), sound("final"), sound("move"), sound("jump"),
                                                        Vector(2, 0, 1), {{"float", 1.05}}, Text("Move"), Text("Jump"),
                                                        Text("Final"), Text("Rest")})));
        PlaceComponent(objects, creature, 6);
        objects.push_back(script(
            "CreatureScene",
            nlohmann::json::array(
                {MainDataReference(creatureModel), MainDataReference(LevelBuilder::Component(creatureTarget, 3)), sound("loop"), MainDataReference(creatureA),
                 MainDataReference(creatureB), MainDataReference(LevelBuilder::Component(creatureSparks[0], 1)),
                 MainDataReference(LevelBuilder::Component(creatureSparks[1], 1)), MainDataReference(LevelBuilder::Component(creatureSparks[2], 1)),
                 Text("Idle"), MainDataReference(LevelBuilder::Component(creature, 6)), MainDataReference(saddle + 1), sound("a"), sound("b"),
                 sound("c"), sound("r1"), sound("r2"), sound("arrival"), Text("C1"), Text("C2"), Text("C3"), Text("C4"),
                 Text("C5"), Text("C6"), Text("C7"), Text("C8"), Text("C9")})));
        PlaceComponent(objects, creatureTarget, 4);

        // The effect scene, far to the side.
        const int effectTarget = level.Object("EffectTarget", 0, {100, 0, 0}, {trackable("effect"), switcher, audioSource});
        const int effectModel = level.Object("EffectModel", effectTarget, {0, 0.5, 0},
                                             {meshFilter, renderer, animation({"Idle2", "D1", "D2", "D3", "D4", "D5"})});
        const int effectA = level.Object("EffectPropA", effectTarget, {1, 0.5, 0}, {meshFilter, renderer});
        const int effectB = level.Object("EffectPropB", effectTarget, {-1, 0.5, 0}, {meshFilter, renderer});
        int effectSparks[3];
        for (int i = 0; i < 3; ++i)
            effectSparks[i] = level.Object("EffectSparks" + std::to_string(i + 1), effectTarget, {0, 1, 0}, nlohmann::json::array({particles}));
        objects.push_back(script(
            "EffectScene",
            nlohmann::json::array({MainDataReference(effectModel), MainDataReference(LevelBuilder::Component(effectTarget, 3)), sound("loop2"),
                                   MainDataReference(effectA), MainDataReference(effectB), MainDataReference(LevelBuilder::Component(effectSparks[0], 1)),
                                   MainDataReference(LevelBuilder::Component(effectSparks[1], 1)),
                                   MainDataReference(LevelBuilder::Component(effectSparks[2], 1)), Text("Idle2"), sound("a2"),
                                   sound("b2"), sound("c2"), sound("d2"), Text("D1"), Text("D2"), Text("D3"), Text("D4"),
                                   Text("D5")})));
        PlaceComponent(objects, effectTarget, 4);

        // The walker's scene on the nav mesh at z 40.
        const int walkerTarget =
            level.Object("WalkerTarget", 0, {0, 0, 40}, {trackable("walker"), switcher, audioSource, audioSource});
        std::vector<std::string> walkerClips = {"E0"};
        for (int i = 1; i <= 12; ++i)
            walkerClips.push_back("E" + std::to_string(i));
        const int walkerModel =
            level.Object("WalkerModel", walkerTarget, {-4, 0.5, -4}, {meshFilter, renderer, animation(walkerClips)});
        const int walkerProp = level.Object("WalkerProp", walkerModel, {0, 1, 0}, {meshFilter, renderer});
        const int secondModel =
            level.Object("SecondModel", walkerTarget, {4, 0.5, -4}, {meshFilter, renderer, animation({"E1", "E8"})});
        const int hand = level.Object("Hand", secondModel, {0, 1, 0});
        int walkerSparks[2];
        for (int i = 0; i < 2; ++i)
            walkerSparks[i] = level.Object("WalkerSparks" + std::to_string(i + 1), walkerTarget, {0, 1, -5}, nlohmann::json::array({particles}));
        const int walker =
            level.Object("Walker", walkerTarget, {3, 0, 0},
                         {{{"class", "NavMeshAgent"}, {"speed", 4}, {"acceleration", 40}, {"angularSpeed", 720}},
                          {{"class", "CapsuleCollider"}},
                          animation({"Walk", "Arrive", "Turn"}),
                          script("NavMeshWalker", nlohmann::json::array({Text("Walk"), Text("Arrive"), Text("Turn"),
                                                                         Vector(-5, 0, 44)})),
                          meshFilter,
                          renderer});
        nlohmann::json walkerFields = nlohmann::json::array(
            {MainDataReference(walkerModel), MainDataReference(secondModel), MainDataReference(LevelBuilder::Component(walker, 4)), MainDataReference(walkerProp + 1),
             MainDataReference(hand + 1), MainDataReference(LevelBuilder::Component(walkerTarget, 3)), MainDataReference(LevelBuilder::Component(walkerTarget, 4)),
             MainDataReference(LevelBuilder::Component(walkerSparks[0], 1)), MainDataReference(LevelBuilder::Component(walkerSparks[1], 1))});
        for (const char* name : {"s40", "s44", "s48", "s4c", "s50", "s54", "s58", "s5c", "s60", "s64"})
            walkerFields.push_back(sound(name));
        for (const std::string& clip : walkerClips)
            walkerFields.push_back(Text(clip));
        objects.push_back(script("WalkerScene", walkerFields));
        PlaceComponent(objects, walkerTarget, 5);

        nlohmann::json scenes = nlohmann::json::array();
        for (int scene : {creatureScene, LevelBuilder::Component(effectTarget, 4), LevelBuilder::Component(walkerTarget, 5)})
            scenes.push_back(nlohmann::json::array({MainDataReference(scene)}));
        for (nlohmann::json& object : objects)
            if (object["id"] == LevelBuilder::Component(controller, 1))
                object["fields"] = nlohmann::json::array({MainDataReference(kSecondImageID), MainDataReference(kFirstImageID), MainDataReference(kBackgroundID),
                                                          MainDataReference(kCornerID), MainDataReference(kCentreID), {{"array", scenes}}});
        return description;
    }

    // The component last pushed becomes the object's i-th: its ID and game
    // object are set, and the object lists it.
    static void PlaceComponent(nlohmann::json& objects, int object, int i)
    {
        nlohmann::json component = objects.back();
        objects.erase(objects.end() - 1);
        component["id"] = LevelBuilder::Component(object, i);
        component["gameObject"] = object;
        for (nlohmann::json& entry : objects)
            if (entry["id"] == object)
                entry["components"].push_back(component["id"]);
        objects.push_back(component);
    }

    // The level run for the frames with the button tapped at the seconds
    // after launch (real time: the first tap comes a few seconds of game
    // time in, each later one well after the timeline before has shown the
    // button again, on a machine half as fast too); its events.
    std::vector<Event> Run(const std::string& schedule, const std::string& tracked, int frames,
                           const std::vector<double>& taps, ProcessResult& run, std::vector<std::string> options = {})
    {
        MakeBundle(SceneLevel(schedule, tracked));
        options.insert(options.end(), {"--frames", std::to_string(frames)});
        if (!taps.empty())
            options.insert(options.end(), {"--frame-clock", "--input", Taps(taps)});
        run = RunPlayer(options);
        EXPECT_EQ(run.exitStatus, 0) << run.Text();
        EXPECT_EQ(run.FindPrefix("NullReferenceException"), -1) << run.Text();
        EXPECT_EQ(run.FindPrefix("MissingReferenceException"), -1) << run.Text();
        EXPECT_EQ(run.Text().find("is corrupted"), std::string::npos) << run.Text();
        return Events(run);
    }

    // Taps the action button at the given seconds after launch.
    std::string Taps(const std::vector<double>& seconds)
    {
        std::string text;
        for (double at : seconds)
        {
            char line[160];
            std::snprintf(line, sizeof line, "%.2f touch 1 began %s\n%.2f touch 1 ended %s\n", at, kButtonPoint,
                          at + 0.1, kButtonPoint);
            text += line;
        }
        m_Folder.Write("taps.txt", text);
        return m_Folder.File("taps.txt");
    }
};


// Every target starts hidden and its scene lost; each scene's first find
// shows its idle presentation. Detected then tracked shows again without a
// reset; another target's find resets the current scene and all scenes;
// a loss hides only renderers (the walker scene alone stops its sounds), and
// a find again with no other target between is no new presentation.
TEST_F(SceneScriptScenarioTest, ScenesPresentOnTheirFirstFindHideOnLossAndResetWhenAnotherTargetIsFound)
{
    ProcessResult run;
    const std::vector<Event> events =
        Run("0.5 creature 3; 1.0 creature 4; 1.5 effect 4; 2.0 effect 2; 2.5 walker 4; 3.0 walker 2; 3.5 walker 3; "
            "4.0 creature 4",
            "", 50, {}, run, {"--audio-out", m_Folder.File("mix.wav")});
    const long firstFound = run.FindPrefix("Target creature found.");
    ASSERT_GE(firstFound, 0) << run.Text();
    for (const char* target : {"creature", "effect", "walker"})
    {
        const long lost = run.Find(std::string("Target ") + target + " lost.");
        EXPECT_GE(lost, 0) << run.Text();
        EXPECT_LT(lost, firstFound) << target << "\n" << run.Text();
    }
    // Hidden at the start, before any status.
    for (const char* shown : {"CreatureModel shown False", "CreaturePropA shown False", "EffectModel shown False",
                              "WalkerModel shown False", "WalkerProp shown False", "Walker shown False"})
        EXPECT_EQ(FirstAt(events, 0, shown), 0.0) << shown << "\n" << EventText(events);

    struct Expected
    {
        double at;
        const char* change;
    };
    const Expected expected[] = {
        // The creature's idle presentation.
        {0.5, "CreatureModel shown True"},
        {0.5, "CreaturePropA shown True"},
        {0.5, "CreatureTarget audio loop playing loop"},
        {0.5, "CreatureSparks1 emission True"},
        {0.5, "CreatureSparks2 emission True"},
        {0.5, "CreatureModel play Idle"},
        {0.5, "CreatureTarget firstShow False"},
        {0.5, "controller current CreatureTarget"},
        {0.5, "controller button FirstAction"},
        // The effect found: the creature's scene is reset first.
        {1.5, "CreatureTarget audio loop stopped loop"},
        {1.5, "CreaturePropA shown False"},
        {1.5, "CreatureSparks1 emission False"},
        {1.5, "CreatureTarget firstShow True"},
        {1.5, "EffectModel shown True"},
        {1.5, "EffectPropA shown True"},
        {1.5, "EffectTarget audio loop2 playing loop"},
        {1.5, "EffectModel play Idle2"},
        {1.5, "controller current EffectTarget"},
        // Lost: hidden, the sound plays on, the scene stays current.
        {2.0, "EffectModel shown False"},
        {2.0, "EffectPropA shown False"},
        // The walker found: its pose clip and its loop on the second source.
        {2.5, "EffectTarget audio loop2 stopped loop"},
        {2.5, "WalkerModel shown True"},
        {2.5, "WalkerModel play E0"},
        {2.5, "WalkerTarget audio2 s58 playing loop"},
        {2.5, "WalkerSparks1 emission True"},
        {2.5, "controller current WalkerTarget"},
        // The walker lost stops its sounds.
        {3.0, "WalkerTarget audio2 s58 stopped loop"},
        {3.0, "WalkerModel shown False"},
        {3.5, "WalkerModel shown True"},
        // The creature again: the walker's scene reset, the creature's
        // presentation anew.
        {4.0, "WalkerSparks1 emission False"},
        {4.0, "WalkerTarget firstShow True"},
        {4.0, "CreatureTarget firstShow False"},
        {4.0, "CreatureTarget audio loop playing loop"},
        {4.0, "controller current CreatureTarget"},
    };
    for (const Expected& change : expected)
        EXPECT_NEAR(FirstAt(events, change.at, change.change), change.at, kSlack) << change.change << "\n"
                                                                                  << EventText(events);
    // Detected then tracked: shown again, but no reset and no new
    // presentation. Every renderer is switched on, prop B too, which the
    // presentation had left off.
    EXPECT_EQ(EventsWith(events, 1.0, "CreatureTarget").front().time, 1.5) << EventText(events);
    EXPECT_EQ(FirstAt(events, 1.0, "CreaturePropB shown True"), 1.0) << EventText(events);
    // The effect's sound played on while its target was lost; nothing changed
    // the controller.
    EXPECT_EQ(EventsWith(events, 2.0, "EffectTarget audio").front().time, 2.5) << EventText(events);
    EXPECT_EQ(EventsWith(events, 2.0, "controller current").front().time, 2.5) << EventText(events);
    // Found again with no other target between: no presentation, so its
    // sound stays stopped.
    EXPECT_EQ(EventsWith(events, 3.5, "WalkerTarget audio").size(), 0u) << EventText(events);
    EXPECT_EQ(FirstAt(events, 3.5, "WalkerModel play E0"), -1) << EventText(events);

    // The mix, a tenth of a second (4,800 samples) a frame: silent before the
    // first find, the loops while a scene plays one, silent from the walker's
    // loss until the creature's find.
    const ToneAnalysis::Wav mix = ToneAnalysis::ReadFloatWav(m_Folder.File("mix.wav"));
    ASSERT_EQ(mix.channels, 2);
    const std::vector<float> left = ToneAnalysis::Side(mix.frames, 2, 0);
    constexpr size_t kFrameSamples = 4800;
    const auto rmsOfFrames = [&](int from, int to) {
        return ToneAnalysis::Rms(left, size_t(from) * kFrameSamples, size_t(to - from) * kFrameSamples);
    };
    ASSERT_GE(left.size(), size_t(48) * kFrameSamples);
    EXPECT_LT(rmsOfFrames(0, 4), 1e-4);
    EXPECT_GT(rmsOfFrames(7, 14), 0.05);
    EXPECT_GT(rmsOfFrames(17, 29), 0.05);
    EXPECT_LT(rmsOfFrames(32, 38), 1e-4);
    EXPECT_GT(rmsOfFrames(42, 48), 0.05);
}

// The first press runs the first action, after which the button shows the
// second-action image; a switch to another target brings back the first.
TEST_F(SceneScriptScenarioTest, ThePressedButtonShowsTheSecondActionImageUntilAnotherTargetIsFound)
{
    ProcessResult run;
    const std::vector<Event> events = Run("0.2 effect 4; 30 creature 4", "", 320, {2.0}, run);
    const double pressed = FirstAt(events, 0.2, "EffectTarget ready False");
    ASSERT_GT(pressed, 0) << EventText(events);
    EXPECT_EQ(FirstAt(events, 0.2, "controller button none"), pressed) << EventText(events);
    const double back = FirstAt(events, pressed, "controller button SecondAction");
    EXPECT_GT(back, pressed) << EventText(events);
    EXPECT_LT(back, 30.0) << EventText(events);
    EXPECT_NEAR(FirstAt(events, back, "controller button FirstAction"), 30.0, kSlack) << EventText(events);
}

// The effect scene's first and second action: each step's sound, effect,
// prop and clip at its wait after the step before, within a frame.
TEST_F(SceneScriptScenarioTest, TheEffectScenesActionsRunTheirTimelines)
{
    ProcessResult run;
    const std::vector<Event> events = Run("0.2 effect 4; 1.0 effect clips", "", 400, {2.0, 8.0}, run);
    // The debugging line: each clip's time in its cycle, the idle clip's as
    // the last animation update, a frame before the cue, left it.
    const long clipTimes = run.FindPrefix("Clip times: ");
    ASSERT_GE(clipTimes, 0) << run.Text();
    EXPECT_TRUE(Matches(run.lines[size_t(clipTimes)], "Clip times: Idle2=0.7* D5=0 D4=0 D3=0 D2=0 D1=0"))
        << run.lines[size_t(clipTimes)];
    const double first = FirstAt(events, 0.2, "EffectTarget audio a2 playing");
    ASSERT_GT(first, 0) << EventText(events);
    const Step firstAction[] = {
        {"EffectSparks2 emission False", 0},
        {"EffectModel play D1", 0},
        {"EffectModel wrap Clamp", 0},
        {"EffectPropA shown False", 0.5},
        {"EffectSparks1 emission False", 0},
        {"EffectTarget audio c2 playing", 1.8},
        {"EffectTarget ready True", 3.7},
        {"EffectModel wrap Loop", 0},
        {"controller button SecondAction", 0},
        {"EffectTarget audio d2 playing loop", 3.0},
    };
    ExpectSteps(events, first, firstAction);
    // The queued clip follows the first once that has played.
    EXPECT_GT(FirstAt(events, first, "EffectModel play D2"), first) << EventText(events);

    const double second = FirstAt(events, first + 1.0, "EffectTarget ready False");
    ASSERT_GT(second, 0) << EventText(events);
    // The first wait is what is left of clip D4's cycle: all of its 1.2 s,
    // since it is not playing; then 0.7 s. The second action's press came in
    // the frame before the one that shows it.
    const Step secondAction[] = {
        {"EffectModel wrap Clamp", 0},
        {"EffectPropA shown True", 1.2 + 0.7 - kFrame},
        {"EffectPropB shown True", 0},
        {"EffectTarget audio b2 playing", 1.0},
        {"EffectSparks1 emission True", 0},
        {"EffectSparks3 emission True", 0.1},
        {"EffectSparks3 emission False", 0.7},
        {"EffectPropB shown False", 0.9},
        // 0.1 s, then the rest of clip D5's cycle: its 0.8 s.
        {"EffectTarget audio loop2 playing loop", 0.1 + 0.8},
        {"EffectSparks2 emission True", 2.0},
        {"EffectModel wrap Loop", 0},
        {"EffectTarget ready True", 0},
        {"controller button FirstAction", 0},
    };
    ExpectSteps(events, second, secondAction);
}

// The walker scene: the first action sends the walker across the nav mesh;
// when it has arrived the model takes the prop into the other's hand and
// gives it back, the walker turns, walks back to its start mirrored in x
// and snaps to its start pose; the second action plays the models out.
TEST_F(SceneScriptScenarioTest, TheWalkerArrivesTurnsWalksBackAndSnapsToItsStartPose)
{
    ProcessResult run;
    const std::vector<Event> events = Run("0.2 walker 4", "Walker,WalkerProp", 800, {2.0, 22.0}, run);
    const double first = FirstAt(events, 0.2, "WalkerTarget audio2 s54 playing");
    ASSERT_GT(first, 0) << EventText(events);
    const Step firstAction[] = {
        {"WalkerSparks1 emission False", 0},
        {"WalkerSparks2 emission False", 0},
        {"SecondModel play E1", 3.0},
        {"WalkerTarget audio s44 playing", 0},
        // Step 2 only queues clips.
        {"WalkerTarget audio s5c playing", 1.7 + 0.5},
        {"WalkerTarget audio2 s50 playing", 1.5},
        {"Walker walk 1", 2.5},
        {"WalkerTarget audio2 s48 playing", 1.0},
    };
    const double lastFirst = ExpectSteps(events, first, firstAction);
    EXPECT_NEAR(FirstAt(events, lastFirst + 4.5 - kFrame, "WalkerModel wrap Loop"), lastFirst + 4.5, kFrame + kSlack)
        << EventText(events);

    // The walk out ends at the scene's point, where the arrive clip plays
    // out before the scene is told.
    const double arrived = FirstAt(events, first, "Walker walk 2");
    ASSERT_GT(arrived, 0) << EventText(events);
    EXPECT_EQ(FirstAt(events, first, "Walker play Arrive"), arrived) << EventText(events);
    const std::vector<Event> there = EventsWith(events, arrived, "Walker at ");
    ASSERT_FALSE(there.empty()) << EventText(events);
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(there.front().text.c_str(), "Walker at %lf %lf %lf", &x, &y, &z), 3) << there.front().text;
    EXPECT_NEAR(x, -5.0, 0.6) << there.front().text;
    EXPECT_NEAR(z, 44.0, 0.6) << there.front().text;
    const double told = FirstAt(events, arrived, "Walker walk 3");
    EXPECT_NEAR(told - arrived, 0.5, kFrame + kSlack) << EventText(events);

    const Step afterArrival[] = {
        {"WalkerModel play E9", 0},
        {"WalkerProp at * parent Hand", 0.9},
        {"WalkerTarget audio2 s4c playing", 1.0},
        {"WalkerProp at * parent WalkerModel", 4.3},
        // Turned back a second later; the turn timeline's state 0.5 s after.
        {"Walker play Turn", 1.0},
        {"Walker walk 4", 0.5},
        // Step 5 loops the wrap mode, already looped by the first action's
        // last step, which came after this timeline's first.
        {"WalkerModel play E12", 1.5 + 3.0},
        {"WalkerTarget audio2 s40 playing loop", 0},
        {"WalkerTarget ready True", 0},
        {"controller button SecondAction", 0},
    };
    ExpectSteps(events, told, afterArrival);
    EXPECT_GE(run.Find("The walker turns back."), 0) << run.Text();
    // The prop came back to its place on the model (which pulses its scale).
    EXPECT_GT(FirstAt(events, told + 1.0, "WalkerProp at -4.00 * 36.00 facing 0.00 0.00 1.00 parent WalkerModel"), told)
        << EventText(events);

    // The walk back goes to the start mirrored in x; then the exact start pose.
    const double back = FirstAt(events, told, "Walker walk 0");
    ASSERT_GT(back, 0) << EventText(events);
    EXPECT_GT(FirstAt(events, told, "Walker walk 5"), told) << EventText(events);
    const std::vector<Event> walking = EventsWith(events, told, "Walker at ");
    std::string lastBefore;
    for (const Event& event : walking)
        if (event.time < back - kSlack)
            lastBefore = event.text;
    ASSERT_EQ(std::sscanf(lastBefore.c_str(), "Walker at %lf %lf %lf", &x, &y, &z), 3) << lastBefore;
    // The agent stops about its radius short.
    EXPECT_NEAR(x, -3.0, 0.6) << lastBefore;
    EXPECT_NEAR(z, 40.0, 0.6) << lastBefore;
    EXPECT_EQ(FirstAt(events, back, "Walker at *"), back) << EventText(events);
    EXPECT_EQ(FirstAt(events, back, "Walker at 3.00 0.00 40.00 facing 0.00 0.00 1.00 parent WalkerTarget"), back)
        << EventText(events);

    const double second = FirstAt(events, back, "WalkerTarget audio s60 playing");
    ASSERT_GT(second, 0) << EventText(events);
    const Step secondAction[] = {
        {"WalkerTarget audio2 s40 stopped loop", 0},
        {"WalkerModel play E6", 0},
        {"WalkerModel wrap Clamp", 0},
        {"SecondModel play E8", 5.0},
        {"WalkerTarget audio s44 playing", 0},
        {"WalkerTarget audio2 s64 playing", 1.0},
        {"WalkerSparks1 emission True", 1.0},
        {"WalkerSparks2 emission True", 0},
        {"WalkerTarget ready True", 2.0},
        {"WalkerTarget audio2 s58 playing loop", 0},
        {"controller button FirstAction", 0},
    };
    ExpectSteps(events, second, secondAction);
}

// The creature scene's first action: the scripted move reaches the resting
// point in the frame whose distance before the step is short enough, the
// arrival timeline puts the model on the creature, and the motor-driven tour
// visits its waypoints in order and ends at its final pose before it starts
// again.
TEST_F(SceneScriptScenarioTest, TheCreaturesWaypointTourEndsAtItsFinalPose)
{
    ProcessResult run;
    const std::vector<Event> events = Run("0.2 creature 4", "Creature,CreatureModel", 420, {2.0}, run);
    const double first = FirstAt(events, 0.2, "CreatureTarget audio a playing");
    ASSERT_GT(first, 0) << EventText(events);
    const Step firstAction[] = {
        {"CreatureSparks2 emission False", 0},
        {"CreatureModel play C1", 0},
        {"Creature play Rest", 0},
        {"CreaturePropA shown False", 1.4},
        {"CreatureSparks1 emission False", 0},
        {"CreatureTarget audio b playing", 0.5},
        {"CreatureTarget audio c playing", 1.9},
        {"CreatureModel play C4", 2.2},
        {"Creature steer target 2.00 1.05 1.00 mode 1 move 1 tour 0", 0},
    };
    const double moving = ExpectSteps(events, first, firstAction);
    // 2.24 away at 0.3 a frame: the seventh frame starts 0.44 away and snaps.
    const double snapped = FirstAt(events, moving, "Creature steer target 2.00 1.05 1.00 mode 1 move 2 tour 0");
    EXPECT_NEAR(snapped - moving, 7 * kFrame, kSlack) << EventText(events);
    EXPECT_EQ(FirstAt(events, snapped, "Creature at *"), snapped) << EventText(events);
    EXPECT_EQ(FirstAt(events, snapped, "Creature at 2.00 1.05 1.00 *"), snapped) << EventText(events);

    const Step arrival[] = {
        {"CreatureTarget audio arrival playing", kFrame},
        {"CreatureModel play C5", 0},
        {"Creature steer target 2.00 1.05 1.00 mode 1 move 3 tour 1", 0},
        {"CreatureModel play C6", 1.5},
        {"CreatureModel at * parent Saddle", 0},
        {"Creature steer target -8.00 1.05 -10.00 mode 0 move 3 tour 2", 0},
        {"CreatureTarget ready True", 0.5},
        {"controller button SecondAction", 0},
    };
    ExpectSteps(events, snapped, arrival);

    // With the tour's scale 10 at the creature's height.
    const char* const tour[] = {
        "Creature steer target -8.00 1.05 -10.00 mode 0 move 3 tour 2",
        "Creature steer target -4.00 1.05 4.00 mode 0 move 3 tour 3",
        "Creature steer target 10.00 1.05 4.00 mode 0 move 3 tour 4",
        "Creature steer target 13.00 1.05 -13.00 mode 0 move 3 tour 5",
        "Creature steer target -4.00 1.05 4.00 mode 0 move 3 tour 6",
        "Creature steer target 10.00 1.05 4.00 mode 0 move 3 tour 7",
        "Creature steer target 10.00 1.05 -10.00 mode 0 move 3 tour 8",
        "Creature steer target 10.00 1.05 -10.00 mode 0 move 3 tour 9",
    };
    double at = snapped;
    std::vector<double> visits;
    for (const char* step : tour)
    {
        at = FirstAt(events, at, step);
        ASSERT_GT(at, 0) << step << "\n" << EventText(events);
        visits.push_back(at);
    }
    // The jump is asked for 0.6 s after the fifth waypoint is set, once grounded.
    const double jumped = FirstAt(events, visits[4], "Creature audio jump playing");
    EXPECT_GE(jumped, visits[4] + 0.6 - kSlack) << EventText(events);
    EXPECT_EQ(FirstAt(events, visits[4], "Creature play Jump"), jumped) << EventText(events);

    // The final step: its sound and clips, the model's final clip once, and
    // the creature held at the last waypoint until the tour starts again.
    const double final = visits.back();
    EXPECT_EQ(FirstAt(events, final, "Creature audio final playing"), final) << EventText(events);
    EXPECT_EQ(FirstAt(events, final, "Creature play Final"), final) << EventText(events);
    EXPECT_EQ(FirstAt(events, final, "CreatureModel play C9"), final) << EventText(events);
    const double again = FirstAt(events, final, "Creature steer target 10.00 1.05 -10.00 mode 0 move 3 tour 1");
    EXPECT_NEAR(again - final, 3.0, kFrame + kSlack) << EventText(events);
    EXPECT_NEAR(FirstAt(events, again, "Creature steer target -8.00 1.05 -10.00 mode 0 move 3 tour 2"), again + kFrame,
                kSlack)
        << EventText(events);
    // Snapped to it in the frame after, and kept there.
    EXPECT_NEAR(FirstAt(events, final, "Creature at 10.00 1.05 -10.00 *"), final + kFrame, kSlack) << EventText(events);
    for (const Event& event : EventsWith(events, final + kFrame, "Creature at "))
    {
        if (event.time < again - kSlack)
        {
            EXPECT_TRUE(Matches(event.text, "Creature at 10.00 1.05 -10.00 *")) << event.text;
        }
    }
}

// The creature scene's second action: the excursion out and back to the
// pose saved after the scripted move, the return timeline with the return
// path, ending in the creature's reset to its start pose.
TEST_F(SceneScriptScenarioTest, TheCreaturesExcursionReturnsHomeThroughTheReturnTimeline)
{
    ProcessResult run;
    const std::vector<Event> events = Run("0.2 creature 4", "Creature,CreatureModel", 480, {2.0, 10.0}, run);
    const double ready = FirstAt(events, 0.2, "controller button SecondAction");
    ASSERT_GT(ready, 0) << EventText(events);
    const double pressed = FirstAt(events, ready, "CreatureTarget ready False");
    ASSERT_GT(pressed, 0) << EventText(events);
    EXPECT_EQ(FirstAt(events, pressed, "Creature steer target 10.00 1.05 0.00 mode 0 move 1 *"), pressed)
        << EventText(events);
    EXPECT_GT(FirstAt(events, pressed, "Creature steer target 2.00 1.05 1.00 mode 0 move 1 *"), pressed)
        << EventText(events);
    // Back at the saved pose, the scene's return timeline starts.
    const double home = FirstAt(events, pressed, "Creature steer target 2.00 1.05 1.00 mode 1 move 3 *");
    ASSERT_GT(home, 0) << EventText(events);
    EXPECT_EQ(FirstAt(events, home, "Creature at 2.00 1.05 1.00 *"), home) << EventText(events);
    const Step returning[] = {
        {"CreatureModel play C5", 0},
        {"CreatureModel at * parent CreatureTarget", 0},
        {"CreatureModel play C7", 1.1},
        {"CreatureTarget audio r1 playing", 0.5},
        {"Creature steer target -7.00 1.05 7.00 mode 0 move 6 *", 0.3},
        {"CreaturePropA shown True", 4.0},
        {"CreaturePropB shown True", 0},
        {"CreatureTarget audio r2 playing", 0.4},
        {"CreatureSparks1 emission True", 0},
        {"CreatureSparks3 emission True", 0.1},
        {"CreatureSparks3 emission False", 0.7},
        {"CreaturePropB shown False", 0.9},
        {"CreatureTarget audio loop playing loop", 0.1},
        {"CreatureSparks2 emission True", 2.0},
        {"CreatureTarget ready True", 0},
        {"controller button FirstAction", 0},
    };
    ExpectSteps(events, home, returning);
    // The model stands where it started on the target.
    EXPECT_GT(FirstAt(events, home, "CreatureModel at 0.00 0.50 -2.00 facing 0.00 0.00 1.00 parent CreatureTarget"), 0)
        << EventText(events);
    // The return path ends at the start, and the reset puts the creature back
    // in its start pose.
    const double towardStart = FirstAt(events, home, "Creature steer target 0.00 1.05 0.00 mode 0 move 6 *");
    ASSERT_GT(towardStart, 0) << EventText(events);
    const double reset = FirstAt(events, towardStart, "Creature steer target 0.00 1.05 0.00 mode 1 move 0 tour 0");
    ASSERT_GT(reset, 0) << EventText(events);
    EXPECT_EQ(FirstAt(events, reset, "Creature at 0.00 1.05 0.00 facing 0.00 0.00 1.00 parent CreatureTarget"), reset)
        << EventText(events);
    EXPECT_EQ(FirstAt(events, reset, "Creature play Rest"), reset) << EventText(events);
}

// The button and overlay layouts of a portrait and a landscape screen, the
// error window's on a small one, and the scene's quaternion inverse.
TEST_F(ScenarioTest, SceneLayoutsFollowTheScreensShorterSideAndItsOrientation)
{
    MakeBundle(ScriptBundle({"SceneLayoutProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    for (const char* line : {
             // s = 2/3 both ways; a = 0.4 and b = 0.1 upright, 0.8 and 0.2 across.
             "layout 640x960 button 506.7 33.3 100.0 100.0",
             "layout 640x960 centre 76.4 288.0 487.2 384.0",
             "layout 640x960 corner 544.0 0.0 96.0 96.0",
             "layout 960x640 button 826.7 33.3 100.0 100.0",
             "layout 960x640 centre 155.2 64.0 649.6 512.0",
             "layout 960x640 corner 832.0 0.0 128.0 128.0",
             "error 320x480 label 10.0 25.0 300.0 385.0",
             "error 320x480 button 85.0 420.0 150.0 50.0",
             "error 321x480 button 85.0 420.0 150.0 50.0",
             "inverse scaled 0.0000 0.0000 0.0000 0.5000",
         })
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.Text();
    const long inverse = run.FindPrefix("inverse rotation ");
    ASSERT_GE(inverse, 0) << run.Text();
    const std::string& line = run.lines[size_t(inverse)];
    const size_t engine = line.find(" engine ");
    ASSERT_NE(engine, std::string::npos) << line;
    EXPECT_EQ(line.substr(std::string("inverse rotation ").size(), engine - std::string("inverse rotation ").size()),
              line.substr(engine + 8))
        << line;
}

// The error screen on an AR camera that clears to green, with the scripts
// given after it; the quit button's centre, (320, 925) on the 640 x 960
// screen, tapped at 3 s.
class InitErrorScreenScenarioTest : public ScenarioTest
{
protected:
    void MakeErrorScreenBundle(const std::vector<std::string>& scripts)
    {
        nlohmann::json description = ScriptBundle({});
        nlohmann::json& objects = description["files"][0]["objects"];
        nlohmann::json components = {{{"class", "Transform"}},
                                     {{"class", "Camera"}, {"clearFlags", 3}, {"backgroundColor", {0, 1, 0, 1}}}};
        for (size_t i = 0; i < scripts.size(); ++i)
        {
            objects.push_back(Script(kFirstScriptID + int(i), scripts[i]));
            components.push_back({{"class", "MonoBehaviour"},
                                  {"script", {{"file", "mainData"}, {"id", kFirstScriptID + int(i)}}}});
        }
        AppendObjects(objects, GameObjectWith(kFirstLevelObjectID, "ARCamera", components));
        MakeBundle(description);
        m_Folder.Write("quit.txt", "3.0 touch 1 began 160 462\n3.1 touch 1 ended 160 462\n");
    }

    // The camera's green, sampled every 16 pixels.
    static int GreenSamples(const DecodedPNG& picture)
    {
        int green = 0;
        for (int y = 0; y < picture.height; y += 16)
            for (int x = 0; x < picture.width; x += 16)
                green += PixelAt(picture, x, y) == RGB{0, 255, 0};
        return green;
    }
};

// The error screen stays idle while the library started; given the codes it
// chooses their texts (an unknown code keeps the last), clears the camera to
// its colour, draws its window over the whole screen and quits through the
// window's button.
TEST_F(InitErrorScreenScenarioTest, TheInitErrorScreenShowsItsWindowAndQuitsThroughItsButton)
{
    // Clearing depth only until the screen takes over, over green.
    MakeErrorScreenBundle({"InitErrorScreen", "InitErrorReporter"});
    ProcessResult run;
    const std::vector<std::string> frames =
        CaptureFrames(300, run, {"--frame-clock", "--input", m_Folder.File("quit.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("library code 0 occurred False clear Depth")) << run.Text();
    EXPECT_TRUE(run.Has("code -2 text This device is not supported: it cannot run the augmented reality view."))
        << run.Text();
    EXPECT_TRUE(run.Has("code 7 text This device is not supported: it cannot run the augmented reality view."))
        << run.Text();
    EXPECT_TRUE(run.Has("code -1 text The augmented reality view could not be started. Check that the camera is free "
                        "and try again."))
        << run.Text();
    EXPECT_TRUE(run.Has("occurred True clear SolidColor")) << run.Text();
    const long quit = run.FindPrefix("quit after frame ");
    ASSERT_GE(quit, 0) << run.Text();
    EXPECT_LT(std::atoi(run.lines[size_t(quit)].c_str() + std::string("quit after frame ").size()), 300) << run.Text();
    // Once shown, the window covers the green the camera clears to.
    ASSERT_GE(frames.size(), 6u) << run.Text();
    const DecodedPNG shown = ReadPNGAsRGB(frames[5]);
    ASSERT_TRUE(shown.ok) << frames[5];
    EXPECT_EQ(GreenSamples(shown), 0) << frames[5];
}

// Asked for a camera that is not there, the player starts and the library's
// start-up fails: the error screen reads the code itself, draws its window
// with the failure's text over the whole screen and quits on its button.
TEST_F(InitErrorScreenScenarioTest, TheInitErrorScreenShowsWhenTheCameraIsNotThereAndQuitsThroughItsButton)
{
    MakeErrorScreenBundle({"InitErrorScreen"});
    const std::string missing = m_Folder.File("no-camera-here");
    ProcessResult run;
    const std::vector<std::string> frames =
        CaptureFrames(300, run, {"--frame-clock", "--input", m_Folder.File("quit.txt"), "--camera", missing});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("--camera: '" + missing + "' gives no camera")) << run.Text();
    // The tap at 3 s ends the run long before its 300 frames.
    ASSERT_GE(frames.size(), 6u) << run.Text();
    EXPECT_LT(frames.size(), 250u) << run.Text();
    const DecodedPNG shown = ReadPNGAsRGB(frames[5]);
    ASSERT_TRUE(shown.ok) << frames[5];
    // The window covers the green the camera cleared to; its title and the
    // failure's text are light glyphs on its dark body along the top, and the
    // button's caption sits at the bottom centre.
    EXPECT_EQ(GreenSamples(shown), 0) << frames[5];
    const auto lightPixels = [&](int left, int top, int right, int bottom) {
        int light = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
            {
                const RGB pixel = PixelAt(shown, x, y);
                light += pixel[0] > 180 && pixel[1] > 180 && pixel[2] > 180;
            }
        return light;
    };
    const int text = lightPixels(10, 40, 630, 80);
    EXPECT_GT(text, 300) << frames[5];
    EXPECT_LT(text, 620 * 40 / 2) << "glyphs, not a light block " << frames[5];
    EXPECT_GT(lightPixels(270, 900, 370, 940), 20) << "the button's caption " << frames[5];
}

// A walker scene reset while its first action runs keeps its button hidden:
// the reset leaves Ready alone, the timelines run on, and the button comes
// back, with the first-action image the reset chose, only when the
// after-arrival timeline sets Ready.
TEST_F(SceneScriptScenarioTest, AWalkerSceneResetDuringItsActionShowsTheButtonOnlyWhenItsTimelineEnds)
{
    ProcessResult run;
    const std::vector<Event> events = Run("0.2 walker 4; 10 effect 4; 12 walker 4", "", 400, {2.0}, run);
    const double pressed = FirstAt(events, 0.2, "WalkerTarget ready False");
    ASSERT_GT(pressed, 0) << EventText(events);
    ASSERT_LT(pressed, 10.0) << EventText(events);
    // The effect found: the walker's scene is reset but stays unready.
    EXPECT_NEAR(FirstAt(events, 10.0, "WalkerTarget firstShow True"), 10.0, kSlack) << EventText(events);
    EXPECT_NEAR(FirstAt(events, 10.0, "controller button FirstAction"), 10.0, kSlack) << EventText(events);
    EXPECT_NEAR(FirstAt(events, 12.0, "controller current WalkerTarget"), 12.0, kSlack) << EventText(events);
    EXPECT_NEAR(FirstAt(events, 12.0, "controller button none"), 12.0, kSlack) << EventText(events);
    // The first action went on: the walker walked, and the after-arrival
    // timeline ended with the button.
    EXPECT_GT(FirstAt(events, 12.0, "Walker walk 1"), 12.0) << EventText(events);
    const double ready = FirstAt(events, pressed, "WalkerTarget ready True");
    ASSERT_GT(ready, 12.0) << EventText(events);
    EXPECT_EQ(FirstAt(events, ready, "WalkerTarget audio2 s40 playing loop"), ready) << EventText(events);
    EXPECT_EQ(FirstAt(events, 12.0, "controller button FirstAction"), ready) << EventText(events);
}
