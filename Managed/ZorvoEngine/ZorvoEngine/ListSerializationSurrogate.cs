using System;
using System.Collections;
using System.Runtime.Serialization;

namespace ZorvoEngine
{
    // Writes a generic list as its count, an array of its items and a version.
    public class ListSerializationSurrogate : ISerializationSurrogate
    {
        public static readonly ISerializationSurrogate Default = new ListSerializationSurrogate();

        private const string CountMember = "_size";
        private const string ItemsMember = "_items";
        private const string VersionMember = "_version";

        public void GetObjectData(object obj, SerializationInfo info, StreamingContext context)
        {
            IList list = (IList)obj;
            info.AddValue(CountMember, list.Count);
            info.AddValue(ItemsMember, ArrayFromList(list));
            info.AddValue(VersionMember, 0);
        }

        public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector)
        {
            IList list = (IList)Activator.CreateInstance(obj.GetType());
            int count = info.GetInt32(CountMember);
            if (count == 0)
                return list;
            IEnumerator items = ((Array)info.GetValue(ItemsMember, typeof(Array))).GetEnumerator();
            for (int i = 0; i < count; i++)
            {
                if (!items.MoveNext())
                    throw new InvalidOperationException("The serialized list holds fewer items than its count");
                list.Add(items.Current);
            }
            return list;
        }

        private static Array ArrayFromList(IList list)
        {
            Array array = Array.CreateInstance(list.GetType().GetGenericArguments()[0], list.Count);
            list.CopyTo(array, 0);
            return array;
        }
    }
}
