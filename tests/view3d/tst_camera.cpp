// Guards the camera without a window: standard views, both projections, the near-plane cut,
// marker sizes, picking on the last frame, the mouse limits, the 12-step jump, and that a
// model of zero extent or a box without area never puts an infinity into the camera.
#include "TestClassRegistry.h"
#include "View3DScene.h"

#include <numbers>

// QFETCH and addColumn carry values through Qt's meta-type system, so the enum must be declared
// here, outside any namespace, before a test can use it as a column type.
Q_DECLARE_METATYPE(TProjectionMode)

namespace {
constexpr double kPi = std::numbers::pi;

// A camera on a model with nodes at aPositions, a paint box of 200 x 100, reset in aMode.
TView3DCamera MakeCamera(const std::vector<T3DPoint> &aPositions, TProjectionMode aMode = TProjectionMode::pmPerspective)
{
    // The order matters: the mode and the bounds must be in place before ResetView, which derives
    // the angles, the eye and the parallel zoom from them. Changing the mode afterwards leaves the
    // eye and the angles where they were, and several tests rely on that.
    TView3DCamera camera;
    camera.SetPaintBoxSize(200, 100);
    camera.FProjectionMode = aMode;
    camera.SetModelBounds(aPositions);
    camera.ResetView();
    return camera;
}

// A perspective camera at the origin looking along +Y.
TView3DCamera LookingAlongY()
{
    // The reset in pmFront gives azimuth 0 and altitude 0, a level look along +Y. Only then is the
    // mode switched by hand; a reset in pmPerspective would turn the camera to azimuth 7 * pi / 4
    // and tilt it down.
    TView3DCamera camera = MakeCamera({{-50, 0, 0}, {50, 0, 0}}, TProjectionMode::pmFront);
    camera.FProjectionMode = TProjectionMode::pmPerspective;
    // Both eye positions are set, because a jump moves FViewPoint at once and FCurrentViewPoint
    // step by step. With the two equal, the camera is at rest at the origin.
    camera.FViewPoint = camera.FCurrentViewPoint = {0, 0, 0};
    return camera;
}

bool Finite(const T3DPoint &p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// False as soon as one checked value is an infinity or a NaN, as a division by a zero extent or a
// zero width would produce. It covers angles, speeds, zoom, sizes, part of the rotation matrix and
// the stored points, including both eye positions.
bool CameraFinite(const TView3DCamera &c)
{
    const TMatrix3x3 &m = c.FRotMatrix;
    for (double v : {c.FAzimuth, c.FAltitude, c.FMoveSpeed, c.FForwardMoveSpeed, c.FPanSpeed, c.FParallelZoom,
                     c.FModelSize, c.FBottom, m.Fm11, m.Fm22, m.Fm33, m.Fm23})
        if (!std::isfinite(v))
            return false;
    for (const T3DPoint &p : {c.FViewPoint, c.FCurrentViewPoint, c.FModelCenter, c.FStdViewPoint, c.FXDirViewPoint,
                              c.FYDirViewPoint, c.FZDirViewPoint})
        if (!Finite(p))
            return false;
    return true;
}
} // namespace

// Qt Test runs each slot ending in _data first and then the slot of the same name once per row.
// QFETCH finds a column by its name and type, so a renamed or retyped column must be changed in
// both slots.
class TestView3DCamera : public QObject
{
    Q_OBJECT
private slots:
    // Azimuth 0 looks along +Y, and a negative altitude looks down, so the top view is -pi / 2.
    // The last two rows share one direction, 315 degrees round and about 35.3 degrees down, and
    // differ only in the projection.
    void standardViews_data()
    {
        QTest::addColumn<TProjectionMode>("mode");
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<double>("altitude");
        QTest::addColumn<QString>("status");
        QTest::newRow("top") << TProjectionMode::pmTop << 0.0 << -kPi / 2 << "Parallel projection - Top view";
        QTest::newRow("front") << TProjectionMode::pmFront << 0.0 << 0.0 << "Parallel projection - Front view";
        QTest::newRow("left") << TProjectionMode::pmLeft << kPi / 2 << 0.0 << "Parallel projection - Left view";
        QTest::newRow("perspective") << TProjectionMode::pmPerspective << 7 * kPi / 4 << std::atan2(-1, std::sqrt(2.0))
                                     << "Perspective projection";
        QTest::newRow("isometric") << TProjectionMode::pmIsometric << 7 * kPi / 4 << std::atan2(-1, std::sqrt(2.0))
                                   << "Parallel projection - Isometric view";
    }
    void standardViews()
    {
        QFETCH(TProjectionMode, mode);
        QFETCH(double, azimuth);
        QFETCH(double, altitude);
        QFETCH(QString, status);
        // The box is 200 x 100 x 50, so its largest extent is 200 and its centre is (100, 50, 25).
        // The eye distance of 200 * 1.3 = 260 and the parallel zoom of 200 both follow from that
        // largest extent.
        const TView3DCamera camera = MakeCamera({{0, 0, 0}, {200, 100, 50}}, mode);
        QVERIFY2(std::abs(camera.FAzimuth - azimuth) < 1e-12, QByteArray::number(camera.FAzimuth).constData());
        QVERIFY2(std::abs(camera.FAltitude - altitude) < 1e-12, QByteArray::number(camera.FAltitude).constData());
        QCOMPARE(QString::fromLatin1(TView3DCamera::ProjectionText(mode)), status);
        // The model centre lies straight ahead, in the middle of the box.
        const T3DPoint centre = camera.ToView(camera.FModelCenter);
        // In view coordinates y is the depth along the line of sight, while x and z span the
        // screen. A centred point therefore has x and z near 0 and a positive y.
        QVERIFY(std::abs(centre.x) < 1e-9 && std::abs(centre.z) < 1e-9 && centre.y > 0);
        QCOMPARE((camera.FViewPoint - camera.FModelCenter).Length(), 200 * 1.3);
        if (mode != TProjectionMode::pmPerspective)
            QCOMPARE(camera.FParallelZoom, 200.0);
    }

