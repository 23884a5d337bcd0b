#pragma once

// The GameCenter bridge: the process-wide GameCenter state, the photos and
// images turned into engine textures, the records handed to the managed
// GameCenterPlatform class, and the two roads results take to it: a queue
// the player loop empties one entry per frame as its last step, and
// immediate calls on the thread the result arrives on.

#include <cstdint>
#include <string>
#include <vector>

#include <mono/metadata/object.h>

#include "Platform/GameKit/GameKitRecords.h"

// The entry value of a deferred call made without an argument.
inline constexpr int kGameCenterNoArgument = -1000;

class GameCenterState
{
public:
    // Created on first use (and the scripting domain captured then).
    static GameCenterState& Get();

    bool IsSupported() const { return m_Supported; }
    bool IsAuthenticated() const;
    bool IsUnderage() const;
    std::string GetUserName() const;
    std::string GetUserID() const;
    // The stored photo once authenticated; otherwise a new placeholder, kept.
    MonoObject* GetLocalPlayerImage();
    void SetLocalPlayerImage(MonoObject* texture);

    // Forgets the state, the queue and the captured domain (tests).
    static void ResetForTests();

private:
    GameCenterState() = default;
    void Init();

    bool m_Supported = false;
    // A GC handle on the texture, 0 for none.
    uint32_t m_LocalPlayerImage = 0;
};

// Whether the device's system version is at least the version, compared by number.
bool IsSystemVersionAtLeast(const char* version);

// A new 76 x 76 ARGB32 texture without pixels.
MonoObject* CreatePlaceholderPhotoTexture();
// A texture of the PNG image's size holding it; without pixels when the bytes hold no PNG image.
MonoObject* TextureFromImage(const std::vector<uint8_t>& png);
// The photo, or after an error the messages and a placeholder when there is no photo.
MonoObject* TextureFromLoadedPhoto(const std::vector<uint8_t>* png, const GameKitError* error);

void QueueGameCenterCallback(const char* name);
void QueueGameCenterCallbackWithValue(const char* name, int value);
// Delivers the oldest queued entry, if any.
void DispatchGameCenterCallback();
size_t GetQueuedGameCenterCallbackCount();

// Immediate calls of GameCenterPlatform's static methods; a thread other than
// the main one is attached to the scripting runtime for the call.
void CallGameCenterIntCallback(const char* name, int value);
// The object is a managed reference or a pointer to a record's value.
void CallGameCenterObjectCallback(const char* name, void* objectOrRecord, int value);
void CallGameCenterArrayCallback(const char* name, MonoArray* array);

// The four records, filled field by field by name at the runtime's offsets.
// Each writes into a value of its class (an array element or an unboxed object).
void FillUserProfileData(void* record, const GameKitPlayer& player, MonoObject* image);
void FillAchievementDescriptionData(void* record, const GameKitAchievementDescription& description);
void FillAchievementData(void* record, const GameKitAchievement& achievement);
void FillScoreData(void* record, const GameKitScore& score);
// A new array of the record class, and the address of its element i.
MonoArray* NewGameCenterRecordArray(MonoClass* elementClass, size_t count);
void* GameCenterRecordAt(MonoArray* array, size_t index);
