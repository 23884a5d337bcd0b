// Pieces of the data-set paths the trackable behaviours carry.
public static class PathUtility
{
    public static string GetLastPathComponent(string path)
    {
        return path.Substring(path.LastIndexOf('/') + 1);
    }

    public static string GetExtension(string path)
    {
        int dot = path.LastIndexOf('.');
        return dot < 0 ? "" : path.Substring(dot + 1);
    }
}
