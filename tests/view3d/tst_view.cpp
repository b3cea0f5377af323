// Guards the window: the demo project drawn offscreen with its nodes lime and its wires white,
// over-filled segments red and a clicked cable's route yellow at their projected points; a
// generated network, far coordinates, one node and all nodes at one point drawn without fault;
// a click (also one that moves a pixel) picks, a drag rotates within the limits; node search
// ignores letter case. Pictures go to /tmp/view3d-*.png to be looked at.
#include "TestClassRegistry.h"
#include "View3D.h"
#include "View3DFixture.h"
#include "View3DPaintBox.h"
#include "CodeCheckList.h"

#include <QAction>
#include <QPushButton>

#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QCheckBox>

#include <numbers>

namespace {
// Removes the alpha byte, which is 0xFF in an opaque image, so that 0xFF00FF00 compares equal to a
// plain 0x00FF00. The point must lie inside the image.
QRgb PixelAt(const QImage &aImage, TScreenPoint aPoint)
{
    return aImage.pixel(aPoint.x, aPoint.y) & 0xFFFFFF;
}

// The middle of a visible line that lies away from every node marker, the label and the axis
// cross, where only the line's own pen can have painted.
bool FreeMiddle(const TView3DFrame &aFrame, const TVisibleLine &aLine, TScreenPoint &aMiddle)
{
    // A line this short in both directions has its middle too close to its own end markers. One
    // long direction is enough to go on.
    if (std::abs(aLine.from.x - aLine.to.x) < 12 && std::abs(aLine.from.y - aLine.to.y) < 12)
        return false;
    // A pixel on the rasterised line: the end points of an axis-parallel run are exact, others near.
    aMiddle = {(aLine.from.x + aLine.to.x) / 2, (aLine.from.y + aLine.to.y) / 2};
    // The top left corner is left out as a whole, because the axis cross is drawn there with its
    // hub at 70, 70.
    if (aMiddle.x < 140 && aMiddle.y < 140)
        return false;
    // Keeps the middle at least three pixels from each edge, so that the neighbouring pixels read
    // by LinePixels are still inside the image. At a width of 800, x runs from 3 to 797.
    if (aMiddle.x <= 2 || aMiddle.y <= 2 || aMiddle.x >= aFrame.width - 2 || aMiddle.y >= aFrame.height - 2)
        return false;
    // Checks the markers of all nodes in the frame and not just the two ends, since a line may
    // pass close to a node it does not belong to.
    for (const TNodeMark &mark : aFrame.nodes)
        if (std::abs(mark.pos.x - aMiddle.x) < 8 && std::abs(mark.pos.y - aMiddle.y) < 8)
            return false;
    return true;
}

// How many free line middles carry aRgb (within a pixel, for slanted lines), out of how many tried.
QPair<int, int> LinePixels(const QImage &aImage, const TView3DFrame &aFrame, const std::vector<int> &aLines, QRgb aRgb)
{
    int hits = 0;
    int tried = 0;
    for (const TVisibleLine &line : aFrame.visibleLines) {
        TScreenPoint middle;
        // aLines holds positions in the model's FLines, which is what line.index refers to. Lines
        // without a free middle are skipped before counting, so they are neither a hit nor a miss.
        if (std::find(aLines.begin(), aLines.end(), line.index) == aLines.end() || !FreeMiddle(aFrame, line, middle))
            continue;
        // Returned along with the hits so that a caller can tell 0 of 0, where nothing could be
        // tested, from a real success.
        ++tried;
        bool hit = false;
        // The middle is rounded to whole pixels and a slanted line may be rasterised one pixel
        // beside it, so the 3 x 3 block around it is searched until the colour turns up.
        for (int dx = -1; dx <= 1 && !hit; ++dx)
            for (int dy = -1; dy <= 1 && !hit; ++dy)
                hit = PixelAt(aImage, {middle.x + dx, middle.y + dy}) == aRgb;
        hits += hit ? 1 : 0;
    }
    return {hits, tried};
}

std::vector<int> AllLines(const TView3DModel &aModel)
{
    std::vector<int> lines(aModel.FLines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = int(i);
    return lines;
}

// Draws without a window, through the same PaintView3DFrame call on an image. The camera is
// stepped before the frame is built, so that the frame reflects the step. aFrame goes back to the
// caller, who needs its projected points to know which pixels to read.
QImage Render(const TView3DModel &aModel, const TView3DEmphasis &aEmphasis, TView3DCamera &aCamera, TView3DFrame &aFrame)
{
    aCamera.StepAnimation();
    TView3DScene::BuildFrame(aModel, aEmphasis, aCamera, aFrame);
    // A camera of size 0 x 0 still gets an image of one pixel, because a QPainter cannot paint on
    // a null image.
    QImage image(std::max(1, aCamera.FWidth), std::max(1, aCamera.FHeight), QImage::Format_RGB32);
    // A new QImage has undefined contents, so without this fill the pixels that are not painted
    // would be random.
    image.fill(Qt::black);
    QPainter painter(&image);
    PaintView3DFrame(painter, aFrame);
    return image;
}

// A grid of n x n nodes 10 m apart on three heights, each joined to its right and upper neighbour.
TView3DModel GeneratedGrid(int n, double aSpacing = 10, double aOffset = 0)
{
    std::vector<TDrawingSegmentRow> segments;
    std::vector<TDrawingNodeRow> nodes;
    // The height depends on (i + j) % 3. With a spacing of 10 the three heights are 0, 2 and 4,
    // and with a spacing of 0 all nodes fall on one point.
    auto pos = [&](int i, int j) { return T3DPoint{aOffset + i * aSpacing, aOffset + j * aSpacing, (i + j) % 3 * aSpacing / 5}; };
    auto name = [](int i, int j) { return QStringLiteral("G%1-%2").arg(i).arg(j); };
    int key = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            nodes.push_back({name(i, j), pos(i, j)});
            // The bounds checks leave out neighbours beyond the grid, so n nodes a side give 2 * n
            // * (n - 1) segments: 112 for 8 and none for 1. Braces evaluate from left to right, so
            // key is already increased when it is read as the second value.
            if (i + 1 < n)
                segments.push_back({++key, key, name(i, j), name(i, j), name(i + 1, j), pos(i, j), pos(i + 1, j)});
            if (j + 1 < n)
                segments.push_back({++key, key, name(i, j), name(i, j), name(i, j + 1), pos(i, j), pos(i, j + 1)});
        }
    TView3DModel model;
    model.Build(segments, nodes);
    return model;
}

// ResetView comes last, after size, projection mode and model bounds are set, so that it starts
// from the values of this test and not from the camera's defaults.
TView3DCamera CameraFor(const TView3DModel &aModel, TProjectionMode aMode, int aWidth = 800, int aHeight = 600)
{
    TView3DCamera camera;
    camera.SetPaintBoxSize(aWidth, aHeight);
    camera.FProjectionMode = aMode;
    camera.SetModelBounds(aModel.NodePositions());
    camera.ResetView();
    return camera;
}
} // namespace

