// The scene's objects of a type, as an array of that type.
public static class SceneObjects
{
    public static T[] FindAll<T>() where T : ZorvoEngine.Object
    {
        ZorvoEngine.Object[] found = ZorvoEngine.Object.FindObjectsOfType(typeof(T));
        T[] typed = new T[found.Length];
        for (int i = 0; i < found.Length; i++)
            typed[i] = (T)found[i];
        return typed;
    }
}
