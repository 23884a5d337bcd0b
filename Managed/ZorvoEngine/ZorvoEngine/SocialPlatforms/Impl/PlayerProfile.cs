namespace ZorvoEngine.SocialPlatforms.Impl
{
    public class PlayerProfile : IUserProfile
    {
        protected string m_DisplayName;
        protected string m_PlayerId;
        protected Texture2D m_Photo;
        protected bool m_Friend;
        protected PlayerPresence m_Presence;

        public PlayerProfile()
            : this(SocialTexts.PlayerName, SocialTexts.PlayerId, false, PlayerPresence.Offline, new Texture2D(32, 32))
        {
        }

        public PlayerProfile(string displayName, string playerId, bool friend)
            : this(displayName, playerId, friend, PlayerPresence.Offline, new Texture2D(0, 0))
        {
        }

        public PlayerProfile(string displayName, string playerId, bool friend, PlayerPresence presence, Texture2D photo)
        {
            m_DisplayName = displayName;
            m_PlayerId = playerId;
            m_Friend = friend;
            m_Presence = presence;
            m_Photo = photo;
        }

        public string displayName { get { return m_DisplayName; } }
        public string playerId { get { return m_PlayerId; } }
        public bool isFriend { get { return m_Friend; } }
        public PlayerPresence presence { get { return m_Presence; } }
        public Texture2D photo { get { return m_Photo; } }

        public void SetDisplayName(string displayName) { m_DisplayName = displayName; }
        public void SetPlayerId(string playerId) { m_PlayerId = playerId; }
        public void SetPhoto(Texture2D photo) { m_Photo = photo; }
        public void SetFriend(bool friend) { m_Friend = friend; }
        public void SetPresence(PlayerPresence presence) { m_Presence = presence; }

        public override string ToString()
        {
            return m_PlayerId + SocialTexts.Separator + m_DisplayName + SocialTexts.Separator + m_Friend +
                   SocialTexts.Separator + m_Presence;
        }
    }
}
