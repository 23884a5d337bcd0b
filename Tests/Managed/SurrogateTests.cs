using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class SurrogateTests
    {
        private static T RoundTrip<T>(T value)
        {
            BinaryFormatter formatter = new BinaryFormatter();
            formatter.SurrogateSelector = new CollectionSurrogateSelector();
            using (MemoryStream stream = new MemoryStream())
            {
                formatter.Serialize(stream, value);
                stream.Position = 0;
                return (T)formatter.Deserialize(stream);
            }
        }

        public static void ListsComeBackEqual()
        {
            List<string> back = RoundTrip(new List<string> { "a", "b", "c" });
            MathCheck.Equal(typeof(List<string>), back.GetType(), "type");
            MathCheck.Equal("a,b,c", string.Join(",", back.ToArray()), "items");
            MathCheck.Equal(0, RoundTrip(new List<int>()).Count, "empty list");
        }

        public static void ListFormHoldsCountItemsAndVersion()
        {
            SerializationInfo info = new SerializationInfo(typeof(List<int>), new FormatterConverter());
            ListSerializationSurrogate.Default.GetObjectData(new List<int> { 4, 5 }, info, new StreamingContext());
            MathCheck.Equal(3, info.MemberCount, "members");
            MathCheck.Equal(2, info.GetInt32("_size"), "count");
            MathCheck.Equal(0, info.GetInt32("_version"), "version");
            MathCheck.Equal(typeof(int[]), info.GetValue("_items", typeof(Array)).GetType(), "typed items");
        }

        public static void ACountBeyondTheItemsIsRefused()
        {
            SerializationInfo info = new SerializationInfo(typeof(List<int>), new FormatterConverter());
            info.AddValue("_size", 3);
            info.AddValue("_items", new int[] { 1, 2 });
            info.AddValue("_version", 0);
            MathCheck.Throws<InvalidOperationException>(
                () => ListSerializationSurrogate.Default.SetObjectData(new List<int>(), info, new StreamingContext(), null), "short items");
        }

        public static void DictionariesKeepTheirPairsAndComparer()
        {
            Dictionary<string, int> source = new Dictionary<string, int>(StringComparer.OrdinalIgnoreCase);
            source["One"] = 1;
            source["two"] = 2;
            Dictionary<string, int> back = RoundTrip(source);
            MathCheck.Equal(2, back.Count, "count");
            MathCheck.Equal(1, back["ONE"], "comparer kept");
            Dictionary<string, int> empty = RoundTrip(new Dictionary<string, int>(StringComparer.OrdinalIgnoreCase));
            MathCheck.Equal(0, empty.Count, "empty");
            empty["A"] = 1;
            MathCheck.True(empty.ContainsKey("a"), "empty dictionary keeps its comparer");
        }

        public static void OtherTypesGetNoSurrogate()
        {
            CollectionSurrogateSelector selector = new CollectionSurrogateSelector();
            ISurrogateSelector chosen;
            MathCheck.True(selector.GetSurrogate(typeof(string), new StreamingContext(), out chosen) == null && chosen == null, "non-generic");
            MathCheck.True(selector.GetSurrogate(typeof(Queue<int>), new StreamingContext(), out chosen) == null && chosen == null, "other generic");
            MathCheck.True(selector.GetSurrogate(typeof(List<int>), new StreamingContext(), out chosen) != null && chosen == selector, "list");
            MathCheck.Throws<NotImplementedException>(() => selector.GetNextSelector(), "GetNextSelector");
        }
    }
}
