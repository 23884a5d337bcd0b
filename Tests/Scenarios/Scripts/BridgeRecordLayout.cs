using System;
using System.Runtime.InteropServices;
using ZorvoEngine;

// Prints "layout NAME SIZE:OFFSET,..." for each record the AR bridge
// exchanges with the plug-in, for comparison with the native records.
public class BridgeRecordLayout : MonoBehaviour
{
    static void Describe(Type type, params string[] fields)
    {
        string text = "layout " + type.Name + " " + Marshal.SizeOf(type) + ":";
        for (int i = 0; i < fields.Length; i++)
            text += (i > 0 ? "," : "") + Marshal.OffsetOf(type, fields[i]).ToInt64();
        Console.WriteLine(text);
    }

    void Start()
    {
        Describe(typeof(PoseData), "positionX", "positionY", "positionZ", "orientationX", "orientationY",
                 "orientationZ", "orientationW");
        Describe(typeof(TrackableData), "pose", "status", "id");
        Describe(typeof(VirtualButtonData), "id", "isPressed");
        Describe(typeof(ImageHeaderData), "width", "height", "stride", "bufferWidth", "bufferHeight", "format",
                 "reallocate", "updated", "data");
        Describe(typeof(Vec2I), "x", "y");
        Describe(typeof(VideoBGCfgData), "enabled", "synchronous", "position", "size");
        Describe(typeof(VideoTextureInfo), "textureSize", "imageSize");
        Describe(typeof(RectangleData), "leftTopX", "leftTopY", "rightBottomX", "rightBottomY");
        Describe(typeof(ImageTargetData), "id", "width", "height");
        Describe(typeof(MultiTargetData), "id");
        Describe(typeof(VideoModeData), "width", "height", "frameRate");
    }
}
