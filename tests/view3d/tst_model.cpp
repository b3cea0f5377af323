// Guards the model and the frame: rows of one node connection make one line whose segments all
// map to it, a segment between two equal node numbers is left out, the fill is the highest of
// the segments, node search ignores case, and the frame puts over-filled lines on the red pen
// and the emphasised route and segment on the yellow one.
#include "TestClassRegistry.h"
#include "View3DCableListModel.h"
#include "View3DRaster.h"
#include "View3DScene.h"

namespace {
// The connection name is derived from its number, so rows with the same aNC also agree in the
// name: 10 gives NC10.
TDrawingSegmentRow Row(int aSegment, int aNC, const char *aFrom, const char *aTo, T3DPoint aFromPos, T3DPoint aToPos)
{
    return {aSegment, aNC, QStringLiteral("NC%1").arg(aNC), QString::fromLatin1(aFrom), QString::fromLatin1(aTo),
            aFromPos, aToPos};
}

// Three node connections: 10 with three segments, 20 with equal end numbers, 30 with one.
TView3DModel Fixture()
{
    TView3DModel model;
    model.Build({Row(101, 10, "A", "B", {0, 0, 0}, {10, 0, 0}), Row(102, 10, "A", "B", {0, 0, 0}, {10, 0, 0}),
                 Row(103, 10, "A", "B", {0, 0, 0}, {10, 0, 0}), Row(201, 20, "C", "C", {5, 5, 0}, {5, 5, 0}),
                 Row(301, 30, "B", "D", {10, 0, 0}, {10, 10, 0}), Row(302, 40, "", "D", {0, 10, 0}, {10, 10, 0})},
                {{QStringLiteral("A"), {0, 0, 0}},
                 {QStringLiteral("b-1"), {10, 0, 0}},
                 {QStringLiteral("D"), {10, 10, 0}}});
    return model;
}
} // namespace

class TestView3DModel : public QObject
{
    Q_OBJECT
private slots:
    void rowsOfOneConnectionMakeOneLine()
    {
        const TView3DModel model = Fixture();
        QCOMPARE(int(model.FLines.size()), 2);
        QCOMPARE(model.FLines[0].SegmentSeqNos, (std::vector<int>{101, 102, 103}));
        QCOMPARE(model.FLines[0].NCName, QStringLiteral("NC10"));
        QCOMPARE(model.FLines[1].NCSeqNo, 30);
        for (int segment : {101, 102, 103})
            QCOMPARE(model.FSegmentSeqNos.value(segment), 0);
        QCOMPARE(model.FSegmentSeqNos.value(301), 1);
        // Asked with contains() because value() returns 0 for an unknown segment, and 0 is also
        // the index of the first line.
        QVERIFY(!model.FSegmentSeqNos.contains(201));
        QVERIFY(!model.FSegmentSeqNos.contains(302));
        // The answer keeps the order of the question and has one entry for each segment, with -1
        // where the segment belongs to no line.
        QCOMPARE(model.LineIndexesOfSegments({301, 201, 102}), (QList<int>{1, -1, 0}));
    }

    void fillIsTheHighestOfTheSegments()
    {
        TView3DModel model = Fixture();
        const QHash<int, float> fill{{101, 20}, {102, 95}, {103, 40}};
        model.ApplyFill([&](int aSegment) { return fill.value(aSegment, 0); });
        // The highest value sits on the middle segment, so taking the first or the last one would
        // give 20 or 40.
        QCOMPARE(model.FLines[0].MaxFillPct, 95.0f);
        // Segment 301 is not in the table, so the function answers 0 for the only segment of this
        // line.
        QCOMPARE(model.FLines[1].MaxFillPct, 0.0f);
        QCOMPARE(SegmentFillPct(50, 200), 25.0f);
        // A capacity this small counts as none. Dividing by it would report 500000 percent.
        QCOMPARE(SegmentFillPct(50, 0.01f), 0.0f);
        QCOMPARE(SegmentFillPct(50, 0), 0.0f);
    }

    void nodeSearchIgnoresCase()
    {
        const TView3DModel model = Fixture();
        QCOMPARE(model.FindNode(QStringLiteral("B-1")), 1);
        QCOMPARE(model.FindNode(QStringLiteral("a")), 0);
        QCOMPARE(model.FindNode(QStringLiteral("X")), -1);
    }

