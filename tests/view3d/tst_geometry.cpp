// Guards the vector and matrix library: right-handed rotations, products in row-major order,
// component-wise bounds, and the distance to a segment that clamps to its ends.
#include "TestClassRegistry.h"
#include "View3DGeometry.h"

#include <numbers>

// Lets a T3DPoint travel in a QVariant, which the test table columns and QFETCH of this type need.
// The macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(T3DPoint)

namespace {
constexpr double kPi = std::numbers::pi;

// The tolerance is absolute and applies to each component, not to the distance. It is needed
// because cos(pi/2) comes out near 6e-17 instead of 0, which a relative comparison with 0 would
// reject. A NaN in either point gives false.
bool Near(const T3DPoint &a, const T3DPoint &b, double aTolerance = 1e-12)
{
    return std::abs(a.x - b.x) <= aTolerance && std::abs(a.y - b.y) <= aTolerance && std::abs(a.z - b.z) <= aTolerance;
}

// 17 significant digits, so that a difference just above the tolerance of 1e-12 can still be seen
// in the failure message.
QByteArray Text(const T3DPoint &p)
{
    return QByteArray::number(p.x, 'g', 17) + ", " + QByteArray::number(p.y, 'g', 17) + ", " +
           QByteArray::number(p.z, 'g', 17);
}
} // namespace

class TestView3DGeometry : public QObject
{
    Q_OBJECT
private slots:
    void rotation_data()
    {
        QTest::addColumn<char>("axis");
        QTest::addColumn<double>("angle");
        QTest::addColumn<T3DPoint>("point");
        QTest::addColumn<T3DPoint>("expected");
        // The quarter turns fix the direction: with the opposite sign x would turn into -y, and
        // this row would fail.
        QTest::newRow("Z +90 turns x into y") << 'z' << kPi / 2 << T3DPoint{1, 0, 0} << T3DPoint{0, 1, 0};
        QTest::newRow("Z +90 turns y into -x") << 'z' << kPi / 2 << T3DPoint{0, 1, 0} << T3DPoint{-1, 0, 0};
        QTest::newRow("Z keeps z") << 'z' << 1.234 << T3DPoint{0, 0, 7} << T3DPoint{0, 0, 7};
        QTest::newRow("X +90 turns y into z") << 'x' << kPi / 2 << T3DPoint{0, 1, 0} << T3DPoint{0, 0, 1};
        QTest::newRow("X -90 turns y into -z") << 'x' << -kPi / 2 << T3DPoint{0, 1, 0} << T3DPoint{0, 0, -1};
        QTest::newRow("X keeps x") << 'x' << 0.7 << T3DPoint{3, 0, 0} << T3DPoint{3, 0, 0};
        QTest::newRow("Z 180") << 'z' << kPi << T3DPoint{2, 3, 4} << T3DPoint{-2, -3, 4};
    }
    void rotation()
    {
        QFETCH(char, axis);
        QFETCH(double, angle);
        QFETCH(T3DPoint, point);
        QFETCH(T3DPoint, expected);
        // Every axis letter other than z selects the X rotation, so a row for a third axis needs a
        // change here too.
        const TMatrix3x3 m = axis == 'z' ? TMatrix3x3::CreateRotationZ(angle) : TMatrix3x3::CreateRotationX(angle);
        const T3DPoint turned = m * point;
        QVERIFY2(Near(turned, expected), Text(turned).constData());
    }

    void rotationTimesItsInverseIsIdentity_data()
    {
        QTest::addColumn<double>("angle");
        // The last two angles go beyond a full turn in each direction.
        for (double a : {0.0, 0.1, -0.5, kPi / 3, kPi, 2.5 * kPi, -7.0})
            QTest::newRow(QByteArray::number(a).constData()) << a;
    }
    void rotationTimesItsInverseIsIdentity()
    {
        QFETCH(double, angle);
        // Both functions have the same signature, which lets the braced list deduce a single
        // pointer type for make.
        for (auto make : {&TMatrix3x3::CreateRotationX, &TMatrix3x3::CreateRotationZ}) {
            const TMatrix3x3 m = make(angle) * make(-angle);
            // Listed row by row, so the index printed on failure leads to the element: 5 is Fm23.
            const double elements[9] = {m.Fm11, m.Fm12, m.Fm13, m.Fm21, m.Fm22, m.Fm23, m.Fm31, m.Fm32, m.Fm33};
            const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            for (int i = 0; i < 9; ++i)
                QVERIFY2(std::abs(elements[i] - identity[i]) < 1e-12, QByteArray::number(i).constData());
        }
    }

