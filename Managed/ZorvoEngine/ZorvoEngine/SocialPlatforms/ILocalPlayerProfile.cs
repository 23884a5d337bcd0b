using System;

namespace ZorvoEngine.SocialPlatforms
{
    public interface ILocalPlayerProfile : IUserProfile
    {
        void Authenticate(Action<bool> callback);
        void LoadFriends(Action<bool> callback);
        IUserProfile[] friends { get; }
        bool authenticated { get; }
        bool underage { get; }
    }
}
