#pragma once

class MonoBehaviour;

// What the authorization manager needs of the object model to keep the
// dialog's game object: the object model installs one at start-up.
class AuthorizationDialogHost
{
public:
    virtual ~AuthorizationDialogHost() = default;

    virtual bool IsAliveGameObject(int instanceID) = 0;
    // A game object named "UserAuthorizationDialog" with a "Transform" and a
    // "UserAuthorizationDialog" component and hide flags 1; its instance ID,
    // 0 when it could not be made.
    virtual int CreateDialogGameObject() = 0;
    // The game object's first MonoBehaviour (class 114), or null.
    virtual MonoBehaviour* GetFirstMonoBehaviour(int instanceID) = 0;
    // Destroyed after the current frame's calls: the dialog is answered from
    // its own Start and OnGUI, which must not lose their object mid-call.
    virtual void DestroyGameObject(int instanceID) = 0;
};
