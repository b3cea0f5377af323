#pragma once
// The small double-precision vector and matrix library of the 3D network view: points, 3x3
// matrices stored row by row, right-handed rotations about X and Z, and the plane routines used
// for picking on screen.
#include <cmath>

struct T3DPoint
{
    double x = 0;
    double y = 0;
    double z = 0;

    static T3DPoint CreateFrom(double aX, double aY, double aZ) { return {aX, aY, aZ}; }
    double Length() const { return std::sqrt(x * x + y * y + z * z); }
};

T3DPoint Point3DMin(const T3DPoint &a, const T3DPoint &b);
T3DPoint Point3DMax(const T3DPoint &a, const T3DPoint &b);
inline T3DPoint operator+(const T3DPoint &l, const T3DPoint &r) { return {l.x + r.x, l.y + r.y, l.z + r.z}; }
inline T3DPoint operator-(const T3DPoint &l, const T3DPoint &r) { return {l.x - r.x, l.y - r.y, l.z - r.z}; }
inline T3DPoint operator*(const T3DPoint &l, double s) { return {l.x * s, l.y * s, l.z * s}; }

struct TMatrix3x3
{
    double Fm11 = 1, Fm12 = 0, Fm13 = 0;
    double Fm21 = 0, Fm22 = 1, Fm23 = 0;
    double Fm31 = 0, Fm32 = 0, Fm33 = 1;

    static TMatrix3x3 CreateIdentityMatrix() { return {}; }
    static TMatrix3x3 CreateFrom(double m11, double m12, double m13, double m21, double m22, double m23, double m31,
                                 double m32, double m33)
    {
        return {m11, m12, m13, m21, m22, m23, m31, m32, m33};
    }
    // Counter-clockwise for a positive angle seen from the positive end of the axis.
    static TMatrix3x3 CreateRotationX(double aAng);
    static TMatrix3x3 CreateRotationZ(double aAng);
};

TMatrix3x3 operator*(const TMatrix3x3 &l, const TMatrix3x3 &r);
// The matrix applied to the point as a column vector.
inline T3DPoint operator*(const TMatrix3x3 &m, const T3DPoint &p)
{
    return {m.Fm11 * p.x + m.Fm12 * p.y + m.Fm13 * p.z, m.Fm21 * p.x + m.Fm22 * p.y + m.Fm23 * p.z,
            m.Fm31 * p.x + m.Fm32 * p.y + m.Fm33 * p.z};
}

struct T2DPoint
{
    double x = 0;
    double y = 0;
};

inline T2DPoint Point2D(double aX, double aY) { return {aX, aY}; }
inline T2DPoint operator+(const T2DPoint &l, const T2DPoint &r) { return {l.x + r.x, l.y + r.y}; }
inline T2DPoint operator-(const T2DPoint &l, const T2DPoint &r) { return {l.x - r.x, l.y - r.y}; }
inline T2DPoint operator*(const T2DPoint &l, double s) { return {l.x * s, l.y * s}; }
inline double Dot2D(const T2DPoint &a, const T2DPoint &b) { return a.x * b.x + a.y * b.y; }
inline double SqrLength2D(const T2DPoint &a) { return a.x * a.x + a.y * a.y; }

// The distance from P to the segment A-B (never to the infinite line through them).
double DistanceToSegment2D(const T2DPoint &A, const T2DPoint &B, const T2DPoint &P);
