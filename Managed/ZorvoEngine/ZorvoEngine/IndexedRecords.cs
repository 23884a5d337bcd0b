using System;

namespace ZorvoEngine
{
    // The records a count and an indexed getter give, as one array.
    internal static class IndexedRecords
    {
        public static T[] Collect<T>(int count, Func<int, T> get)
        {
            T[] result = new T[count];
            for (int i = 0; i < count; ++i)
                result[i] = get(i);
            return result;
        }
    }
}
