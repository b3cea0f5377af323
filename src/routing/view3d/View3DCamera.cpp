/*
 * Keeps an eye point and two angles, turns mouse travel into changes of them and projects model
 * points to the screen. Box size and model bounds come first, because ResetView takes its eye,
 * zoom and speeds from them. Navigation changes FViewPoint, while projection reads
 * FCurrentViewPoint; StepAnimation carries the first over to the second, so it has to run before a
 * frame is projected. The matrices follow the angles only through UpdateRotationMatrices.
 */
#include "View3DCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
// Below the int maximum of 2147483647, so a limited coordinate can be converted to int without
// overflow.
constexpr double kScreenLimit = 1e9;
constexpr double kFloatMax = 3.4028234663852886e38;
constexpr double kStandardDistance = 1.3;

// NaN (a zero zoom or depth) lands on the limit too, never in a rounded integer.
double Limited(double aValue)
{
    if (aValue >= -kScreenLimit && aValue <= kScreenLimit)
        return aValue;
    return aValue < 0 ? -kScreenLimit : kScreenLimit;
}

// Divides by the length of aDirection, which must therefore not be zero.
T3DPoint WithLength(const T3DPoint &aDirection, double aLength)
{
    return aDirection * (aLength / aDirection.Length());
}
} // namespace

void TView3DCamera::SetPaintBoxSize(int aWidth, int aHeight)
{
    FWidth = std::max(0, aWidth);
    FHeight = std::max(0, aHeight);
    FViewportSize = std::max(FWidth, FHeight);
}

void TView3DCamera::SetModelBounds(const std::vector<T3DPoint> &aPositions)
{
    // Start values beyond expected coordinates let the first point replace them. With no points
    // the extent stays negative and the size below ends at 0.
    T3DPoint minimum{kFloatMax, kFloatMax, kFloatMax};
    T3DPoint maximum{-kFloatMax, -kFloatMax, -kFloatMax};
    T3DPoint sum;
    for (const T3DPoint &p : aPositions) {
        minimum = Point3DMin(minimum, p);
        maximum = Point3DMax(maximum, p);
        sum = sum + p;
    }
    if (aPositions.empty()) {
        FModelCenter = {};
        FBottom = 0;
    } else {
        // The centre is the average of the nodes, not the middle of their box, so a dense cluster
        // pulls it closer.
        FModelCenter = sum * (1.0 / double(aPositions.size()));
        FBottom = minimum.z;
    }
    const T3DPoint extent = maximum - minimum;
    double size = std::max(0.0, extent.x);
    size = std::max({size, extent.y, extent.z});
    // One node, or all nodes at one point: the standard eyes would sit on the model itself.
    const double standardSize = size > 0 ? size : 1.0;
    FStdViewPoint = FModelCenter + WithLength({1, -1, 1}, standardSize * kStandardDistance);
    FXDirViewPoint = FModelCenter + WithLength({-1, 0, 0}, standardSize * kStandardDistance);
    FYDirViewPoint = FModelCenter + WithLength({0, -1, 0}, standardSize * kStandardDistance);
    FZDirViewPoint = FModelCenter + WithLength({0, 0, 1}, standardSize * kStandardDistance);
    // Nodes spanning 200 give eyes 260 from the centre and a model size of 200; a span of 30 gives
    // 39, with the size held at 100 so that zoom and forward speed do not get too small.
    FModelSize = std::max(size, 100.0);
}

void TView3DCamera::ResetView()
{
    switch (FProjectionMode) {
    case TProjectionMode::pmPerspective:
    case TProjectionMode::pmIsometric: FViewPoint = FStdViewPoint; break;
    case TProjectionMode::pmLeft: FViewPoint = FXDirViewPoint; break;
    case TProjectionMode::pmFront: FViewPoint = FYDirViewPoint; break;
    case TProjectionMode::pmTop: FViewPoint = FZDirViewPoint; break;
    }
    if (!IsPerspective())
        FParallelZoom = FModelSize;
    FCurrentViewPoint = FViewPoint;
    const T3DPoint r = FModelCenter - FViewPoint;
    // Azimuth runs from +Y towards +X, hence atan2(x, y). Seen from straight above, both parts are
    // near 0 and their ratio would be rounding noise, so the azimuth is set to 0.
    FAzimuth = (std::abs(r.x) >= 0.001 || std::abs(r.y) >= 0.001) ? std::atan2(r.x, r.y) : 0.0;
    FAltitude = std::atan2(r.z, std::sqrt(r.x * r.x + r.y * r.y));
    UpdateRotationMatrices();
    UpdateSpeeds();
}

