// The drawing of one frame (frame built and painted into an offscreen image) against the floor of
// projecting, cutting and clipping the same lines and nodes alone, in perspective and top view;
// and the DXF writer against dxflib writing the same entities without our file handling.
#include "DxfNetworkWriter.h"
#include "View3DPaintBox.h"
#include "View3DScene.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <random>

namespace {
constexpr int kGrid = 159;          // 2 * 159 * 158 = 50,244 segments, 25,281 nodes
constexpr int kCables = 10000;
constexpr int kRouteLength = 25;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

// The segments and nodes are the raw rows, which the DXF benchmarks read directly; the model and
// the emphasis are derived from them for the frame benchmarks.
struct TBenchNetwork
{
    std::vector<TDrawingSegmentRow> segments;
    std::vector<TDrawingNodeRow> nodes;
    TView3DModel model;
    TView3DEmphasis emphasis;
};

// A grid on three levels; 10,000 cables walk 25 segments each from random nodes, and each cable
// fills 12 % of every segment it passes.
const TBenchNetwork &Network()
{
    // Built on the first call and then kept for the whole process. The main function makes that
    // call before the benchmarks run, so the building falls into no timing.
    static const TBenchNetwork network = [] {
        TBenchNetwork n;
        // The level follows i alone, since j * 3 drops out modulo 3: i = 0, 1 and 2 give heights
        // 0, 1.5 and 3.
        auto pos = [](int i, int j) { return T3DPoint{i * 5.0, j * 5.0, (i * 7 + j * 3) % 3 * 1.5}; };
        auto name = [](int i, int j) { return QStringLiteral("N%1-%2").arg(i).arg(j); };
        // Keys of the segments leaving a node towards i + 1 (right) and j + 1 (up); -1 stays where
        // the grid ends.
        std::vector<std::vector<int>> right(kGrid, std::vector<int>(kGrid, -1)), up = right;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                n.nodes.push_back({name(i, j), pos(i, j)});
                for (int d = 0; d < 2; ++d) {
                    const int i2 = i + (d == 0), j2 = j + (d == 1);
                    if (i2 >= kGrid || j2 >= kGrid)
                        continue;
                    // Keys start at 1 and equal the segment's index plus 1: node (0, 0) gets key 1
                    // towards (1, 0) and key 2 towards (0, 1).
                    const int key = int(n.segments.size()) + 1;
                    (d == 0 ? right : up)[size_t(i)][size_t(j)] = key;
                    n.segments.push_back({key, key, name(i, j), name(i, j), name(i2, j2), pos(i, j), pos(i2, j2)});
                }
            }
        n.model.Build(n.segments, n.nodes);
        // One slot more than there are segments, because the routes index this vector by key and
        // keys start at 1.
        std::vector<float> fill(n.segments.size() + 1, 0);
        // The fixed seed gives the same routes in every run, so timings of different runs concern
        // the same network.
        std::mt19937 random(7);
        std::vector<int> route;
        for (int c = 0; c < kCables; ++c) {
            int i = int(random() % (kGrid - 1)), j = int(random() % (kGrid - 1));
            route.clear();
            // The walk ends at the last row or column, so a cable near the edge has fewer than 25
            // segments. The test also keeps the lookup below from returning -1, which as an index
            // into fill would lie far outside the vector.
            for (int s = 0; s < kRouteLength && i < kGrid - 1 && j < kGrid - 1; ++s) {
                const bool east = random() % 2;
                route.push_back(east ? right[size_t(i)][size_t(j)] : up[size_t(i)][size_t(j)]);
                (east ? i : j) += 1;
            }
            // Steps go forward only, so a cable adds its 12 once per segment; six cables make 72
            // and seven make 84, past the fillLimit of 80.
            for (int key : route)
                fill[size_t(key)] += 12;
            if (c == 0)
                n.emphasis.cableLines = std::vector<int>(route.begin(), route.end());
        }
        // The route was stored as segment keys, while cableLines needs the model's sequence
        // numbers, which exist only after Build. A key the model does not know becomes -1.
        for (int &line : n.emphasis.cableLines)
            line = n.model.FSegmentSeqNos.value(line, -1);
        n.model.ApplyFill([&](int aSegment) { return fill[size_t(aSegment)]; });
        n.emphasis.fillOn = true;
        n.emphasis.fillLimit = 80;
        // Nodes are stored with j running fastest, so index 100 is i = 0, j = 100, named "N0-100".
        // The index and selectedName must point at the same node.
        n.emphasis.node = 100;
        n.emphasis.selectedName = n.nodes[100].NodeNo;
        return n;
    }();
    return network;
}

// The size set here has to agree with the clip box in BM_ProjectAndClipAlone and the image in
// BM_DrawFrame.
TView3DCamera Camera(TProjectionMode aMode)
{
    TView3DCamera camera;
    camera.SetPaintBoxSize(kWidth, kHeight);
    camera.FProjectionMode = aMode;
    camera.SetModelBounds(Network().model.NodePositions());
    camera.ResetView();
    camera.StepAnimation();
    return camera;
}

TProjectionMode ModeOf(const benchmark::State &aState)
{
    return aState.range(0) == 0 ? TProjectionMode::pmPerspective : TProjectionMode::pmTop;
}