    // With an extent of 10, FModelSize comes out as 100, but the eye distance still uses the true
    // extent: 10 * 1.3 = 13. Taking the distance from FModelSize would put the eye 130 away and
    // leave a small model tiny on the screen.
    void smallModelKeepsItsTrueSizeForTheEye()
    {
        const TView3DCamera camera = MakeCamera({{0, 0, 0}, {10, 0, 0}});
        QCOMPARE((camera.FStdViewPoint - camera.FModelCenter).Length(), 13.0);
        QCOMPARE(camera.FModelSize, 100.0);
        QCOMPARE(camera.FModelCenter.x, 5.0);
    }

    void projection_data()
    {
        QTest::addColumn<TProjectionMode>("mode");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // Front view of a model 100 m wide: eye at (0, -130, 0); the point (10, 50, 20) is 180 m deep.
        QTest::newRow("parallel") << TProjectionMode::pmFront << 120 << 10;
        // In parallel the zoom of 100 spans the 200 pixels of width: x = 100 + 10 / 100 * 200 =
        // 120 and y = 50 - 20 / 100 * 200 = 10. In perspective the depth replaces the zoom, with a
        // factor of 0.9: x = 100 + 10 / 180 * 0.9 * 200 = 110 and y = 50 - 20 / 180 * 0.9 * 200 =
        // 30. Both axes scale with the width, which keeps the proportions.
        QTest::newRow("perspective") << TProjectionMode::pmPerspective << 110 << 30;
    }
    void projection()
    {
        QFETCH(TProjectionMode, mode);
        QFETCH(int, x);
        QFETCH(int, y);
        TView3DCamera camera = MakeCamera({{-50, 0, 0}, {50, 0, 0}}, TProjectionMode::pmFront);
        // The mode is set after the reset, so both rows look from the same eye at (0, -130, 0) and
        // only the projection formula differs.
        camera.FProjectionMode = mode;
        TScreenPoint screen;
        int size = 0;
        QVERIFY(camera.ProjectNode({10, 50, 20}, screen, size));
        QCOMPARE(screen.x, x);
        QCOMPARE(screen.y, y);
    }