// Brings the azimuth back by one turn at most, then builds the matrix that maps ViewDirection to
// +Y, the depth axis of view space. The inverse is the opposite rotations in reverse order; both
// must be rebuilt together after an angle changes.
void TView3DCamera::UpdateRotationMatrices()
{
    constexpr double twoPi = 2 * std::numbers::pi;
    if (FAzimuth > twoPi)
        FAzimuth -= twoPi;
    else if (FAzimuth < 0)
        FAzimuth += twoPi;
    FRotMatrix = TMatrix3x3::CreateRotationX(-FAltitude) * TMatrix3x3::CreateRotationZ(FAzimuth);
    FInverseRotMatrix = TMatrix3x3::CreateRotationZ(-FAzimuth) * TMatrix3x3::CreateRotationX(FAltitude);
}

void TView3DCamera::UpdateSpeeds()
{
    if (!HasArea())
        return;
    if (!IsPerspective()) {
        // The inverse of the parallel scale in ProjectView: zoom 200 in a 1000 pixel box gives 0.2
        // model units per pixel, so a moved picture keeps up with the mouse.
        FMoveSpeed = FParallelZoom / FViewportSize;
        return;
    }
    const double height = FViewPoint.z - FBottom;
    FPanSpeed = 2.5 / FWidth;
    // The eye moves faster the higher it is. Heights under 1 count as 1, otherwise movement would
    // stall near the bottom.
    FMoveSpeed = height >= 1 ? FPanSpeed * height : FPanSpeed;
    FForwardMoveSpeed = FModelSize * 0.16;
}

T3DPoint TView3DCamera::ViewDirection() const
{
    return {std::cos(FAltitude) * std::sin(FAzimuth), std::cos(FAltitude) * std::cos(FAzimuth), std::sin(FAltitude)};
}

const char *TView3DCamera::ProjectionText(TProjectionMode aMode)
{
    switch (aMode) {
    case TProjectionMode::pmPerspective: return "Perspective projection";
    case TProjectionMode::pmLeft: return "Parallel projection - Left view";
    case TProjectionMode::pmFront: return "Parallel projection - Front view";
    case TProjectionMode::pmTop: return "Parallel projection - Top view";
    case TProjectionMode::pmIsometric: return "Parallel projection - Isometric view";
    }
    return "";
}

T2DPoint TView3DCamera::ProjectView(const T3DPoint &aView) const
{
    // Perspective needs a positive depth, which ProjectLine and ProjectNode ensure by the near
    // plane. With a larger side of 1000, a point 1 to the right at depth 9 lands 100 pixels right
    // of the middle.
    const double scale = IsPerspective() ? 0.9 * FViewportSize / aView.y : FViewportSize / FParallelZoom;
    const double x = aView.x * scale + FWidth / 2;
    const double y = -aView.z * scale + FHeight / 2;
    return {Limited(x), Limited(y)};
}

TScreenPoint TView3DCamera::RoundScreen(const T2DPoint &aPoint)
{
    return {int(std::nearbyint(Limited(aPoint.x))), int(std::nearbyint(Limited(aPoint.y)))};
}

bool TView3DCamera::ProjectLine(const T3DPoint &aFrom, const T3DPoint &aTo, T2DPoint &aScreenFrom,
                                T2DPoint &aScreenTo) const
{
    T3DPoint from = ToView(aFrom);
    T3DPoint to = ToView(aTo);
    if (IsPerspective()) {
        if (from.y < NearPlane && to.y < NearPlane)
            return false;
        // Moves the end before the near plane along the line onto it. The other end is at or
        // beyond the plane, so the divisor is positive: depths 10 and -10 give t = 9.99 / 20 =
        // 0.4995.
        auto cut = [](T3DPoint &aNear, const T3DPoint &aOther) {
            const double t = (aOther.y - NearPlane) / (aOther.y - aNear.y);
            aNear.x = aOther.x + (aNear.x - aOther.x) * t;
            aNear.z = aOther.z + (aNear.z - aOther.z) * t;
            aNear.y = NearPlane;
        };
        if (from.y < NearPlane)
            cut(from, to);
        else if (to.y < NearPlane)
            cut(to, from);
    }
    aScreenFrom = ProjectView(from);
    aScreenTo = ProjectView(to);
    return true;
}

