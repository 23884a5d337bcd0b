using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using ZorvoEngine.SocialPlatforms.Impl;

namespace ZorvoEngine.SocialPlatforms.GameCenter
{
    // The social backend over the device's GameCenter. Requests keep the
    // caller's callback and start a native operation; the native side answers
    // by calling the static methods below by name.
    public class GameCenterPlatform : ISocialBackend
    {
        static Action<bool> s_OnAuthenticated;
        static Action<bool> s_OnFriendsLoaded;
        static Action<IAchievementDescription[]> s_OnDescriptionsLoaded;
        static Action<IAchievement[]> s_OnAchievementsLoaded;
        static Action<bool> s_OnProgressReported;
        static Action<bool> s_OnScoreReported;
        static Action<IScore[]> s_OnScoresLoaded;
        static Action<bool> s_OnLeaderboardLoaded;
        static Action<IUserProfile[]> s_OnUsersLoaded;
        static AchievementInfo[] s_DescriptionCache;
        static PlayerProfile[] s_FriendList;
        static PlayerProfile[] s_UserList;
        static Action<bool> s_OnAchievementsReset;
        static LocalPlayerProfile s_LocalPlayer;
        static List<GcLeaderboard> s_PendingLeaderboards;

        static GameCenterPlatform()
        {
            s_DescriptionCache = new AchievementInfo[0];
            s_FriendList = new PlayerProfile[0];
            s_UserList = new PlayerProfile[0];
            s_PendingLeaderboards = new List<GcLeaderboard>();
        }

        public GameCenterPlatform()
        {
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_Authenticate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool Internal_Authenticated();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern string Internal_UserName();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern string Internal_UserID();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool Internal_Underage();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Texture2D Internal_UserImage();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadFriends();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadAchievementDescriptions();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadAchievements();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ReportProgress(string id, double progress);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ReportScore(long score, string category);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadScores(string category);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowAchievementsUI();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowLeaderboardUI();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_LoadUsers(string[] userIds);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ResetAllAchievements();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Internal_ShowDefaultAchievementBanner(bool value);

        public ILocalPlayerProfile localPlayer
        {
            get
            {
                if (s_LocalPlayer == null)
                    s_LocalPlayer = new LocalPlayerProfile();
                if (Internal_Authenticated() && s_LocalPlayer.playerId == SocialTexts.PlayerId)
                    RefreshLocalPlayer();
                return s_LocalPlayer;
            }
        }

        public void LoadUsers(string[] userIds, Action<IUserProfile[]> callback)
        {
            if (!RequireAuthenticatedUser())
            {
                callback(new PlayerProfile[0]);
                return;
            }
            s_OnUsersLoaded = callback;
            Internal_LoadUsers(userIds);
        }

        public void ReportProgress(string id, double progress, Action<bool> callback)
        {
            if (!RequireAuthenticatedUser())
            {
                callback(false);
                return;
            }
            s_OnProgressReported = callback;
            Internal_ReportProgress(id, progress);
        }

        public void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback)
        {
            if (!RequireAuthenticatedUser())
            {
                callback(new AchievementInfo[0]);
                return;
            }
            s_OnDescriptionsLoaded = callback;
            Internal_LoadAchievementDescriptions();
        }

        public void LoadAchievements(Action<IAchievement[]> callback)
        {
            if (!RequireAuthenticatedUser())
            {
                callback(new AchievementState[0]);
                return;
            }
            s_OnAchievementsLoaded = callback;
            Internal_LoadAchievements();
        }

        public IAchievement NewAchievement()
        {
            return new AchievementState();
        }

        public void ReportScore(long score, string board, Action<bool> callback)
        {
            if (!RequireAuthenticatedUser())
            {
                callback(false);
                return;
            }
            s_OnScoreReported = callback;
            Internal_ReportScore(score, board);
        }

        public void LoadScores(string category, Action<IScore[]> callback)
        {
            if (!RequireAuthenticatedUser())
            {
                callback(new Score[0]);
                return;
            }
            s_OnScoresLoaded = callback;
            Internal_LoadScores(category);
        }

        public ILeaderboardQuery NewLeaderboard()
        {
            return new LeaderboardQuery();
        }

        public void ShowAchievementsUI()
        {
            Internal_ShowAchievementsUI();
        }

        public void ShowLeaderboardUI()
        {
            Internal_ShowLeaderboardUI();
        }

        public void Authenticate(ILocalPlayerProfile player, Action<bool> callback)
        {
            s_OnAuthenticated = callback;
            Internal_Authenticate();
        }

        public void LoadFriends(ILocalPlayerProfile player, Action<bool> callback)
        {
            s_OnFriendsLoaded = callback;
            Internal_LoadFriends();
        }

        public void LoadScores(ILeaderboardQuery query, Action<bool> callback)
        {
            if (!RequireAuthenticatedUser())
            {
                callback(false);
                return;
            }
            s_OnLeaderboardLoaded = callback;
            LeaderboardQuery leaderboard = (LeaderboardQuery)query;
            GcLeaderboard request = new GcLeaderboard(leaderboard);
            s_PendingLeaderboards.Add(request);
            if (leaderboard.userIDs.Length > 0)
                request.Internal_LoadScoresWithUsers(leaderboard.id, (int)leaderboard.timeScope, leaderboard.userIDs);
            else
                request.Internal_LoadScores(leaderboard.id, leaderboard.range.from, leaderboard.range.count,
                                            (int)leaderboard.playerScope, (int)leaderboard.timeScope);
        }