    void roundingIsHalfToEven()
    {
        QCOMPARE(TView3DCamera::RoundScreen({2.5, -2.5}), (TScreenPoint{2, -2}));
        // A coordinate of 1e12 does not fit a 32-bit int, so it is limited to 1e9 before the
        // conversion, which would otherwise be undefined.
        QCOMPARE(TView3DCamera::RoundScreen({3.5, 1e12}), (TScreenPoint{4, 1000000000}));
    }

    void lineCrossingTheNearPlaneIsCut()
    {
        const TView3DCamera camera = LookingAlongY();
        T2DPoint from, to;
        // The line runs from depth -10 to depth 10. It reaches depth 0.01 after 10.01 of its 20
        // units, where z = 2.5025; dividing by the original depth of -10 would mirror the point to
        // the wrong side of the screen.
        QVERIFY(camera.ProjectLine({0, -10, 0}, {0, 10, 5}, from, to));
        // The end behind the eye moves along the line to depth 0.01, where z = 5 * 10.01 / 20.
        const T2DPoint expected = camera.ProjectView({0, 0.01, 5 * 10.01 / 20});
        QCOMPARE(from.x, expected.x);
        QVERIFY(std::abs(from.y - expected.y) < 1e-6);
        QCOMPARE(to.y, -5.0 / 10 * 0.9 * 200 + 50);
        // Both ends, at depths -10 and -1, lie behind the eye, so nothing is left to draw and the
        // call returns false.
        QVERIFY(!camera.ProjectLine({0, -10, 0}, {5, -1, 3}, from, to));
        // Parallel projections have no near plane.
        TView3DCamera parallel = camera;
        parallel.FProjectionMode = TProjectionMode::pmFront;
        QVERIFY(parallel.ProjectLine({0, -10, 0}, {5, -1, 3}, from, to));
    }

    // In parallel the half size falls in steps as the zoom value grows: 3 up to 40, 2 up to 300 at
    // most, 1 at 300 and 0 at 301. The perspective rows fit 120 / depth, rounded half to even and
    // limited to 3: depth 48 gives 2.5 and so 2, depth 20 gives 6 and so 3.
    void markerSize_data()
    {
        QTest::addColumn<TProjectionMode>("mode");
        QTest::addColumn<double>("zoomOrDepth");
        QTest::addColumn<int>("halfSize");
        QTest::addColumn<bool>("projected");
        QTest::newRow("zoom 40") << TProjectionMode::pmTop << 40.0 << 3 << true;
        QTest::newRow("zoom 41") << TProjectionMode::pmTop << 41.0 << 2 << true;
        QTest::newRow("zoom 100") << TProjectionMode::pmTop << 100.0 << 2 << true;
        QTest::newRow("zoom 300") << TProjectionMode::pmTop << 300.0 << 1 << true;
        QTest::newRow("zoom 301") << TProjectionMode::pmTop << 301.0 << 0 << true;
        QTest::newRow("depth 20") << TProjectionMode::pmPerspective << 20.0 << 3 << true;
        QTest::newRow("depth 48: 2.5 to even") << TProjectionMode::pmPerspective << 48.0 << 2 << true;
        QTest::newRow("depth 80: 1.5 to even") << TProjectionMode::pmPerspective << 80.0 << 2 << true;
        QTest::newRow("depth 120") << TProjectionMode::pmPerspective << 120.0 << 1 << true;
        QTest::newRow("depth 240: 0.5 to even") << TProjectionMode::pmPerspective << 240.0 << 0 << true;
        QTest::newRow("depth 0.011") << TProjectionMode::pmPerspective << 0.011 << 3 << true;
        QTest::newRow("depth 0.009 behind the near plane") << TProjectionMode::pmPerspective << 0.009 << 0 << false;
    }
    void markerSize()
    {
        QFETCH(TProjectionMode, mode);
        QFETCH(double, zoomOrDepth);
        QFETCH(int, halfSize);
        QFETCH(bool, projected);
        TView3DCamera camera = LookingAlongY();
        camera.FProjectionMode = mode;
        camera.FParallelZoom = zoomOrDepth;
        TScreenPoint screen;
        // Starts at -1 so that a size left unset cannot pass for the valid half size 0.
        int size = -1;
        // In parallel the marker depends on the zoom alone, so the point sits at a fixed depth of
        // 5. In perspective the tested value is the depth itself.
        QCOMPARE(camera.ProjectNode({0, mode == TProjectionMode::pmTop ? 5.0 : zoomOrDepth, 0}, screen, size), projected);
        if (projected)
            QCOMPARE(size, halfSize);
    }