// Lets the test data table carry the projection mode in a QVariant.
Q_DECLARE_METATYPE(TProjectionMode)

class TestView3DWindow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other tests. The demo project is created in a temporary
    // directory and shared by all tests that open a window.
    void initTestCase()
    {
        QVERIFY2(!QFontDatabase::families().isEmpty(), "no fonts: labels would be boxes");
        TEngineFixture &fixture = m_fixture;
        TDBSQLConnection link = fixture.newLink(kSQLiteEngine);
        const QString file = m_dir.filePath(QStringLiteral("demo.qvx"));
        QVERIFY(CreateSQLiteTestProject(file, TdbCreator::DemoScript));
        link.setDatabase(file);
        m_demo = std::make_unique<TDbObj>();
        m_demo->DbConnect(link);
        DomainSettings().Db = m_demo.get();
    }
    // The settings are global and outlive this test class, while m_demo is destroyed with it, so
    // the pointer is taken out here.
    void cleanupTestCase() { DomainSettings().Db = nullptr; }

    void demoProjectIsDrawn()
    {
        // Collects the messages meant for the user, so that the last check can demand that there
        // were none.
        TRecordedUser user;
        TView3D view(nullptr);
        QVERIFY(OpenDemoView(view));
        QCOMPARE(view.StatusText(2), QStringLiteral("Perspective projection"));
        // grab paints the box at once, so the frame read afterwards belongs to this picture. That
        // order is needed because the pixels are looked up at the frame's points.
        QImage image = view.PaintBox()->grab().toImage();
        image.save(QStringLiteral("/tmp/view3d-demo.png"));
        const TView3DFrame &frame = view.Frame();
        QVERIFY(view.Model().FLines.size() > 10);
        QVERIFY(frame.nodes.size() > 40); // far markers are drawn small and cannot be picked
        int lime = 0;
        for (const TNodeMark &mark : frame.nodes)
            lime += PixelAt(image, mark.pos) == TView3DFrame::Lime ? 1 : 0;
        // Up to two markers may miss their colour, for instance when something else is drawn over
        // them.
        QVERIFY2(lime >= int(frame.nodes.size()) - 2, qPrintable(QStringLiteral("%1 of %2").arg(lime).arg(frame.nodes.size())));
        // Demands more than five testable lines as well as a hit on each, so an almost empty
        // picture cannot pass.
        const auto white = LinePixels(image, frame, AllLines(view.Model()), TView3DFrame::White);
        QVERIFY2(white.second > 5 && white.first == white.second, qPrintable(QStringLiteral("%1 of %2").arg(white.first).arg(white.second)));
        // Looks at the top right corner, which shows sky only if the horizon lies below row 2 and
        // plain background otherwise.
        QCOMPARE(PixelAt(image, {frame.width - 3, 2}), frame.horizonY > 2 ? TView3DFrame::Sky : TView3DFrame::Background);
        QCOMPARE(PixelAt(image, {70, 70}), TView3DFrame::Hub);

        // Every segment that carries a cable is over a limit of 0 %: red.
        view.findChild<QSpinBox *>()->setValue(0);
        // The limit is already 0 when the emphasis is switched on, so the next picture uses it.
        view.findChild<QCheckBox *>(QStringLiteral("cbEmphasize"))->setChecked(true);
        image = view.PaintBox()->grab().toImage();
        image.save(QStringLiteral("/tmp/view3d-demo-fill.png"));
        std::vector<int> filled;
        // Segments at 0 % are left out, because 0 is not over a limit of 0.
        for (size_t i = 0; i < view.Model().FLines.size(); ++i)
            if (view.Model().FLines[i].MaxFillPct > 0)
                filled.push_back(int(i));
        QVERIFY(!filled.empty());
        const auto red = LinePixels(image, view.Frame(), filled, TView3DFrame::Red);
        QVERIFY2(red.second > 0 && red.first == red.second, qPrintable(QStringLiteral("%1 of %2").arg(red.first).arg(red.second)));

        // A routed cable from the list: its route yellow.
        view.findChild<QCheckBox *>(QStringLiteral("cbEmphasize"))->setChecked(false);
        // The list has to be filled before row 0 can be clicked. The fill emphasis is off by now,
        // so red does not compete with the yellow of the route.
        view.SearchCables();
        QVERIFY(view.StatusText(1).startsWith(QStringLiteral(" Cablecount: ")));
        view.CableClicked(0);
        QVERIFY2(view.StatusText(1).startsWith(QStringLiteral(" Cable: ")), qPrintable(view.StatusText(1)));
        QVERIFY(!view.Emphasis().cableLines.empty());
        view.grab().save(QStringLiteral("/tmp/view3d-window.png"));
        image = view.PaintBox()->grab().toImage();
        image.save(QStringLiteral("/tmp/view3d-demo-cable.png"));
        // Here 0 of 0 is accepted, since a short route may have no free middle at all. That the
        // route has lines was checked just before.
        const auto yellow = LinePixels(image, view.Frame(), view.Emphasis().cableLines, TView3DFrame::Yellow);
        QVERIFY2(yellow.first == yellow.second, qPrintable(QStringLiteral("%1 of %2").arg(yellow.first).arg(yellow.second)));
        QVERIFY(user.ui->messages.isEmpty());
    }

    void nodeSearchIgnoresCaseAndPicks()
    {
        TRecordedUser user;
        TView3D view(nullptr);
        QVERIFY(OpenDemoView(view));
        view.SetProjection(TProjectionMode::pmTop);
        auto *edit = view.findChild<QLineEdit *>(QStringLiteral("edNode"));
        edit->setText(QStringLiteral("n-105"));
        // The name is typed in small letters, and the status line and the label must show it as
        // stored, N-105.
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY2(view.StatusText(1).startsWith(QStringLiteral(" Node: N-105   X:")), qPrintable(view.StatusText(1)));
        QImage image = view.PaintBox()->grab().toImage();
        image.save(QStringLiteral("/tmp/view3d-demo-node.png"));
        QVERIFY(view.Frame().hasEmphasizedNode);
        QCOMPARE(PixelAt(image, view.Frame().emphasizedNode.pos), TView3DFrame::Yellow);
        QCOMPARE(view.Frame().label, QStringLiteral(" N-105 "));

        // A click on another node that moves by one pixel is still a pick.
        const TVisibleNode target = view.Frame().visibleNodes.front();
        // target is a copy, so its position and index stay valid when the click makes the view
        // build a new frame.
        const QPoint at(target.pos.x, target.pos.y);
        // Sent as three events and not as mouseClick, because the pointer has to move while the
        // button is down.
        QTest::mousePress(view.PaintBox(), Qt::LeftButton, {}, at);
        QTest::mouseMove(view.PaintBox(), at + QPoint(1, 0));
        QTest::mouseRelease(view.PaintBox(), Qt::LeftButton, {}, at + QPoint(1, 0));
        QCOMPARE(view.Emphasis().node, target.index);
        QVERIFY(view.StatusText(1).startsWith(QStringLiteral(" Node: ") + view.Model().FNodes[size_t(target.index)].name));

        // A click on a line away from nodes shows its connection.
        TScreenPoint middle;
        // A copy again: line points into it and is still read after the click has changed the
        // view's own frame.
        const TView3DFrame frame = view.Frame();
        // The search also fills middle. It stops at the first line that passes, so middle then
        // belongs to the line found and can be clicked.
        const auto line = std::find_if(frame.visibleLines.begin(), frame.visibleLines.end(),
                                       [&](const TVisibleLine &l) { return FreeMiddle(frame, l, middle); });
        QVERIFY(line != frame.visibleLines.end());
        QTest::mouseClick(view.PaintBox(), Qt::LeftButton, {}, QPoint(middle.x, middle.y));
        QVERIFY2(view.StatusText(1).startsWith(QStringLiteral(" Node connection: ")), qPrintable(view.StatusText(1)));
        QVERIFY(view.ShownConnection());
        QCOMPARE(view.Emphasis().segmentLine, line->index);
        QVERIFY(user.ui->messages.isEmpty());
    }

    void filtersAndRouteTexts()
    {
        TRecordedUser user;
        TView3D view(nullptr);
        QVERIFY(OpenDemoView(view));
        const size_t lines = view.Model().FLines.size();
        auto *clear = view.findChild<QAction *>(QStringLiteral("acClear"));
        QVERIFY(!clear->isEnabled());
        // Every location unticked: the drawing stays as it was, and Clear is offered.
        TCodeCheckList *locations = view.findChildren<TCodeCheckList *>().value(0);
        locations->SetAllChecked(false);
        // Unticking alone is not the end of the choice. The test presses Close as a user would and
        // then expects the message and the enabled Clear action.
        locations->parentWidget()->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
        QCOMPARE(view.Model().FLines.size(), lines);
        QCOMPARE(view.StatusText(1), QStringLiteral(" No location or segregation selected"));
        QVERIFY(clear->isEnabled());
        clear->trigger();
        QVERIFY(!clear->isEnabled());
        QCOMPARE(view.Model().FLines.size(), lines);

        // Kept by value, to compare with the camera after the calls that follow.
        const T3DPoint eye = view.Camera().FViewPoint;
        // The list holds line positions, with -1 for a segment that is not in the drawing. With
        // only -1 there is nothing to look at and the camera must stay. With {0, -1} one line is
        // visible, so the camera moves and the text mentions the missing part.
        view.ShowCable({-1, -1}, QStringLiteral("W-X"), true);
        QCOMPARE(view.StatusText(1), QStringLiteral(" Cable: W-X not visible"));
        QCOMPARE(view.Camera().FViewPoint.x, eye.x); // no jump
        view.ShowCable({0, -1}, QStringLiteral("W-Y"), true);
        QCOMPARE(view.StatusText(1), QStringLiteral(" Cable: W-Y some segments not visible"));
        QVERIFY(view.Camera().FViewPoint.x != eye.x);
        view.ShowNode(QStringLiteral("NO-SUCH"), true);
        QCOMPARE(view.StatusText(1), QStringLiteral(" Node: NO-SUCH not visible"));
        QVERIFY(user.ui->messages.isEmpty());
    }

    void rightDragRotatesWithinLimits()
    {
        TRecordedUser user;
        TView3D view(nullptr);
        QVERIFY(OpenDemoView(view));
        const QPoint centre(view.PaintBox()->width() / 2, view.PaintBox()->height() / 2);
        const double azimuth = view.Camera().FAzimuth;
        QTest::mousePress(view.PaintBox(), Qt::RightButton, {}, centre);
        // Twenty steps of 5 and -40 pixels add up to 100 and -800, the point of the release. The
        // long way up is meant to run into the altitude limit, so the result can be compared with
        // MaxAltitude exactly, while the sideways part changes the azimuth.
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(view.PaintBox(), centre + QPoint(step * 5, -step * 40));
        QTest::mouseRelease(view.PaintBox(), Qt::RightButton, {}, centre + QPoint(100, -800));
        QVERIFY(view.Camera().FAzimuth != azimuth);
        QCOMPARE(view.Camera().FAltitude, TView3DCamera::MaxAltitude);
        QVERIFY(!view.ShownConnection()); // a drag is no pick
        QVERIFY(view.Emphasis().node < 0);
    }

    void generatedNetworkIsDrawn_data()
    {
        QTest::addColumn<TProjectionMode>("mode");
        QTest::newRow("perspective") << TProjectionMode::pmPerspective;
        QTest::newRow("top") << TProjectionMode::pmTop;
        QTest::newRow("isometric") << TProjectionMode::pmIsometric;
    }
    void generatedNetworkIsDrawn()
    {
        QFETCH(TProjectionMode, mode);
        TView3DModel model = GeneratedGrid(8, 4);
        // Every fifth segment number gets 95 % and the others 10 %, far enough from the split at
        // 80 used below to leave no doubtful case.
        model.ApplyFill([](int aSegment) { return aSegment % 5 == 0 ? 95.0f : 10.0f; });
        TView3DCamera camera = CameraFor(model, mode);
        TView3DEmphasis emphasis;
        emphasis.fillOn = true;
        emphasis.cableLines = {3, 4, 5};
        TView3DFrame frame;
        const QImage image = Render(model, emphasis, camera, frame);
        image.save(QStringLiteral("/tmp/view3d-grid-%1.png").arg(int(mode)));
        // The top and isometric views must show all 8 x 8 = 64 nodes. In perspective some may fall
        // outside the picture, so more than 48 are enough there.
        if (mode != TProjectionMode::pmPerspective)
            QCOMPARE(int(frame.nodes.size()), 64);
        QVERIFY(frame.nodes.size() > 48);
        for (const TNodeMark &mark : frame.nodes)
            QCOMPARE(PixelAt(image, mark.pos), TView3DFrame::Lime);
        std::vector<int> red, white;
        for (int i = 0; i < int(model.FLines.size()); ++i) {
            if (i >= 3 && i <= 5)
                continue;
            (model.FLines[size_t(i)].MaxFillPct > 80 ? red : white).push_back(i);
        }
        for (const auto &[lines, rgb] : {std::pair{red, TView3DFrame::Red}, std::pair{white, TView3DFrame::White},
                                         std::pair{emphasis.cableLines, TView3DFrame::Yellow}}) {
            const auto pixels = LinePixels(image, frame, lines, rgb);
            // The failing colour is printed in hexadecimal, since the three lists share this one
            // check.
            QVERIFY2(pixels.second > 0 && pixels.first == pixels.second,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(rgb, 0, 16).arg(pixels.first).arg(pixels.second)));
        }
    }

    void badCoordinatesDrawWithoutFault_data()
    {
        QTest::addColumn<int>("gridSize");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The grid runs from -1e9 over 0 to 1e9, so the extent itself is huge.
        QTest::newRow("one billion") << 3 << 1e9 << -1e9 << 800 << 600;
        // The nodes lie 1 apart at 1e9. A double keeps them distinct, but a float has steps of 64
        // there and would merge them.
        QTest::newRow("far from the origin") << 3 << 1.0 << 1e9 << 800 << 600;
        // A single node has no segments, and its bounds have no extent to scale the view by.
        QTest::newRow("one node") << 1 << 10.0 << 0.0 << 800 << 600;
        // Sixteen nodes share the point 5, 5, 0, and the 24 segments between them have no length.
        QTest::newRow("all at one point") << 4 << 0.0 << 5.0 << 800 << 600;
        QTest::newRow("zero-size box") << 3 << 10.0 << 0.0 << 0 << 0;
    }
    void badCoordinatesDrawWithoutFault()
    {
        QFETCH(int, gridSize);
        QFETCH(double, spacing);
        QFETCH(double, offset);
        QFETCH(int, width);
        QFETCH(int, height);
        const TView3DModel model = GeneratedGrid(gridSize, spacing, offset);
        for (TProjectionMode mode : {TProjectionMode::pmPerspective, TProjectionMode::pmTop}) {
            TView3DCamera camera = CameraFor(model, mode, width, height);
            TView3DFrame frame;
            const QImage image = Render(model, {}, camera, frame);
            // A box without size must give an empty frame. The image is then only the one-pixel
            // substitute from Render, so there is nothing to compare.
            if (width == 0) {
                QVERIFY(frame.nodes.empty() && frame.networkLines.empty());
                continue;
            }
            // The row name becomes part of the file name, with its spaces replaced: "one node"
            // turns into "one-node".
            image.save(QStringLiteral("/tmp/view3d-bad-%1-%2.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))).arg(int(mode)));
            // The model centre is straight ahead: a node or line crosses the middle of the picture.
            QVERIFY(!frame.nodes.empty() || !frame.networkLines.empty());
            for (const TNodeMark &mark : frame.nodes)
                QCOMPARE(PixelAt(image, mark.pos), TView3DFrame::Lime);
        }
    }

private:
    // The view on the demo project, shown at 1300 x 800 and reset.
    bool OpenDemoView(TView3D &aView)
    {
        // The session is set before the window is shown, and Init runs only once the window is
        // exposed and has its final size. Returns false if it is not exposed in time, and the
        // calling tests check that with QVERIFY.
        aView.SetSession({m_demo.get(), true, false, {}, QStringLiteral("Database : demo User id : T")});
        aView.resize(1300, 800);
        aView.show();
        if (!QTest::qWaitForWindowExposed(&aView))
            return false;
        aView.Init();
        return true;
    }

    // Members are destroyed in reverse order, so m_demo goes first and the directory with its
    // database file last. Keep this order, or the file could be removed while the project still
    // has it open.
    QTemporaryDir m_dir;
    TEngineFixture m_fixture;
    std::unique_ptr<TDbObj> m_demo;
};

static TTestRegistration<TestView3DWindow> registration;
#include "tst_view.moc"