bool TView3DCamera::ProjectNode(const T3DPoint &aPos, TScreenPoint &aScreen, int &aHalfSize) const
{
    const T3DPoint v = ToView(aPos);
    if (IsPerspective()) {
        // Written as a negated comparison so that a NaN depth is rejected as well.
        if (!(v.y >= NearPlane))
            return false;
        // Depth 40 or less gives 3, depth 60 gives 2, depth 120 gives 1; from 240 on it is 0, a
        // single pixel.
        aHalfSize = int(std::min(3.0, std::nearbyint(120.0 / v.y)));
    } else {
        aHalfSize = FParallelZoom <= 40 ? 3 : FParallelZoom <= 100 ? 2 : FParallelZoom <= 300 ? 1 : 0;
    }
    aScreen = RoundScreen(ProjectView(v));
    return true;
}

// Projects a level direction far ahead with the perspective scale of ProjectView; the eye position
// plays no part. At -8 degrees in a box of 1000 by 800 the row is 400 - 126.5, rounded to 274.
int TView3DCamera::HorizonY() const
{
    const T3DPoint v = FRotMatrix * T3DPoint{std::sin(FAzimuth) * 1e7, std::cos(FAzimuth) * 1e7, 0};
    if (!(v.y > 0))
        return -1;
    const double y = -v.z / v.y * 0.9 * FViewportSize + FHeight / 2;
    if (!(y > 0))
        return -1;
    return y >= FHeight ? FHeight : int(std::nearbyint(y));
}

TScreenPoint TView3DCamera::AxisEnd(const T3DPoint &aAxis, bool &aPointsAway) const
{
    const T3DPoint v = FRotMatrix * aAxis;
    aPointsAway = v.y > 0;
    return {70 + int(std::nearbyint(v.x)), 70 - int(std::nearbyint(v.z))};
}

// The first step of a 12 frame jump moves the eye 1/12 of the way and returns false; later steps
// return true, and the last one lands exactly on FViewPoint. Without a jump the eye is just
// copied.
bool TView3DCamera::StepAnimation()
{
    if (FAnimationFramesLeft > 0) {
        --FAnimationFramesLeft;
        const double count = FAnimationFrameCount;
        FCurrentViewPoint = FViewPoint * ((count - FAnimationFramesLeft) / count) +
                            FAnimationFromViewPoint * (FAnimationFramesLeft / count);
    } else {
        FCurrentViewPoint = FViewPoint;
    }
    return !(FAnimationFrameCount != 0 && FAnimationFramesLeft + 1 >= FAnimationFrameCount);
}

void TView3DCamera::JumpToNode(const T3DPoint &aNode)
{
    FAnimationFromViewPoint = FViewPoint;
    // The angles stay as they are, so the node ends up in the middle of the picture, 45 ahead of
    // the eye.
    FViewPoint = aNode - ViewDirection() * 45.0;
    FAnimationFramesLeft = FAnimationFrameCount = JumpFrames;
}

void TView3DCamera::JumpToBox(const T3DPoint &aMin, const T3DPoint &aMax)
{
    const T3DPoint centre = (aMin + aMax) * 0.5;
    const double distance = std::max(45.0, 1.9 * (aMax - aMin).Length());
    // A jump still running would make the next StepAnimation blend the eye away from the box.
    StopAnimation();
    FViewPoint = centre - ViewDirection() * distance;
    FCurrentViewPoint = FViewPoint;
}

bool TView3DCamera::IsDrag(int aDx, int aDy)
{
    // The threshold works out at about 1.67 pixels: a move of (1, 1) is no drag, (2, 0) is one.
    return std::sqrt(double(aDx) * aDx + double(aDy) * aDy) / 10000 * 30 > 0.005;
}

