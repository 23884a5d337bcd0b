using System;
using ZorvoEngine;

// Prints what its fields were given by the bundle: a texture, a serializable
// class, an array of numbers and an array of classes.
public class NestedFieldReader : MonoBehaviour
{
    [Serializable]
    public class Entry
    {
        public int count;
        public string label;
    }

    public Texture2D picture;
    public Entry entry;
    public int[] numbers;
    public Entry[] entries;

    void Start()
    {
        Console.WriteLine("NestedFieldReader picture " + (picture == null ? "none" : picture.name + " " + picture.width + "x" + picture.height));
        Console.WriteLine("NestedFieldReader entry " + entry.count + " " + entry.label);
        string line = "NestedFieldReader numbers";
        foreach (int number in numbers)
            line += " " + number;
        Console.WriteLine(line);
        line = "NestedFieldReader entries";
        foreach (Entry each in entries)
            line += " " + each.label + ":" + each.count;
        Console.WriteLine(line);
    }
}