    void productIsRowByColumn()
    {
        const TMatrix3x3 a = TMatrix3x3::CreateFrom(1, 2, 3, 4, 5, 6, 7, 8, 9);
        // A permutation matrix, which makes the order of the factors visible. The first row of a *
        // b is (3, 1, 2), whereas b * a would begin with the second row of a, (4, 5, 6).
        const TMatrix3x3 b = TMatrix3x3::CreateFrom(0, 1, 0, 0, 0, 1, 1, 0, 0);
        const TMatrix3x3 c = a * b; // columns of a moved: (3, 1, 2) per row
        QCOMPARE(c.Fm11, 3.0);
        QCOMPARE(c.Fm12, 1.0);
        QCOMPARE(c.Fm13, 2.0);
        QCOMPARE(c.Fm31, 9.0);
        QCOMPARE(c.Fm33, 8.0);
        // Row times column: 1 - 3, 4 - 6 and 7 - 9 all give -2. With rows and columns exchanged
        // the first component would be 1 - 7 = -6.
        QVERIFY(Near(a * T3DPoint{1, 0, -1}, {-2, -2, -2}));
        QCOMPARE(a.Fm23, 6.0); // Fm23 is row 2, column 3
    }

    void pointOperations()
    {
        // The expected point equals neither input, so choosing one whole point instead of working
        // by component would fail.
        QVERIFY(Near(Point3DMin({1, 5, 2}, {3, 0, 2}), {1, 0, 2}));
        QVERIFY(Near(Point3DMax({1, 5, 2}, {3, 0, 2}), {3, 5, 2}));
        QVERIFY(Near(T3DPoint{1, 2, 3} + T3DPoint{1, 1, 1}, {2, 3, 4}));
        QVERIFY(Near(T3DPoint{1, 2, 3} - T3DPoint{1, 1, 1}, {0, 1, 2}));
        QVERIFY(Near(T3DPoint{1, 2, 3} * -2.0, {-2, -4, -6}));
        // The square root of 4 + 9 + 36 is 7.
        QCOMPARE(T3DPoint::CreateFrom(2, 3, 6).Length(), 7.0);
    }

    void distanceToSegment_data()
    {
        QTest::addColumn<double>("px");
        QTest::addColumn<double>("py");
        QTest::addColumn<double>("expected");
        // The segment (0, 0) - (10, 0).
        QTest::newRow("above the middle") << 5.0 << 3.0 << 3.0;
        QTest::newRow("on the segment") << 7.0 << 0.0 << 0.0;
        QTest::newRow("before A") << -3.0 << 4.0 << 5.0;
        // The nearest point is B, 3 across and 4 up, which gives 5; the endless line would give 4.
        QTest::newRow("beyond B, not the infinite line") << 13.0 << 4.0 << 5.0;
        // The endless line would give 0 here, the segment gives 20 - 10.
        QTest::newRow("on the line beyond B") << 20.0 << 0.0 << 10.0;
    }
    void distanceToSegment()
    {
        QFETCH(double, px);
        QFETCH(double, py);
        QFETCH(double, expected);
        // QCOMPARE on doubles is relative, so the row that expects 0 needs an exact 0.
        QCOMPARE(DistanceToSegment2D(Point2D(0, 0), Point2D(10, 0), Point2D(px, py)), expected);
    }

    void distanceToSegmentOfOnePoint()
    {
        // Both ends coincide, so the squared length is 0 and cannot be divided by. The result is
        // the distance to that one point: 3 across and 4 up give 5.
        QCOMPARE(DistanceToSegment2D(Point2D(1, 1), Point2D(1, 1), Point2D(4, 5)), 5.0);
        QCOMPARE(Dot2D(Point2D(1, 2), Point2D(3, 4)), 11.0);
        // 9 + 16, without taking the root.
        QCOMPARE(SqrLength2D(Point2D(3, 4) - Point2D(0, 0)), 25.0);
    }
};

static TTestRegistration<TestView3DGeometry> registration;
#include "tst_geometry.moc"
