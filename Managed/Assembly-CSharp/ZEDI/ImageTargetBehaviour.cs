using ZorvoEngine;

// An image target of a data set. The object is scaled uniformly; its width
// and height follow from the scale and the aspect ratio.
public class ImageTargetBehaviour : DataSetTrackableBehaviour
{
    // Height over width.
    public float m_AspectRatio = 1f;

    public ImageTargetBehaviour()
    {
        m_TrackableType = TypeImageTarget;
    }

    public float AspectRatio
    {
        get { return m_AspectRatio; }
        set { m_AspectRatio = value; }
    }

    // The longer side is the local scale x. A NaN ratio counts as tall.
    public Vector2 GetSize()
    {
        float side = transform.localScale.x;
        if (m_AspectRatio <= 1f)
            return new Vector2(side, side * m_AspectRatio);
        return new Vector2(side / m_AspectRatio, side);
    }

    public override bool CorrectScale()
    {
        return MakeScaleUniform();
    }

    // A button on this target, at a target-local position and of a size in the
    // target plane, registered in every data set that holds the target.
    public VirtualButtonBehaviour CreateVirtualButton(string name, Vector2 position, Vector2 size)
    {
        GameObject buttonObject = new GameObject(name);
        VirtualButtonBehaviour button = buttonObject.AddComponent<VirtualButtonBehaviour>();
        buttonObject.transform.parent = transform;
        button.VirtualButtonName = name;
        buttonObject.transform.localScale = new Vector3(size.x, 1f, size.y);
        buttonObject.transform.localPosition = new Vector3(position.x, 1f, position.y);
        if (!Application.isEditor)
        {
            foreach (DataSet dataSet in GetReferencingDataSets())
            {
                if (!dataSet.RegisterVirtualButton(button, TrackableName))
                {
                    Debug.LogError("Could not create virtual button " + name + " on " + TrackableName + ".");
                    Destroy(buttonObject);
                    return null;
                }
            }
        }
        button.RemoveFromKitOnDestroy = true;
        return button;
    }

    // A button under the given object, on the image target found below that
    // object's root; the last data set holding the target decides.
    public static VirtualButtonBehaviour CreateVirtualButton(string name, Vector2 size, GameObject parent)
    {
        GameObject buttonObject = new GameObject(name);
        VirtualButtonBehaviour button = buttonObject.AddComponent<VirtualButtonBehaviour>();
        ImageTargetBehaviour target = parent.transform.root.GetComponentInChildren<ImageTargetBehaviour>();
        if (target == null)
        {
            Debug.LogError("Could not create virtual button " + name + ": no image target above it.");
            Destroy(buttonObject);
            return null;
        }
        buttonObject.transform.parent = parent.transform;
        button.VirtualButtonName = name;
        buttonObject.transform.localScale = new Vector3(size.x, 1f, size.y);
        bool registered = false;
        foreach (DataSet dataSet in target.GetReferencingDataSets())
            registered = dataSet.RegisterVirtualButton(button, target.TrackableName);
        if (!registered)
        {
            Debug.LogError("Could not create virtual button " + name + " on " + target.TrackableName + ".");
            Destroy(buttonObject);
            return null;
        }
        Debug.Log("Created virtual button " + name + " on " + target.TrackableName + ".");
        button.RemoveFromKitOnDestroy = true;
        return button;
    }

    // The library's button goes when the behaviour is destroyed.
    public void DestroyVirtualButton(string name)
    {
        VirtualButtonBehaviour button = GetVirtualButtonByName(name);
        if (button == null)
            return;
        button.RemoveFromKitOnDestroy = true;
        Destroy(button.gameObject);
    }

    public VirtualButtonBehaviour GetVirtualButtonByName(string name)
    {
        foreach (VirtualButtonBehaviour button in GetComponentsInChildren<VirtualButtonBehaviour>())
        {
            if (button.VirtualButtonName == name)
                return button;
        }
        return null;
    }
}
