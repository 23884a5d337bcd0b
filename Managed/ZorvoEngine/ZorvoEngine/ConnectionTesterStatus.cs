namespace ZorvoEngine
{
    // What Network.TestConnection found: whether others can reach a server here.
    public enum ConnectionTesterStatus
    {
        Error = -2,
        Undetermined = -1,
        PublicAddressReachable = 2,
        PublicAddressPortBlocked = 3,
        PublicAddressNoServer = 4,
        NatPortRestricted = 5,
        NatSymmetric = 6,
        NatFullCone = 7,
        NatAddressRestricted = 8
    }
}
