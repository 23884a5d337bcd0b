using System;

namespace ZorvoEngine.SocialPlatforms.Impl
{
    public class LocalPlayerProfile : PlayerProfile, ILocalPlayerProfile
    {
        IUserProfile[] m_Friends;
        bool m_Authenticated;
        bool m_Underage;

        public LocalPlayerProfile()
        {
            m_Friends = new IUserProfile[0];
            m_Authenticated = false;
            m_Underage = false;
        }

        public void Authenticate(Action<bool> callback)
        {
            ActiveSocialBackend.Instance.Authenticate(this, callback);
        }

        public void LoadFriends(Action<bool> callback)
        {
            ActiveSocialBackend.Instance.LoadFriends(this, callback);
        }

        public IUserProfile[] friends { get { return m_Friends; } }
        public bool authenticated { get { return m_Authenticated; } }
        public bool underage { get { return m_Underage; } }

        public void SetFriends(IUserProfile[] friends) { m_Friends = friends; }
        public void SetAuthenticated(bool authenticated) { m_Authenticated = authenticated; }
        public void SetUnderage(bool underage) { m_Underage = underage; }
    }
}
