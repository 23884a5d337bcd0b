#include "PlatformDependent/iPhonePlayer/GameCenter/GameCenterOperations.h"

#include <cstdio>
#include <map>
#include <optional>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include "Platform/GameKit/GameService.h"
#include "Platform/UI/RunLoop.h"
#include "PlatformDependent/iPhonePlayer/GameCenter/GameCenterBridge.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

// A weak GC handle on the managed leaderboard, shared by the record and its requests still under way.
struct GcLeaderboardTarget
{
    explicit GcLeaderboardTarget(MonoObject* object) : handle(object != nullptr ? mono_gchandle_new_weakref(object, false) : 0) {}
    ~GcLeaderboardTarget()
    {
        if (handle != 0)
            mono_gchandle_free(handle);
    }
    uint32_t handle;
};

namespace
{
using AchievementCache = std::map<std::string, GameKitAchievement>;

std::optional<AchievementCache> s_AchievementCache;
bool s_ShowsCompletionBanner = false;

enum class ScoresMode
{
    kLoader,
    kLeaderboard
};

// The platform log, where GameKit's own messages go.
void PlatformLog(const std::string& line)
{
    std::fprintf(stderr, "%s", line.c_str());
}

MonoClass* RecordClass(CommonScriptingEntry entry)
{
    return GetMonoManager().GetCommonClasses().GetClass(entry);
}

// A boxed record of the class; null without the class.
MonoObject* NewRecord(CommonScriptingEntry entry)
{
    MonoClass* klass = RecordClass(entry);
    return klass != nullptr ? mono_object_new(mono_domain_get(), klass) : nullptr;
}

// The service answers on its own thread; engine objects are made on the main one.
template<class Result>
GameService::Answer<Result> OnMainThread(std::function<void(const Result*, const GameKitError*)> handler)
{
    return [handler](const Result* result, const GameKitError* error) {
        std::optional<Result> kept;
        std::optional<GameKitError> failure;
        if (result != nullptr)
            kept = *result;
        if (error != nullptr)
            failure = *error;
        PerformOnMainThread(
            [handler, kept, failure] { handler(kept ? &*kept : nullptr, failure ? &*failure : nullptr); }, false);
    };
}

GameService::Done OnMainThread(std::function<void(const GameKitError*)> handler)
{
    return [handler](const GameKitError* error) {
        std::optional<GameKitError> failure;
        if (error != nullptr)
            failure = *error;
        PerformOnMainThread([handler, failure] { handler(failure ? &*failure : nullptr); }, false);
    };
}

// A status answer queued as 1 on success, 0 on failure.
GameService::Done QueueStatus(const char* callback)
{
    return OnMainThread([callback](const GameKitError* error) {
        QueueGameCenterCallbackWithValue(callback, error == nullptr ? 1 : 0);
    });
}

void TriggerUsersCallback(bool friends)
{
    if (friends)
        QueueGameCenterCallbackWithValue("TriggerFriendsCallbackWrapper", 1);
    else
        QueueGameCenterCallback("TriggerUsersCallbackWrapper");
}

void ProcessUsers(const std::vector<GameKitPlayer>& players, bool friends)
{
    const int count = static_cast<int>(players.size());
    const bool photosFollow = IsSystemVersionAtLeast("5.0");
    CallGameCenterIntCallback(friends ? "ClearFriends" : "ClearUsers", count);
    // Counted per load, so that two loads at once each trigger after their own last photo.
    const auto photosDone = std::make_shared<int>(0);
    for (int i = 0; i < count; ++i)
    {
        if (MonoObject* record = NewRecord(kCommonGcUserProfileData))
        {
            FillUserProfileData(mono_object_unbox(record), players[i],
                                photosFollow ? nullptr : CreatePlaceholderPhotoTexture());
            CallGameCenterObjectCallback(friends ? "SetFriends" : "SetUser", mono_object_unbox(record), i);
        }
        if (!photosFollow)
            continue;
        GameService::Shared().LoadPhoto(
            players[i].playerID,
            OnMainThread<std::vector<uint8_t>>([count, i, friends, photosDone](const std::vector<uint8_t>* photo,
                                                                               const GameKitError* error) {
                MonoObject* texture = TextureFromLoadedPhoto(photo, error);
                CallGameCenterObjectCallback(friends ? "SetFriendImage" : "SetUserImage", texture, i);
                if (++*photosDone == count)
                    TriggerUsersCallback(friends);
            }));
    }
    if (count == 0 || !photosFollow)
        TriggerUsersCallback(friends);
}

void LoadUsers(const std::vector<std::string>* playerIDs, bool friends)
{
    if (playerIDs == nullptr)
        return TriggerUsersCallback(friends);
    GameService::Shared().LoadPlayers(
        *playerIDs, OnMainThread<std::vector<GameKitPlayer>>(
                        [friends](const std::vector<GameKitPlayer>* players, const GameKitError* error) {
                            if (players == nullptr || error != nullptr)
                            {
                                PrintConsole("Error while loading user list\n");
                                return TriggerUsersCallback(friends);
                            }
                            ProcessUsers(*players, friends);
                        }));
}

AchievementCache MakeCache(const std::vector<GameKitAchievement>& achievements, bool report)
{
    AchievementCache cache;
    for (const GameKitAchievement& achievement : achievements)
    {
        if (report)
            PrintConsole("Adding to cache %s - %f\n", achievement.identifier.c_str(), achievement.percentComplete);
        cache[achievement.identifier] = achievement;
    }
    return cache;
}

// ISO text of a date given in seconds since 1970, as the platform describes dates.
std::string DescribeDate(double seconds)
{
    const time_t whole = static_cast<time_t>(seconds);
    std::tm parts{};
    gmtime_r(&whole, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S +0000", &parts);
    return text;
}

void LoadLeaderboardScores(const std::shared_ptr<GameKitLeaderboard>& leaderboard, std::shared_ptr<GcLeaderboardTarget> target,
                           ScoresMode mode);
} // namespace

namespace
{
// Hands a loaded page to the managed leaderboard: the scores, then the extras.
void DeliverLeaderboardPage(MonoObject* target, MonoArray* scores, const GameKitLeaderboardPage& page)
{
    InvokeScriptingMethodByName(target, "SetScores", reinterpret_cast<MonoObject*>(scores), nullptr);
    if (page.hasLocalPlayerScore)
    {
        if (MonoObject* local = NewRecord(kCommonGcScoreData))
        {
            FillScoreData(mono_object_unbox(local), page.localPlayerScore);
            InvokeScriptingMethodByName(target, "SetLocalScore", local, nullptr);
        }
    }
    else
        PrintConsole("No local player score found\n");
    uint32_t maxRange = page.maxRange;
    InvokeScriptingMethodByName(target, "SetMaxRange",
                                mono_value_box(mono_domain_get(), mono_get_uint32_class(), &maxRange), nullptr);
    InvokeScriptingMethodByName(target, "SetTitle", reinterpret_cast<MonoObject*>(StdStringToScripting(page.title)),
                                nullptr);
}

void LoadLeaderboardScores(const std::shared_ptr<GameKitLeaderboard>& leaderboard, std::shared_ptr<GcLeaderboardTarget> target,
                           ScoresMode mode)
{
    GameService::Shared().LoadScores(
        leaderboard, OnMainThread<GameKitLeaderboardPage>([leaderboard, target, mode](const GameKitLeaderboardPage* page,
                                                                                      const GameKitError* error) {
            leaderboard->loading = false;
            const size_t count = page != nullptr ? page->scores.size() : 0;
            MonoArray* scores = NewGameCenterRecordArray(RecordClass(kCommonGcScoreData), count);
            if (error != nullptr || scores == nullptr)
            {
                if (error != nullptr)
                    PlatformLog("Failed to load scores " + error->localizedDescription + "\n");
                if (mode == ScoresMode::kLoader)
                    CallGameCenterArrayCallback("ScoreLoaderCallbackWrapper", scores);
                else
                    QueueGameCenterCallbackWithValue("LeaderboardCallbackWrapper", 0);
                return;
            }
            for (size_t i = 0; i < count; ++i)
            {
                const GameKitScore& score = page->scores[i];
                PlatformLog("Nr " + std::to_string(i) + ": " + score.playerID + " - " + score.formattedValue +
                            " - " + DescribeDate(score.date) + "\n");
                FillScoreData(GameCenterRecordAt(scores, i), score);
            }
            if (mode == ScoresMode::kLoader)
                return CallGameCenterArrayCallback("ScoreLoaderCallbackWrapper", scores);
            const GcLeaderboardTarget* held = target.get();
            if (MonoObject* managed = held != nullptr ? mono_gchandle_get_target(held->handle) : nullptr)
                DeliverLeaderboardPage(managed, scores, *page);
            QueueGameCenterCallbackWithValue("LeaderboardCallbackWrapper", 1);
        }));
}
} // namespace

void GameCenterAuthenticate()
{
    GameCenterState& state = GameCenterState::Get();
    if (!state.IsSupported() || state.IsAuthenticated())
        return CallGameCenterIntCallback("AuthenticateCallbackWrapper", state.IsSupported() ? 1 : 0);
    GameService::Shared().Authenticate(OnMainThread([](const GameKitError* error) {
        GameCenterState& state = GameCenterState::Get();
        if (!state.IsAuthenticated())
        {
            PrintConsole("Failed to authenticate local user %s\n",
                         error != nullptr ? error->localizedDescription.c_str() : "");
            return QueueGameCenterCallbackWithValue("AuthenticateCallbackWrapper", 0);
        }
        if (!IsSystemVersionAtLeast("5.0"))
        {
            PrintConsole("User authenticated\n");
            state.SetLocalPlayerImage(CreatePlaceholderPhotoTexture());
            return QueueGameCenterCallbackWithValue("AuthenticateCallbackWrapper", 1);
        }
        PrintConsole("User authenticated (>iOS5)\n");
        GameService::Shared().LoadPhoto(
            state.GetUserID(),
            OnMainThread<std::vector<uint8_t>>([](const std::vector<uint8_t>* photo, const GameKitError* error) {
                GameCenterState::Get().SetLocalPlayerImage(TextureFromLoadedPhoto(photo, error));
                QueueGameCenterCallbackWithValue("AuthenticateCallbackWrapper", 1);
            }));
    }));
}

void GameCenterLoadFriends()
{
    if (!GameCenterState::Get().IsAuthenticated())
    {
        PrintConsole("Must authenticate first\n");
        return CallGameCenterIntCallback("TriggerFriendsCallbackWrapper", 0);
    }
    GameService::Shared().LoadFriends(OnMainThread<std::vector<std::string>>(
        [](const std::vector<std::string>* identifiers, const GameKitError*) { LoadUsers(identifiers, true); }));
}

void GameCenterLoadUsers(const std::vector<std::string>& playerIDs)
{
    LoadUsers(&playerIDs, false);
}

void GameCenterLoadAchievements()
{
    GameService::Shared().LoadAchievements(OnMainThread<std::vector<GameKitAchievement>>(
        [](const std::vector<GameKitAchievement>* achievements, const GameKitError* error) {
            const size_t count = error == nullptr && achievements != nullptr ? achievements->size() : 0;
            MonoArray* array = NewGameCenterRecordArray(RecordClass(kCommonGcAchievementData), count);
            if (error != nullptr)
                PlatformLog("Failed to load achievements " + error->localizedDescription + "\n");
            else if (achievements != nullptr && array != nullptr)
            {
                PrintConsole("Achievements loaded %d\n", static_cast<int>(count));
                s_AchievementCache = MakeCache(*achievements, false);
                for (size_t i = 0; i < count; ++i)
                {
                    const GameKitAchievement& achievement = (*achievements)[i];
                    PlatformLog("Nr " + std::to_string(i) + ": " + achievement.identifier + " - " +
                                std::to_string(achievement.completed ? 1 : 0) + " - " +
                                DescribeDate(achievement.lastReportedDate) + "\n");
                    FillAchievementData(GameCenterRecordAt(array, i), achievement);
                }
            }
            CallGameCenterArrayCallback("AchievementCallbackWrapper", array);
        }));
}

void GameCenterLoadAchievementDescriptions()
{
    GameService::Shared().LoadAchievementDescriptions(OnMainThread<std::vector<GameKitAchievementDescription>>(
        [](const std::vector<GameKitAchievementDescription>* descriptions, const GameKitError* error) {
            if (error != nullptr || descriptions == nullptr)
            {
                PlatformLog("Failed to load achievement descriptions " +
                            (error != nullptr ? error->localizedDescription : std::string()) + "\n");
                QueueGameCenterCallbackWithValue("ClearAchievementDescriptions", 0);
                return QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
            }
            const int count = static_cast<int>(descriptions->size());
            CallGameCenterIntCallback("ClearAchievementDescriptions", count);
            if (count == 0)
            {
                PrintConsole("Achievement description loading was successful but none were returned\n");
                QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
            }
            const auto imagesDone = std::make_shared<int>(0);
            for (int i = 0; i < count; ++i)
            {
                const GameKitAchievementDescription& description = (*descriptions)[i];
                if (MonoObject* record = NewRecord(kCommonGcAchievementDescriptionData))
                {
                    FillAchievementDescriptionData(mono_object_unbox(record), description);
                    CallGameCenterObjectCallback("SetAchievementDescription", mono_object_unbox(record), i);
                }
                GameService::Shared().LoadAchievementImage(
                    description.identifier,
                    OnMainThread<std::vector<uint8_t>>([i, count, imagesDone](const std::vector<uint8_t>* image,
                                                                              const GameKitError* error) {
                        ++*imagesDone;
                        if (error != nullptr || image == nullptr)
                            PrintConsole("Failed to load achievement image nr %d\n", i);
                        else
                            CallGameCenterObjectCallback("SetAchievementDescriptionImage", TextureFromImage(*image),
                                                         i);
                        if (*imagesDone == count)
                            QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
                    }));
            }
        }));
}

void GameCenterReportProgress(const std::string& identifier, double percent)
{
    if (!s_AchievementCache)
    {
        GameService::Shared().LoadAchievements(OnMainThread<std::vector<GameKitAchievement>>(
            [identifier, percent](const std::vector<GameKitAchievement>* achievements, const GameKitError* error) {
                if (error != nullptr || achievements == nullptr)
                {
                    PrintConsole("Failed to populate achievement cache\n");
                    return;
                }
                s_AchievementCache = MakeCache(*achievements, true);
                GameCenterReportProgress(identifier, percent);
            }));
        return;
    }
    PrintConsole("Looking for %s, cache count is %d\n", identifier.c_str(),
                 static_cast<int>(s_AchievementCache->size()));
    const auto found = s_AchievementCache->find(identifier);
    if (found != s_AchievementCache->end())
    {
        if (found->second.percentComplete >= 100.0 || !(percent > found->second.percentComplete))
        {
            PrintConsole("Already reported %s\n", identifier.c_str());
            return QueueGameCenterCallbackWithValue("ProgressCallbackWrapper", 0);
        }
        found->second.percentComplete = percent;
    }
    else
    {
        GameKitAchievement achievement;
        achievement.identifier = identifier;
        achievement.percentComplete = percent;
        (*s_AchievementCache)[identifier] = achievement;
    }
    PrintConsole("Reporting achievement %s, with %f\n", identifier.c_str(), percent);
    const bool banner = IsSystemVersionAtLeast("5.0") && s_ShowsCompletionBanner;
    GameService::Shared().ReportAchievement(identifier, percent, banner, QueueStatus("ProgressCallbackWrapper"));
}

void GameCenterReportScore(int64_t score, const std::string& category)
{
    GameService::Shared().ReportScore(category, score, QueueStatus("ScoreCallbackWrapper"));
}

void GameCenterLoadTopScore(const std::string& category)
{
    auto leaderboard = std::make_shared<GameKitLeaderboard>();
    leaderboard->category = category;
    leaderboard->timeScope = 2;
    leaderboard->rangeLocation = 1;
    leaderboard->rangeLength = 1;
    LoadLeaderboardScores(leaderboard, nullptr, ScoresMode::kLoader);
}

void GameCenterShowAchievementsUI()
{
}

void GameCenterShowLeaderboardUI()
{
}

void GameCenterResetAllAchievements()
{
    GameService::Shared().ResetAchievements(QueueStatus("TriggerResetAchievementCallback"));
}

void GameCenterSetShowsCompletionBanner(bool shows)
{
    s_ShowsCompletionBanner = shows;
}

GcLeaderboard::GcLeaderboard(MonoObject* target)
    : m_Leaderboard(std::make_shared<GameKitLeaderboard>()), m_Target(std::make_shared<GcLeaderboardTarget>(target))
{
}

GcLeaderboard::~GcLeaderboard() = default;

GcLeaderboard* GcLeaderboard::Create(MonoObject* target)
{
    return new GcLeaderboard(target);
}

void GcLeaderboard::SetPlayerIDs(const std::vector<std::string>& playerIDs)
{
    m_Leaderboard->playerIDs = playerIDs;
}

void GcLeaderboard::LoadScores(const std::string& category, int from, int count, int playerScope, int timeScope)
{
    m_Leaderboard->category = category;
    m_Leaderboard->timeScope = timeScope;
    m_Leaderboard->playerScope = playerScope;
    m_Leaderboard->rangeLocation = from;
    m_Leaderboard->rangeLength = count;
    LoadLeaderboardScores(m_Leaderboard, m_Target, ScoresMode::kLeaderboard);
}

bool GcLeaderboard::IsLoading() const
{
    return m_Leaderboard->loading;
}

void ResetGameCenterOperationsForTests()
{
    s_AchievementCache.reset();
    s_ShowsCompletionBanner = false;
}