    void clipping_data()
    {
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("y1");
        QTest::addColumn<double>("x2");
        QTest::addColumn<double>("y2");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<double>("cx1");
        QTest::addColumn<double>("cx2");
        // Box 200 x 100 with a margin of 10: x from -10 to 210.
        QTest::newRow("inside") << 10.0 << 10.0 << 190.0 << 90.0 << true << 10.0 << 190.0;
        QTest::newRow("huge across") << -1e9 << 50.0 << 1e9 << 50.0 << true << -10.0 << 210.0;
        QTest::newRow("outside left") << -500.0 << 10.0 << -20.0 << 90.0 << false << 0.0 << 0.0;
        QTest::newRow("outside above") << 10.0 << -1e9 << 150.0 << -30.0 << false << 0.0 << 0.0;
    }
    void clipping()
    {
        QFETCH(double, x1);
        QFETCH(double, y1);
        QFETCH(double, x2);
        QFETCH(double, y2);
        QFETCH(bool, kept);
        QFETCH(double, cx1);
        QFETCH(double, cx2);
        // ClipToBox moves the two points in place, so the fetched originals stay available for the
        // expected values below.
        T2DPoint a{x1, y1}, b{x2, y2};
        QCOMPARE(TView3DScene::ClipToBox(a, b, 200, 100, 10), kept);
        if (kept) {
            QCOMPARE(a.x, cx1);
            QCOMPARE(b.x, cx2);
            // The clipped start must still lie on the original line: its y is interpolated at the
            // new x. Clamping x and y separately would bend a sloping line.
            QCOMPARE(a.y, y1 + (y2 - y1) * (cx1 - x1) / (x2 - x1));
        }
    }

    void picking()
    {
        // Picking reads nothing but the frame, so the frame is filled by hand and no camera is
        // needed. The first member of each entry is the number a pick returns, and -1 means no
        // hit.
        TView3DFrame frame;
        frame.visibleNodes = {{4, {50, 50}}, {9, {52, 50}}};
        frame.visibleLines = {{1, {0, 20}, {100, 20}}, {2, {0, 26}, {100, 26}}, {3, {0, 14}, {100, 14}}};
        // The distance is taken per axis: node 4 is 6 pixels off in both x and y, which counts,
        // although the straight distance is about 8.5. Node 9 is nearer, but the earlier entry
        // wins.
        QCOMPARE(TView3DScene::PickNode(frame, 56, 44), 4); // the first within 7 pixels
        // Node 9 is exactly 7 pixels away and node 4 is 9, so neither is below the limit.
        QCOMPARE(TView3DScene::PickNode(frame, 59, 50), -1);
        QCOMPARE(TView3DScene::PickLine(frame, 40, 24), 2);
        QCOMPARE(TView3DScene::PickLine(frame, 40, 23), 1); // 3 and 3 pixels: the first wins
        QCOMPARE(TView3DScene::PickLine(frame, 40, 33), -1); // exactly 7 is not below 7
        QCOMPARE(TView3DScene::PickLine(frame, 106, 14), 3);
    }