    void cableListSortsNaturallyAndByLength()
    {
        TObjList<TDbCableTag> cables;
        // The lengths are chosen so that the order by length differs from the order by name, and
        // the mixed case of the names tests that case is ignored.
        const std::tuple<const char *, double, double> rows[] = {{"W-10", 5, 1}, {"W-9", 7, -1}, {"w-100", 1, 0.5}};
        for (const auto &[name, routed, tara] : rows) {
            auto cable = std::make_unique<TDbCableTag>();
            cable->CABLE_NAME = QString::fromLatin1(name);
            cable->ROUTED_LEN = routed;
            cable->FROM_TARA_LEN = tara; // -1: not read, counted as 0
            cable->TO_TARA_LEN = 0;
            cables.push_back(std::move(cable));
        }
        TView3DCableListModel model;
        model.SetCables(std::move(cables));
        // Reads the first column through the model, so it returns the names in the current sort
        // order.
        auto names = [&] {
            QStringList list;
            for (int row = 0; row < model.rowCount(); ++row)
                list << model.data(model.index(row, 0)).toString();
            return list;
        };
        model.sort(0);
        // Digits compare as numbers: 9 before 10 before 100. Plain text order would put W-10
        // before W-9.
        QCOMPARE(names(), (QStringList{"W-9", "W-10", "w-100"}));
        // Column 4 is the total of routed and tara lengths: 7 for W-9, 5 + 1 = 6 for W-10 and 1.5
        // for w-100. If the -1 were added, W-9 would also come to 6 and tie with W-10.
        model.sort(4, Qt::DescendingOrder);
        QCOMPARE(names(), (QStringList{"W-9", "W-10", "w-100"}));
        model.sort(4);
        QCOMPARE(names(), (QStringList{"w-100", "W-10", "W-9"}));
        // Row 1 after the ascending sort is W-10, and its total is shown with two decimals.
        QCOMPARE(model.data(model.index(1, 4)).toString(), QStringLiteral("6.00"));
        QCOMPARE(model.data(model.index(0, 4), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }

    void rasterStaysInsideItsBuffer()
    {
        // A 10 x 10 picture in rows of 12 pixels: the two spare pixels of each row must stay 0.
        std::vector<std::uint32_t> pixels(12 * 10, 0);
        TView3DRaster raster(pixels.data(), 10, 10, 12);
        // The first line starts and ends outside the picture and has to be clipped; it crosses the
        // diagonal and so passes (4, 4). The second lies wholly inside.
        raster.Lines({{-20, -20, 30, 30}, {3, 5, 8, 5}}, 0x112233, 1);
        raster.Lines({{0, 8, 9, 8}}, 0x445566, 2);
        // The centre is at the right edge of the top row with half-size 3, so of columns 6 to 12
        // and rows -3 to 3 only columns 6 to 9 and rows 0 to 3 may be drawn.
        raster.Square({{9, 0}, 3}, 0x00FF00);
        // A row starts every 12 pixels, not every 10. The mask drops the top byte, so only the
        // colour is compared.
        auto at = [&](int x, int y) { return pixels[size_t(y * 12 + x)] & 0xFFFFFF; };
        for (int y = 0; y < 10; ++y) {
            QCOMPARE(pixels[size_t(y * 12 + 10)], 0u);
            QCOMPARE(pixels[size_t(y * 12 + 11)], 0u);
        }
        QCOMPARE(at(4, 4), 0x112233u);
        QCOMPARE(at(3, 5), 0x112233u); // both ends drawn
        QCOMPARE(at(8, 5), 0x112233u);
        // The pixel next to the end of the line, which must not run on past column 8.
        QCOMPARE(at(9, 5), 0u);
        QCOMPARE(at(5, 8), 0x445566u); // a wide pen is the line again one row lower
        QCOMPARE(at(5, 9), 0x445566u);
        QCOMPARE(at(6, 0), 0x00FF00u);
        QCOMPARE(at(9, 3), 0x00FF00u);
        // One column left of the square, where nothing has been drawn.
        QCOMPARE(at(5, 0), 0u);
    }

    // Network lines are drawn in model order whatever their pen: a white line drawn after a red
    // one covers it where they meet.
    void laterLineCoversEarlierWhateverItsPen()
    {
        TView3DModel model;
        // Both connections run between the same two points, so their lines fall on the same pixels
        // and only the drawing order decides which colour shows.
        model.Build({Row(101, 10, "A", "B", {0, 0, 0}, {10, 0, 0}), Row(201, 20, "A", "B", {0, 0, 0}, {10, 0, 0})},
                    {{QStringLiteral("A"), {0, 0, 0}}, {QStringLiteral("B"), {10, 0, 0}}});
        model.ApplyFill([](int aSegment) { return aSegment == 101 ? 90.0f : 10.0f; });
        TView3DCamera camera;
        camera.SetPaintBoxSize(400, 300);
        camera.FProjectionMode = TProjectionMode::pmTop;
        camera.SetModelBounds(model.NodePositions());
        camera.ResetView();
        camera.StepAnimation();
        TView3DEmphasis emphasis;
        emphasis.fillOn = true;
        TView3DFrame frame;
        TView3DScene::BuildFrame(model, emphasis, camera, frame);
        QCOMPARE(int(frame.networkLines.size()), 2);
        const TScreenLine red = frame.networkLines.front();
        // The first entry is the red line of connection 10: the list keeps the order of the model
        // and does not group by pen.
        QVERIFY(red.red && !frame.networkLines.back().red);
        QCOMPARE(red.y1, red.y2);
        std::vector<std::uint32_t> pixels(400 * 300, 0);
        TView3DRaster(pixels.data(), 400, 300, 400).DrawFrame(frame);
        // Halfway between the ends, away from the two nodes, so that only the lines decide the
        // colour of the pixel.
        const int middle = (red.x1 + red.x2) / 2;
        auto at = [&](int x, int y) { return pixels[size_t(y * 400 + x)] & 0xFFFFFF; };
        QCOMPARE(at(middle, red.y1), TView3DFrame::White);
        // The white pen is one row high and covers only the upper row of the red line; the second
        // row stays visible.
        QCOMPARE(at(middle, red.y1 + 1), TView3DFrame::Red); // the red pen is two rows wide
    }

    void frameSortsLinesByPen()
    {
        TView3DModel model = Fixture();
        model.ApplyFill([](int aSegment) { return aSegment == 301 ? 90.0f : 10.0f; });
        TView3DCamera camera;
        camera.SetPaintBoxSize(400, 300);
        camera.FProjectionMode = TProjectionMode::pmTop;
        camera.SetModelBounds(model.NodePositions());
        camera.ResetView();
        camera.StepAnimation();
        TView3DEmphasis emphasis;
        TView3DFrame frame;
        TView3DScene::BuildFrame(model, emphasis, camera, frame);
        // With fillOn still off, both lines are white in spite of the 90 percent.
        QCOMPARE(frame.WhiteLineCount(), 2);
        emphasis.fillOn = true;
        // The same frame object is filled again. The counts of one white and one red show that the
        // lines of the previous call do not remain in it.
        TView3DScene::BuildFrame(model, emphasis, camera, frame);
        QCOMPARE(frame.WhiteLineCount(), 1);
        QCOMPARE(frame.RedLineCount(), 1);
        emphasis.cableLines = {1, 7}; // 7 lies outside the model
        emphasis.segmentLine = 0;
        emphasis.node = 2;
        emphasis.selectedName = QStringLiteral("D");
        TView3DScene::BuildFrame(model, emphasis, camera, frame);
        QCOMPARE(int(frame.yellowLines.size()), 2);
        // An emphasised line moves to the yellow list instead of being drawn twice, yet it stays
        // among the visible lines checked next.
        QVERIFY(frame.networkLines.empty());
        QCOMPARE(int(frame.visibleLines.size()), 2);
        // Three nodes are in the model; the emphasised one is kept apart from the other two.
        QCOMPARE(int(frame.nodes.size()), 2);
        QVERIFY(frame.hasEmphasizedNode);
        QCOMPARE(frame.label, QStringLiteral(" D "));
        QCOMPARE(int(frame.visibleNodes.size()), 3); // zoom 100: half-size 2, pickable
        // Which axes lie behind and which in front depends on the view, so only their sum is
        // checked.
        QCOMPARE(int(frame.axesBehind.size() + frame.axesInFront.size()), 3);
    }
};

static TTestRegistration<TestView3DModel> registration;
#include "tst_model.moc"
