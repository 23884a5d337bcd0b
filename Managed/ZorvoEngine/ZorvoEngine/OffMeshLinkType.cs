namespace ZorvoEngine
{
    // The kind of an off-mesh link, as the navigation data stores it.
    public enum OffMeshLinkType
    {
        LinkTypeManual = 0,
        LinkTypeDropDown = 1,
        LinkTypeJumpAcross = 2
    }
}