        public bool IsLeaderboardLoading(ILeaderboardQuery query)
        {
            if (!RequireAuthenticatedUser())
                return false;
            foreach (GcLeaderboard request in s_PendingLeaderboards)
                if (request.Wraps(query))
                    return request.Loading();
            return false;
        }

        public static void ResetAllAchievements(Action<bool> callback)
        {
            s_OnAchievementsReset = callback;
            Internal_ResetAllAchievements();
        }

        public static void ShowDefaultAchievementBanner(bool value)
        {
            Internal_ShowDefaultAchievementBanner(value);
        }

        bool RequireAuthenticatedUser()
        {
            if (localPlayer.authenticated)
                return true;
            Debug.Log(SocialTexts.NotAuthenticated);
            return false;
        }

        static void RefreshLocalPlayer()
        {
            s_LocalPlayer.SetAuthenticated(Internal_Authenticated());
            s_LocalPlayer.SetDisplayName(Internal_UserName());
            s_LocalPlayer.SetPlayerId(Internal_UserID());
            s_LocalPlayer.SetUnderage(Internal_Underage());
            s_LocalPlayer.SetPhoto(Internal_UserImage());
        }

        static void ResizeProfileArray(ref PlayerProfile[] array, int size)
        {
            if (array == null || array.Length != size)
                array = new PlayerProfile[size];
        }

        static void SetProfileImageAt(ref PlayerProfile[] array, Texture2D texture, int number)
        {
            if (array == null || number < 0 || number >= array.Length)
            {
                Debug.Log("Index number out of bounds when setting user image");
                return;
            }
            array[number].SetPhoto(texture);
        }

        // The native side's answers, by name.

        static void AuthenticateCallbackWrapper(int result)
        {
            if (s_OnAuthenticated == null)
                return;
            if (s_LocalPlayer == null)
                s_LocalPlayer = new LocalPlayerProfile();
            RefreshLocalPlayer();
            s_OnAuthenticated(result == 1);
        }

        static void ClearFriends(int size)
        {
            ResizeProfileArray(ref s_FriendList, size);
        }

        static void SetFriends(GcUserProfileData data, int number)
        {
            data.StoreInto(ref s_FriendList, number);
        }

        static void SetFriendImage(Texture2D texture, int number)
        {
            SetProfileImageAt(ref s_FriendList, texture, number);
        }

        static void TriggerFriendsCallbackWrapper(int result)
        {
            if (s_FriendList != null && s_LocalPlayer != null)
                s_LocalPlayer.SetFriends(s_FriendList);
            if (s_OnFriendsLoaded != null)
                s_OnFriendsLoaded(result == 1);
        }

        static void ClearUsers(int size)
        {
            ResizeProfileArray(ref s_UserList, size);
        }

        static void SetUser(GcUserProfileData data, int number)
        {
            data.StoreInto(ref s_UserList, number);
        }

        static void SetUserImage(Texture2D texture, int number)
        {
            SetProfileImageAt(ref s_UserList, texture, number);
        }

        static void TriggerUsersCallbackWrapper()
        {
            if (s_OnUsersLoaded != null)
                s_OnUsersLoaded(s_UserList);
        }

        static void ClearAchievementDescriptions(int size)
        {
            if (s_DescriptionCache == null || s_DescriptionCache.Length != size)
                s_DescriptionCache = new AchievementInfo[size];
        }

        static void SetAchievementDescription(GcAchievementDescriptionData data, int number)
        {
            s_DescriptionCache[number] = data.ToAchievementInfo();
        }

        static void SetAchievementDescriptionImage(Texture2D texture, int number)
        {
            if (s_DescriptionCache == null || number < 0 || number >= s_DescriptionCache.Length)
            {
                Debug.Log("Achievement description number out of bounds when setting image");
                return;
            }
            s_DescriptionCache[number].SetImage(texture);
        }

        static void TriggerAchievementDescriptionCallback()
        {
            if (s_OnDescriptionsLoaded == null || s_DescriptionCache == null)
                return;
            if (s_DescriptionCache.Length == 0)
                Debug.Log("No achievement descriptions returned");
            s_OnDescriptionsLoaded(s_DescriptionCache);
        }

        static void AchievementCallbackWrapper(GcAchievementData[] result)
        {
            if (s_OnAchievementsLoaded == null)
                return;
            if (result.Length == 0)
                Debug.Log("No achievements returned");
            AchievementState[] achievements = new AchievementState[result.Length];
            for (int i = 0; i < result.Length; ++i)
                achievements[i] = result[i].ToAchievementState();
            s_OnAchievementsLoaded(achievements);
        }

        static void ProgressCallbackWrapper(bool success)
        {
            if (s_OnProgressReported != null)
                s_OnProgressReported(success);
        }

        static void ScoreCallbackWrapper(bool success)
        {
            if (s_OnScoreReported != null)
                s_OnScoreReported(success);
        }

        static void ScoreLoaderCallbackWrapper(GcScoreData[] result)
        {
            if (s_OnScoresLoaded == null)
                return;
            s_OnScoresLoaded(GcScoreData.CreateScores(result));
        }

        static void LeaderboardCallbackWrapper(bool success)
        {
            if (s_OnLeaderboardLoaded != null)
                s_OnLeaderboardLoaded(success);
        }

        static void TriggerResetAchievementCallback(bool result)
        {
            if (s_OnAchievementsReset != null)
                s_OnAchievementsReset(result);
        }
    }
}