// Finds where the viewing ray meets the bottom plane: 10 above it at -45 degrees, the point lies
// 10 ahead. A nearly level view would put it extremely far away, so the point below the eye is
// used. Rotate turns about this point, so it must be set before.
void TView3DCamera::SetRotationCentre()
{
    const double tangent = std::tan(FAltitude);
    const double k = std::abs(tangent) <= 0.001 ? 0.0 : -std::abs(FViewPoint.z - FBottom) / tangent;
    FRotCenterPoint = {FViewPoint.x + std::sin(FAzimuth) * k, FViewPoint.y + std::cos(FAzimuth) * k, FBottom};
}

double TView3DCamera::Scaled(double aValue, TCameraKeys aKeys)
{
    // Each key applies on its own, so holding both leaves the value as it is.
    double value = aValue;
    if (aKeys.shift)
        value /= 4;
    if (aKeys.ctrl)
        value *= 4;
    return value;
}

void TView3DCamera::Rotate(int aDx, int aDy, TCameraKeys aKeys)
{
    const double speed = Scaled(FPanSpeed, aKeys);
    const double oldAzimuth = FAzimuth;
    const double oldAltitude = FAltitude;
    const double newAzimuth = oldAzimuth + aDx * speed;
    const double newAltitude = std::clamp(oldAltitude - aDy * speed, -std::numbers::pi / 2, MaxAltitude);
    // The offset from the centre is turned into the Y-Z plane, tilted there about X by the change
    // in altitude, and turned back with the new azimuth. Its length is kept, so the eye circles
    // the centre at a constant distance.
    T3DPoint v = FViewPoint - FRotCenterPoint;
    v = TMatrix3x3::CreateRotationZ(oldAzimuth + std::numbers::pi) * v;
    v = TMatrix3x3::CreateRotationX(oldAltitude - newAltitude) * v;
    v = TMatrix3x3::CreateRotationZ(-newAzimuth - std::numbers::pi) * v;
    FViewPoint = FRotCenterPoint + v;
    FAzimuth = newAzimuth;
    FAltitude = newAltitude;
    UpdateRotationMatrices();
}

void TView3DCamera::ZoomParallel(double aFactor)
{
    // A factor of zero or below would flip the picture or divide by zero: keep the zoom.
    if (aFactor > 0 && std::isfinite(FParallelZoom * aFactor) && FParallelZoom * aFactor > 0)
        FParallelZoom *= aFactor;
}

void TView3DCamera::KeepAboveBottom()
{
    FViewPoint.z = std::max(FViewPoint.z, FBottom);
}

void TView3DCamera::Fly(int aDy, TCameraKeys aKeys)
{
    if (!IsPerspective()) {
        // A travel of 10 gives factor 1.1, which shows a wider area; -100 gives 0, which
        // ZoomParallel ignores.
        ZoomParallel(1 + Scaled(aDy, aKeys) / 100);
        return;
    }
    const double step = Scaled(-aDy * FForwardMoveSpeed / 100, aKeys);
    FViewPoint = FViewPoint + ViewDirection() * step;
    KeepAboveBottom();
}

void TView3DCamera::Move(int aDx, int aDy, TCameraKeys aKeys)
{
    const double u = Scaled(-aDx * FMoveSpeed, aKeys);
    const double w = Scaled(-aDy * FMoveSpeed, aKeys);
    // The offset is in view space, so the inverse matrix turns it into model space. The eye goes
    // against the mouse, which makes the picture follow it.
    FViewPoint = FViewPoint + FInverseRotMatrix * T3DPoint{u, 0, -w};
    KeepAboveBottom();
}

void TView3DCamera::Wheel(int aDelta, TCameraKeys aKeys)
{
    if (!IsPerspective()) {
        ZoomParallel(1 - Scaled(aDelta, aKeys) / 1600);
        return;
    }
    // With the eye at the bottom a forward turn does nothing, while a turn back can still move it
    // out.
    if (!(FViewPoint.z > FBottom || aDelta < 0))
        return;
    const double step = Scaled(aDelta * FForwardMoveSpeed / 1600, aKeys);
    FViewPoint = FViewPoint + ViewDirection() * step;
}
