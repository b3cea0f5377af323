/*
 * Supplies the arithmetic that the camera and screen picking build on: componentwise bounds,
 * rotation matrices with their product, and a point-to-segment distance.
 */
#include "View3DGeometry.h"

#include <algorithm>

T3DPoint Point3DMin(const T3DPoint &a, const T3DPoint &b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

T3DPoint Point3DMax(const T3DPoint &a, const T3DPoint &b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

TMatrix3x3 TMatrix3x3::CreateRotationX(double aAng)
{
    const double c = std::cos(aAng);
    const double s = std::sin(aAng);
    return CreateFrom(1, 0, 0, 0, c, -s, 0, s, c);
}

// A quarter turn takes +X to +Y; CreateRotationX likewise takes +Y to +Z.
TMatrix3x3 TMatrix3x3::CreateRotationZ(double aAng)
{
    const double c = std::cos(aAng);
    const double s = std::sin(aAng);
    return CreateFrom(c, -s, 0, s, c, 0, 0, 0, 1);
}

// Applied to a point, l * r turns by r first and then by l, so the order of factors matters.
TMatrix3x3 operator*(const TMatrix3x3 &l, const TMatrix3x3 &r)
{
    const double a[3][3] = {{l.Fm11, l.Fm12, l.Fm13}, {l.Fm21, l.Fm22, l.Fm23}, {l.Fm31, l.Fm32, l.Fm33}};
    const double b[3][3] = {{r.Fm11, r.Fm12, r.Fm13}, {r.Fm21, r.Fm22, r.Fm23}, {r.Fm31, r.Fm32, r.Fm33}};
    double c[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                c[i][j] += a[i][k] * b[k][j];
    return TMatrix3x3::CreateFrom(c[0][0], c[0][1], c[0][2], c[1][0], c[1][1], c[1][2], c[2][0], c[2][1], c[2][2]);
}

double DistanceToSegment2D(const T2DPoint &A, const T2DPoint &B, const T2DPoint &P)
{
    const T2DPoint d = B - A;
    const double lengthSquared = SqrLength2D(d);
    // A segment of no length would divide by zero below; the distance to A is the answer then.
    if (lengthSquared <= 0)
        return std::sqrt(SqrLength2D(P - A));
    // Clamping keeps the foot on the segment: A (0, 0), B (10, 0), P (13, 4) gives t = 1.3, cut to
    // 1, and distance 5.
    const double t = std::clamp(Dot2D(d, P - A) / lengthSquared, 0.0, 1.0);
    return std::sqrt(SqrLength2D(A + d * t - P));
}
