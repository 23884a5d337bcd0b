using System;
using System.Runtime.InteropServices;

// The fixed-layout records exchanged with the AR plug-in's exported functions:
// 4-byte fields without gaps; the one address field is an IntPtr, so on this
// host it starts on an 8-byte boundary.

[StructLayout(LayoutKind.Sequential)]
public struct PoseData
{
    public float positionX;
    public float positionY;
    public float positionZ;
    public float orientationX;
    public float orientationY;
    public float orientationZ;
    public float orientationW;
}

[StructLayout(LayoutKind.Sequential)]
public struct TrackableData
{
    public PoseData pose;
    public int status;
    public int id;
}

[StructLayout(LayoutKind.Sequential)]
public struct VirtualButtonData
{
    public int id;
    public int isPressed;
}

[StructLayout(LayoutKind.Sequential)]
public struct ImageHeaderData
{
    public int width;
    public int height;
    public int stride;
    public int bufferWidth;
    public int bufferHeight;
    public int format;
    public int reallocate;
    public int updated;
    public IntPtr data;
}

[StructLayout(LayoutKind.Sequential)]
public struct Vec2I
{
    public int x;
    public int y;

    public Vec2I(int x, int y)
    {
        this.x = x;
        this.y = y;
    }
}

[StructLayout(LayoutKind.Sequential)]
public struct VideoBGCfgData
{
    public int enabled;
    public int synchronous;
    public Vec2I position;
    public Vec2I size;
}

[StructLayout(LayoutKind.Sequential)]
public struct VideoTextureInfo
{
    public Vec2I textureSize;
    public Vec2I imageSize;
}

[StructLayout(LayoutKind.Sequential)]
public struct RectangleData
{
    public float leftTopX;
    public float leftTopY;
    public float rightBottomX;
    public float rightBottomY;
}

[StructLayout(LayoutKind.Sequential)]
public struct ImageTargetData
{
    public int id;
    public float width;
    public float height;
}

[StructLayout(LayoutKind.Sequential)]
public struct MultiTargetData
{
    public int id;
}

[StructLayout(LayoutKind.Sequential)]
public struct VideoModeData
{
    public int width;
    public int height;
    public float frameRate;
}
