using System;
using ZorvoEngine;

// The first half of the pose stage: footstep messages, each leg's step
// timing, the predicted foothold found on the ground, and parking of legs
// that need no step.
public partial class StepAnimator
{
    public const string LiftMessage = "OnFootLift";
    public const string LiftoffMessage = "OnFootLiftoff";
    public const string StrikeMessage = "OnFootStrike";
    public const string LandMessage = "OnFootLand";
    const int IgnoreRaycastLayer = 2;

    [NonSerialized] Vector3 bodyRight;

    public void SendFootstepEvents()
    {
        foreach (LegStepState state in legStates)
        {
            float c = state.cycleTime;
            string message = null;
            if (state.stepPhase == 0 && c >= state.liftTime && c < state.landTime)
                message = LiftMessage;
            else if (state.stepPhase == 1 && c >= state.liftoffTime)
                message = LiftoffMessage;
            else if (state.stepPhase == 2 && c >= state.strikeTime)
                message = StrikeMessage;
            else if (state.stepPhase == 3 && c >= state.landTime)
                message = LandMessage;
            if (message == null)
                continue;
            state.stepPhase = (state.stepPhase + 1) % 4;
            SendMessage(message, SendMessageOptions.DontRequireReceiver);
        }
    }

    public void PoseUpdate()
    {
        if (Time.deltaTime == 0f || Time.timeScale == 0f)
            return;
        SendFootstepEvents();
        tracker.UpdateFrame();
        bodyPosition = tracker.position;
        bodyRotation = tracker.rotation;
        bodyUp = bodyRotation * Vector3.up;
        bodyForward = bodyRotation * Vector3.forward;
        bodyRight = bodyRotation * Vector3.right;
        if (!active || lastBlendTime != Time.time)
            return;
        int layer = gameObject.layer;
        gameObject.layer = IgnoreRaycastLayer;
        try
        {
            for (int leg = 0; leg < legStates.Length; leg++)
                StepLeg(leg);
            PlaceBody();
        }
        finally
        {
            // Also after an error, or the character would stay out of its own ground rays for good.
            gameObject.layer = layer;
        }
    }

    void StepLeg(int leg)
    {
        LegStepState state = legStates[leg];
        float now = Time.time;
        float deltaTime = Time.deltaTime;
        float t = LocomotionUtil.CyclicDiff(LocomotionUtil.Mod(cycleTime, 1f), LocomotionUtil.Mod(state.stanceTime, 1f));
        bool newStep = t < state.rawCycleTime - 0.5f;
        if (newStep)
        {
            state.stepCount++;
            state.stepNotes.Clear();
            if (!state.parked)
            {
                state.stepFromTime = state.stepToTime;
                state.stepFromPosition = state.stepToPosition;
                state.stepFromMatrix = state.stepToMatrix;
                state.cycleTime = t;
            }
            state.parked = false;
        }
        state.rawCycleTime = t;
        state.stepToTime = now + (1f - t) * cycleDuration;
        float timeToStrike = (state.strikeTime - t) * cycleDuration;

        if (t < state.strikeTime)
            state.cycleTime += (state.strikeTime - state.cycleTime) * deltaTime / timeToStrike;
        else
            state.cycleTime = t;
        if (state.cycleTime >= t)
            state.cycleTime = t;

        if (state.cycleTime < state.strikeTime)
            PredictFoothold(leg, newStep, timeToStrike);

        if (!parkIdleLegs)
            return;
        bool stepNeeded =
            LocomotionUtil.ProjectOntoPlane(state.stepToPosition - state.stepFromPosition, bodyUp).magnitude > minStepDistance ||
            Vector3.Angle(state.stepToMatrix.GetColumn(2), state.stepFromMatrix.GetColumn(2)) > maxTurnPerCycle / 2f;
        if (newStep && !stepNeeded)
            state.parked = true;
        else if (state.parked && t < 0.67f && stepNeeded)
            state.parked = false;
        if (state.parked)
            state.cycleTime = 0f;
    }

