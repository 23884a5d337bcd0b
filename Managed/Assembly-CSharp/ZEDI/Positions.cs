using System.Collections.Generic;
using ZorvoEngine;

// Lookups by enumeration position in the tables keyed by library id.
public static class Positions
{
    // A negative index is no error; one past the end is.
    public static T ValueAt<T>(IEnumerable<T> values, int index, string what) where T : class
    {
        if (index < 0)
            return null;
        int position = 0;
        foreach (T value in values)
        {
            if (position++ == index)
                return value;
        }
        Debug.LogError(what + " index " + index + " is out of range.");
        return null;
    }
}