void BM_ProjectAndClipAlone(benchmark::State &aState)
{
    const TView3DCamera camera = Camera(ModeOf(aState));
    const TView3DModel &model = Network().model;
    for (auto _ : aState) {
        // The sum takes in results of the projected lines and nodes and ends in DoNotOptimize, so
        // the compiler cannot drop the work being timed.
        long checksum = 0;
        for (const T3DLine &line : model.FLines) {
            T2DPoint from, to;
            if (!camera.ProjectLine(line.posFrom, line.posTo, from, to))
                continue;
            const TScreenPoint a = TView3DCamera::RoundScreen(from);
            checksum += a.x;
            if (TView3DScene::ClipToBox(from, to, kWidth, kHeight, 16))
                checksum += TView3DCamera::RoundScreen(to).y;
        }
        for (const T3DNode &node : model.FNodes) {
            TScreenPoint screen;
            int size = 0;
            if (camera.ProjectNode(node.pos, screen, size))
                checksum += screen.x + size;
        }
        benchmark::DoNotOptimize(checksum);
    }
}
BENCHMARK(BM_ProjectAndClipAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildFrame(benchmark::State &aState)
{
    const TView3DCamera camera = Camera(ModeOf(aState));
    TView3DFrame frame;
    for (auto _ : aState) {
        TView3DScene::BuildFrame(Network().model, Network().emphasis, camera, frame);
        benchmark::DoNotOptimize(frame.visibleLines.data());
    }
    aState.counters["lines"] = double(frame.networkLines.size() + frame.yellowLines.size());
    aState.counters["red"] = double(frame.RedLineCount());
}
BENCHMARK(BM_BuildFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DrawFrame(benchmark::State &aState)
{
    const TView3DCamera camera = Camera(ModeOf(aState));
    TView3DFrame frame;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : aState) {
        TView3DScene::BuildFrame(Network().model, Network().emphasis, camera, frame);
        // The painter is destroyed at the end of each iteration, which finishes the painting
        // before the image is painted again or saved.
        QPainter painter(&image);
        PaintView3DFrame(painter, frame);
    }
    if (aState.range(0) == 0)
        image.save(QStringLiteral("/tmp/view3d-bench-frame.png"));
}
BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DxfWriter(benchmark::State &aState)
{
    const QString file = QDir::temp().filePath(QStringLiteral("view3d-bench.dxf"));
    for (auto _ : aState) {
        QString error;
        if (!TDxfNetworkWriter::Write(file, Network().segments, Network().nodes, error))
            aState.SkipWithError(qPrintable(error));
    }
    QFile::remove(file);
}
BENCHMARK(BM_DxfWriter)->Unit(benchmark::kMillisecond);

// The same polylines, octagons and texts through dxflib's own entity writers, straight to the file.
void BM_DxflibAlone(benchmark::State &aState)
{
    const QByteArray file = QFile::encodeName(QDir::temp().filePath(QStringLiteral("view3d-bench-raw.dxf")));
    // The ninth offset repeats the first, bringing the octagon back to its start, and the nine
    // points match the count given to DL_PolylineData.
    const double offsets[9][2] = {{0.3, -0.15}, {0.3, 0.15}, {0.15, 0.3}, {-0.15, 0.3}, {-0.3, 0.15},
                                  {-0.3, -0.15}, {-0.15, -0.3}, {0.15, -0.3}, {0.3, -0.15}};
    for (auto _ : aState) {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> out(dxf.out(file.constData(), DL_Codes::AC1009));
        dxf.writeHeader(*out);
        // writeHeader leaves its section open, so it must be ended before the entities section
        // begins.
        out->sectionEnd();
        out->sectionEntities();
        for (const TDrawingSegmentRow &s : Network().segments) {
            dxf.writePolyline(*out, DL_PolylineData(2, 0, 0, 8), DL_Attributes("0", 7, -1, -1, "BYLAYER"));
            dxf.writeVertex(*out, DL_VertexData(s.From.x, s.From.y, s.From.z, 0));
            dxf.writeVertex(*out, DL_VertexData(s.To.x, s.To.y, s.To.z, 0));
            // In the AC1009 format a polyline is followed by separate vertex entities, and this
            // end mark tells a reader that the run is complete.
            dxf.writePolylineEnd(*out);
        }
        for (const TDrawingNodeRow &n : Network().nodes) {
            dxf.writePolyline(*out, DL_PolylineData(9, 0, 0, 9), DL_Attributes("0", 2, -1, -1, "BYLAYER"));
            for (const auto &o : offsets)
                dxf.writeVertex(*out, DL_VertexData(n.Pos.x + o[0], n.Pos.y + o[1], n.Pos.z, 0));
            dxf.writePolylineEnd(*out);
            dxf.writeText(*out, DL_TextData(n.Pos.x, n.Pos.y, n.Pos.z, n.Pos.x, n.Pos.y, n.Pos.z, 0.1, 1, 0, 4, 0,
                                            n.NodeNo.toStdString(), "Standard", 0),
                          DL_Attributes("0", 3, -1, -1, "BYLAYER"));
        }
        out->sectionEnd();
        out->dxfEOF();
        out->close();
    }
    QFile::remove(QFile::decodeName(file));
}
BENCHMARK(BM_DxflibAlone)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // Must come before QGuiApplication, which reads the variable when it picks its platform
    // plugin; with offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Network();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