    void PredictFoothold(int leg, bool newStep, float timeToStrike)
    {
        LegStepState state = legStates[leg];
        float c = state.cycleTime;
        float now = Time.time;
        float deltaTime = Time.deltaTime;
        float untilLanding = state.stepToTime - now;
        Vector3 omega = tracker.smoothedAngularVelocity;
        float flightProgress = Mathf.InverseLerp(state.liftoffTime, state.strikeTime, c);

        Quaternion landing = Quaternion.AngleAxis(omega.magnitude * untilLanding, omega) * tracker.rotation;
        Quaternion foot = landing;
        if (c > state.liftoffTime)
        {
            Quaternion q = LocomotionUtil.QuaternionFromMatrix(state.stepToMatrix);
            q = Quaternion.FromToRotation(q * Vector3.up, bodyUp) * q;
            // A flight progress of 0 allows any turn: the foot snaps to the predicted rotation.
            if (flightProgress > 0f)
                foot = LocomotionUtil.ConstantSlerp(
                    q, landing, Math.Max(3f * omega.magnitude, maxTurnPerCycle / maxCycleDuration) / flightProgress * deltaTime);
        }

        float yaw = Vector3.Dot(omega, bodyUp);
        Vector3 target;
        if (yaw * cycleDuration >= 5f)
        {
            Vector3 centre = Vector3.Cross(bodyUp, velocity) / (yaw * Pi / 180f);
            Vector3 displacement = centre + Quaternion.AngleAxis(yaw * untilLanding, bodyUp) * (-centre);
            target = tracker.position + foot * state.stancePosition + displacement +
                     Vector3.Project(velocity, bodyUp) * untilLanding;
        }
        else
            target = tracker.position + foot * state.stancePosition + velocity * untilLanding;

        Vector3 ground = bodyPosition + bodyUp * (rig.groundHeight * scale);
        target = LocomotionUtil.SetHeight(target, ground, bodyUp);
        Matrix4x4 m = GroundedFootMatrix(target, foot, state.heelToetipVector, true);
        target = m.MultiplyPoint3x4(Vector3.zero);

        if (newStep)
            state.stepToPosition = state.stepToGoal = target;
        else
            FollowGoal(leg, target, timeToStrike, flightProgress);
        m.SetColumn(3, new Vector4(state.stepToPosition.x, state.stepToPosition.y, state.stepToPosition.z, 1f));
        state.stepToMatrix = m;
    }

    void FollowGoal(int leg, Vector3 target, float timeToStrike, float flightProgress)
    {
        LegStepState state = legStates[leg];
        float reach = Math.Max(speed * 3f + tracker.smoothedAcceleration.magnitude / 10f, legs[leg].footLength * scale * 3f);
        float progress = state.cycleTime / state.strikeTime;
        float rest = reach * (1f / progress - 1f);
        if ((target - state.stepToPosition).sqrMagnitude < rest * rest)
            state.stepToGoal = target;
        Vector3 e = state.stepToGoal - state.stepToPosition;
        if (e == Vector3.zero || timeToStrike <= 0f)
            return;
        float d = e.magnitude;
        float moveA = reach / Math.Max(0.1f, flightProgress) * Time.deltaTime;
        float moveB = (1f + 2f * (progress - 1f) * (progress - 1f)) * (Time.deltaTime / timeToStrike) * d;
        state.stepToPosition += e / d * Math.Min(d, Math.Max(moveA, moveB));
    }

    // A foot matrix at p turned by q, on the ground below: anchored at the heel or the toe, tilted to an accepted normal.
    public Matrix4x4 GroundedFootMatrix(Vector3 p, Quaternion q, Vector3 h, bool twoPoint)
    {
        Vector3 up = bodyUp;
        Vector3 v = q * h;
        RaycastHit hit;
        Vector3 heelPoint = Vector3.zero, heelNormal = Vector3.zero, toePoint = Vector3.zero, toeNormal = Vector3.zero;
        bool heelHit = Physics.Raycast(p + up * groundProbeHeight, -up, out hit, 2f * groundProbeHeight, groundLayers);
        if (heelHit)
        {
            heelPoint = hit.point;
            if (Vector3.Angle(hit.normal, up) < maxGroundSlope)
                heelNormal = hit.normal;
        }
        bool toeHit = Physics.Raycast(p + up * groundProbeHeight + v, -up, out hit, 2f * groundProbeHeight, groundLayers);
        if (toeHit)
        {
            toePoint = hit.point;
            if (Vector3.Angle(hit.normal, up) < maxGroundSlope)
                toeNormal = hit.normal;
        }
        if (!heelHit && !toeHit)
            return Matrix4x4.TRS(p, q, Vector3.one);

        bool heelAccepted = heelNormal != Vector3.zero;
        bool toeAccepted = toeNormal != Vector3.zero;
        bool useToe;
        bool centred = false;
        if (!twoPoint)
            useToe = !heelAccepted;
        else if (!heelAccepted && !toeAccepted)
            useToe = false;
        else if (heelAccepted != toeAccepted)
        {
            useToe = toeAccepted;
            centred = true;
        }
        else
        {
            Vector3 n = (heelNormal + toeNormal).normalized;
            float heelHeight = Vector3.Dot(heelPoint, n);
            float toeHeight = Vector3.Dot(toePoint, n);
            useToe = toeHeight > heelHeight;
            centred = Math.Abs(heelHeight - toeHeight) > v.magnitude / 4f;
        }
        // An anchor whose ray missed has no ground to stand on: the foot stands on the ray that hit.
        if (useToe && !toeHit)
            useToe = false;
        else if (!useToe && !heelHit)
            useToe = true;

        Vector3 position;
        if (!useToe)
        {
            if (heelNormal != Vector3.zero)
                q = Quaternion.FromToRotation(q * Vector3.up, heelNormal) * q;
            position = heelPoint;
            if (centred)
                position -= (q * h) * 0.5f;
        }
        else
        {
            if (toeNormal != Vector3.zero)
                q = Quaternion.FromToRotation(q * Vector3.up, toeNormal) * q;
            position = toePoint - q * h;
            if (centred)
                position += (q * h) * 0.5f;
        }
        return LocomotionUtil.MatrixFromQuaternionPosition(q, position);
    }
}
