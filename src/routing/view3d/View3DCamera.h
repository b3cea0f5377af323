#pragma once
// The camera of the 3D network view without any widget: eye, viewing direction, the rotation
// matrices, model bounds and standard view points, the projection of model points to screen
// points (with the near-plane cut of perspective), the speeds, the mouse arithmetic and the
// animated jump. The widget hands it its size and its mouse deltas and paints what it answers.
#include "View3DGeometry.h"

#include <vector>

enum class TProjectionMode { pmPerspective, pmLeft, pmFront, pmTop, pmIsometric };

struct TScreenPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const TScreenPoint &) const = default;
};

// The modifier keys of the event that moved the camera (Shift slows, Ctrl speeds up).
struct TCameraKeys
{
    bool shift = false;
    bool ctrl = false;
};

class TView3DCamera
{
public:
    static constexpr double NearPlane = 0.01;
    static constexpr double MaxAltitude = -0.13962634015954636; // -8 degrees
    static constexpr int JumpFrames = 12;

    TProjectionMode FProjectionMode = TProjectionMode::pmPerspective;
    T3DPoint FViewPoint;
    T3DPoint FCurrentViewPoint;
    T3DPoint FAnimationFromViewPoint;
    int FAnimationFramesLeft = 0;
    int FAnimationFrameCount = 0;
    double FAzimuth = 0;
    double FAltitude = 0;
    TMatrix3x3 FRotMatrix;
    TMatrix3x3 FInverseRotMatrix;
    int FViewportSize = 0;
    int FWidth = 0;
    int FHeight = 0;
    double FBottom = 0;
    T3DPoint FModelCenter;
    double FModelSize = 100;
    T3DPoint FStdViewPoint, FXDirViewPoint, FYDirViewPoint, FZDirViewPoint;
    T3DPoint FRotCenterPoint;
    double FMoveSpeed = 0;
    double FForwardMoveSpeed = 0;
    double FPanSpeed = 0;
    double FParallelZoom = 100;

    bool IsPerspective() const { return FProjectionMode == TProjectionMode::pmPerspective; }
    // The size of the paint box; FViewportSize is the larger side.
    void SetPaintBoxSize(int aWidth, int aHeight);
    bool HasArea() const { return FWidth > 0 && FHeight > 0; }

    // Bounds, centre, bottom and the four standard eye positions of the nodes at aPositions.
    void SetModelBounds(const std::vector<T3DPoint> &aPositions);
    // The eye at the standard point of the projection, looking at the model centre.
    void ResetView();
    void UpdateRotationMatrices();
    // Metres (radians) per pixel of mouse travel; left as they are while the box has no area.
    void UpdateSpeeds();
    // d(a, h): the unit viewing direction.
    T3DPoint ViewDirection() const;
    static const char *ProjectionText(TProjectionMode aMode);

    // The point in view space (x right, y depth, z up) seen from the current eye.
    T3DPoint ToView(const T3DPoint &aModel) const { return FRotMatrix * (aModel - FCurrentViewPoint); }
    // Screen position of a view-space point, each coordinate limited to +-1e9, not rounded.
    T2DPoint ProjectView(const T3DPoint &aView) const;
    static TScreenPoint RoundScreen(const T2DPoint &aPoint);
    // Both ends of a model line on screen, in double precision, after the near-plane cut;
    // false when the line lies wholly behind the near plane.
    bool ProjectLine(const T3DPoint &aFrom, const T3DPoint &aTo, T2DPoint &aScreenFrom, T2DPoint &aScreenTo) const;
    // Screen position and marker half-size of a node; false when it is behind the near plane.
    bool ProjectNode(const T3DPoint &aPos, TScreenPoint &aScreen, int &aHalfSize) const;
    bool StrictlyInside(const TScreenPoint &aPoint) const
    {
        return aPoint.x > 0 && aPoint.x < FWidth && aPoint.y > 0 && aPoint.y < FHeight;
    }
    // Perspective only: the screen row of the horizon, or -1 when no sky shows.
    int HorizonY() const;
    // The end of the axis of model direction aAxis in the cross at (70, 70), and its depth sign.
    TScreenPoint AxisEnd(const T3DPoint &aAxis, bool &aPointsAway) const;

    // One animation step before drawing; false when this call must not paint.
    bool StepAnimation();
    bool AnimationRunning() const { return FAnimationFramesLeft > 0; }
    void StopAnimation() { FAnimationFramesLeft = FAnimationFrameCount = 0; }
    void JumpToNode(const T3DPoint &aNode);
    // At once: the box of a cable route seen from 1.9 times its diagonal, at least 45 m.
    void JumpToBox(const T3DPoint &aMin, const T3DPoint &aMax);

    // Mouse navigation. A move counts as a drag only beyond the threshold.
    static bool IsDrag(int aDx, int aDy);
    void SetRotationCentre();
    void Rotate(int aDx, int aDy, TCameraKeys aKeys);
    void Fly(int aDy, TCameraKeys aKeys);
    void Move(int aDx, int aDy, TCameraKeys aKeys);
    // Perspective: only while the eye is above the bottom or the wheel turns back.
    void Wheel(int aDelta, TCameraKeys aKeys);

private:
    static double Scaled(double aValue, TCameraKeys aKeys);
    void ZoomParallel(double aFactor);
    void KeepAboveBottom();
};