    void dragThreshold_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("drag");
        QTest::newRow("one pixel is a click") << 1 << 0 << false;
        QTest::newRow("one pixel diagonal is a click") << 1 << -1 << false;
        QTest::newRow("two pixels drag") << 0 << 2 << true;
    }
    void dragThreshold()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, drag);
        QCOMPARE(TView3DCamera::IsDrag(dx, dy), drag);
    }

    // Moves of 100000 pixels overshoot either limit by far, so the altitude must stop exactly on
    // it. A positive dy tilts the view towards straight down.
    void rotationStaysBetweenMinus8AndMinus90Degrees_data()
    {
        QTest::addColumn<int>("dy");
        QTest::addColumn<double>("altitude");
        QTest::newRow("up") << -100000 << TView3DCamera::MaxAltitude;
        QTest::newRow("down") << 100000 << -kPi / 2;
    }
    void rotationStaysBetweenMinus8AndMinus90Degrees()
    {
        QFETCH(int, dy);
        QFETCH(double, altitude);
        TView3DCamera camera = MakeCamera({{0, 0, 0}, {100, 100, 10}});
        // Rotate turns the eye about FRotCenterPoint, so the centre must be set before the
        // distance is measured and before the turn.
        camera.SetRotationCentre();
        const double distance = (camera.FViewPoint - camera.FRotCenterPoint).Length();
        camera.Rotate(30, dy, {});
        QCOMPARE(camera.FAltitude, altitude);
        // The eye turns about the rotation centre at the same distance.
        QVERIFY(std::abs((camera.FViewPoint - camera.FRotCenterPoint).Length() - distance) < 1e-9);
        // Already on the limit, a smaller step with Shift in the same direction must leave the
        // altitude there.
        camera.Rotate(0, dy, {true, false});
        QCOMPARE(camera.FAltitude, altitude);
    }

    void rotationCentreLiesOnTheBottomPlane()
    {
        TView3DCamera camera = MakeCamera({{0, 0, 2}, {100, 100, 12}});
        camera.SetRotationCentre();
        // The lowest node has z = 2, and that height is the bottom plane.
        QCOMPARE(camera.FRotCenterPoint.z, 2.0);
        // Straight ahead along the line of sight.
        const T3DPoint toCentre = camera.FRotCenterPoint - camera.FViewPoint;
        const T3DPoint d = camera.ViewDirection();
        // The cross product of the horizontal parts is zero when the centre lies in the vertical
        // plane through the line of sight.
        QVERIFY(std::abs(toCentre.x * d.y - toCentre.y * d.x) < 1e-9);
    }

    void flyingAndMovingStayAboveTheBottom()
    {
        TView3DCamera camera = MakeCamera({{0, 0, 3}, {100, 100, 10}});
        // Fifty large steps with Ctrl push well past the bottom, so the limit has to hold on
        // repeated calls and not just on the first one that reaches it.
        for (int i = 0; i < 50; ++i)
            camera.Fly(-500, {false, true});
        QVERIFY(camera.FViewPoint.z >= 3.0);
        for (int i = 0; i < 50; ++i)
            camera.Move(0, -500, {false, true});
        // Moving ends exactly on the lowest node height of 3, whereas for flying only the lower
        // bound is checked.
        QCOMPARE(camera.FViewPoint.z, 3.0);
        camera.Wheel(1200, {});
        QCOMPARE(camera.FViewPoint.z, 3.0); // at the bottom the wheel does not go further down
    }

    void modifiersScaleTheSteps()
    {
        TView3DCamera plain = MakeCamera({{0, 0, 0}, {100, 100, 10}}, TProjectionMode::pmTop);
        // Copies of one camera start from the same zoom of 100, so the three results differ only
        // by the modifier. The first flag in the braces is Shift, the second Ctrl.
        TView3DCamera slow = plain;
        TView3DCamera fast = plain;
        plain.Wheel(120, {});
        slow.Wheel(120, {true, false});
        fast.Wheel(120, {false, true});
        // One wheel notch is 120 units in Qt. The zoom becomes 92.5 without a modifier, 98.125
        // with Shift (120 / 4 = 30) and 70 with Ctrl (120 * 4 = 480).
        QCOMPARE(plain.FParallelZoom, 100 * (1 - 120.0 / 1600));
        QCOMPARE(slow.FParallelZoom, 100 * (1 - 30.0 / 1600));
        QCOMPARE(fast.FParallelZoom, 100 * (1 - 480.0 / 1600));
        // A zoom of zero or less would break the parallel projection, which divides by it, so a
        // step that large is ignored instead of applied.
        fast.Fly(-200, {});
        QCOMPARE(fast.FParallelZoom, 100 * (1 - 480.0 / 1600)); // a factor below 0 keeps the zoom
    }

    // Shift divides by 4 and Ctrl multiplies by 4, each on its own: both together leave the step.
    void modifierPairs_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<double>("factor");
        QTest::newRow("none") << false << false << 1.0;
        QTest::newRow("shift") << true << false << 0.25;
        QTest::newRow("ctrl") << false << true << 4.0;
        QTest::newRow("shift and ctrl") << true << true << 1.0;
    }
    void modifierPairs()
    {
        QFETCH(bool, shift);
        QFETCH(bool, ctrl);
        QFETCH(double, factor);
        TView3DCamera camera = MakeCamera({{0, 0, 0}, {100, 100, 10}}, TProjectionMode::pmTop);
        camera.Wheel(120, {shift, ctrl});
        QCOMPARE(camera.FParallelZoom, 100 * (1 - 120 * factor / 1600));
    }

    void jumpRunsTwelveSteps()
    {
        TView3DCamera camera = MakeCamera({{0, 0, 0}, {100, 100, 10}});
        const T3DPoint start = camera.FViewPoint;
        // The jump sets FViewPoint to its target at once, 45 from the node, while
        // FCurrentViewPoint stays behind and is brought there by StepAnimation.
        camera.JumpToNode({50, 50, 5});
        const T3DPoint target = camera.FViewPoint;
        QCOMPARE((target - T3DPoint{50, 50, 5}).Length(), 45.0);
        // The return value tells whether to paint. The first of the twelve steps returns false,
        // yet it already moves the eye one twelfth of the way, as the next check shows.
        QVERIFY(!camera.StepAnimation()); // the first step at once, not painted
        QVERIFY(std::abs((camera.FCurrentViewPoint - (start * (11.0 / 12) + target * (1.0 / 12))).Length()) < 1e-9);
        int painted = 0;
        while (camera.AnimationRunning()) {
            QVERIFY(camera.StepAnimation());
            ++painted;
        }
        // One unpainted step and 11 painted ones make twelve. Afterwards the drawn eye must equal
        // the target, with no rest left over from adding fractions.
        QCOMPARE(painted, 11);
        QCOMPARE(camera.FCurrentViewPoint.x, target.x);
        QCOMPARE(camera.FCurrentViewPoint.y, target.y);
        QCOMPARE(camera.FCurrentViewPoint.z, target.z);
        // With no jump running the call still returns true, so an ordinary repaint goes ahead.
        QVERIFY(camera.StepAnimation());
    }

    void jumpToRouteBox()
    {
        TView3DCamera camera = MakeCamera({{0, 0, 0}, {100, 100, 10}});
        // The camera aims at the middle of the box. A diagonal of 5 gives the same distance of 45
        // as a single node, while the 30 x 40 box with a diagonal of 50 gives 95.
        camera.JumpToBox({0, 0, 0}, {3, 4, 0});
        QCOMPARE((camera.FViewPoint - T3DPoint{1.5, 2, 0}).Length(), 45.0);
        camera.JumpToBox({0, 0, 0}, {30, 40, 0});
        QVERIFY(std::abs((camera.FViewPoint - T3DPoint{15, 20, 0}).Length() - 95.0) < 1e-9);
    }

    // The rows cover the divisors that can become zero: the extent of the model, and the width and
    // height of the box. The last row goes to the other extreme, with coordinates large enough to
    // overflow an int once they are scaled.
    void zeroExtentAndZeroSizeStayFinite_data()
    {
        QTest::addColumn<std::vector<T3DPoint>>("nodes");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("one node") << std::vector<T3DPoint>{{5, 5, 5}} << 200 << 100;
        QTest::newRow("all at one point") << std::vector<T3DPoint>{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}} << 200 << 100;
        QTest::newRow("no nodes") << std::vector<T3DPoint>{} << 200 << 100;
        QTest::newRow("zero-size box") << std::vector<T3DPoint>{{0, 0, 0}, {10, 10, 10}} << 0 << 0;
        QTest::newRow("zero-width box") << std::vector<T3DPoint>{{0, 0, 0}, {10, 10, 10}} << 0 << 300;
        QTest::newRow("one billion") << std::vector<T3DPoint>{{-1e9, -1e9, -1e9}, {1e9, 1e9, 1e9}} << 200 << 100;
    }
    void zeroExtentAndZeroSizeStayFinite()
    {
        QFETCH(std::vector<T3DPoint>, nodes);
        QFETCH(int, width);
        QFETCH(int, height);
        for (TProjectionMode mode : {TProjectionMode::pmPerspective, TProjectionMode::pmTop, TProjectionMode::pmLeft}) {
            // A new camera for each mode, so no state carries over. Every kind of movement then
            // runs once, since each could pass a zero or an infinity on to the next.
            TView3DCamera camera;
            camera.SetPaintBoxSize(width, height);
            camera.FProjectionMode = mode;
            camera.SetModelBounds(nodes);
            camera.ResetView();
            camera.SetRotationCentre();
            camera.Rotate(5, 5, {});
            camera.Fly(10, {});
            camera.Move(3, 3, {});
            camera.Wheel(120, {});
            camera.UpdateSpeeds();
            QVERIFY(CameraFinite(camera));
            // Even when all nodes share one point the eye must stand off from the centre; at
            // distance 0 there would be no depth to project with.
            if (!nodes.empty())
                QVERIFY((camera.FStdViewPoint - camera.FModelCenter).Length() > 0);
            TView3DModel model;
            std::vector<TDrawingNodeRow> nodeRows;
            for (const T3DPoint &p : nodes)
                nodeRows.push_back({QStringLiteral("N"), p});
            // One pipe from the first node to the last. With a single node, or with all nodes at
            // one point, it has zero length; without nodes it gets two points of its own, so the
            // frame still has a line to handle.
            model.Build({{1, 1, QStringLiteral("NC"), QStringLiteral("A"), QStringLiteral("B"), nodes.empty() ? T3DPoint{} : nodes.front(),
                          nodes.empty() ? T3DPoint{1, 1, 1} : nodes.back()}},
                        nodeRows);
            TView3DFrame frame;
            camera.StepAnimation();
            TView3DScene::BuildFrame(model, {}, camera, frame);
            // Projected ends can lie far outside the window, so the lines must arrive clipped to
            // the box plus a small margin, here at most 16 pixels.
            for (const auto *pen : {&frame.networkLines, &frame.yellowLines})
                for (const TScreenLine &l : *pen)
                    QVERIFY(std::abs(l.x1) <= width + 16 && std::abs(l.y2) <= height + 16);
            // A box without area must give an empty frame, the axes included.
            if (width == 0 || height == 0)
                QVERIFY(frame.networkLines.empty() && frame.nodes.empty() && frame.axesInFront.empty());
        }
    }

    void horizonOfALevelLookIsTheMiddle()
    {
        TView3DCamera camera = LookingAlongY();
        // With altitude 0 the horizon falls on half the height of 100, which is 50.
        QCOMPARE(camera.HorizonY(), 50);
        camera.FAltitude = -kPi / 2; // straight down: no sky
        // The rotation matrices are derived from the angles, so after FAltitude is written
        // directly they must be rebuilt, or the horizon would still be that of the level look.
        camera.UpdateRotationMatrices();
        QCOMPARE(camera.HorizonY(), -1);
    }
};

// Constructing this static object before main enters the class in the test registry, which is why
// main names no test class.
static TTestRegistration<TestView3DCamera> registration;
#include "tst_camera.moc"
