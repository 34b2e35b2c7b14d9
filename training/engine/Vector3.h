#pragma once
// Scene vectors (pixels, single precision) and the two matrices the renderer needs.

#include <array>

namespace qx {

struct TVector3 {
    float x = 0, y = 0, z = 0;

    friend TVector3 operator+(TVector3 a, TVector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend TVector3 operator-(TVector3 a, TVector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend TVector3 operator*(TVector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend TVector3 operator/(TVector3 a, float k) { return {a.x / k, a.y / k, a.z / k}; }
    friend bool operator==(TVector3 a, TVector3 b) = default;

    float Length() const;
    float Dot(TVector3 b) const { return x * b.x + y * b.y + z * b.z; }
    bool IsZero() const { return x == 0 && y == 0 && z == 0; }
    // The zero vector has no direction; its unit vector is the zero vector.
    TVector3 Unit() const;
    // Same direction, length L. A zero vector has no direction to keep, so it gets a random
    // one (in the x-y plane when planar) instead of the NaNs a division by 0 would give.
    TVector3 SetLength(float L, bool planar = false) const;
    // Random direction (program-wide generator), length L.
    static TVector3 RandomDirection(float L, bool planar = false);
};

// Row-major 4x4, rows multiply from the left (row vector times matrix).
using TMatrix4 = std::array<std::array<float, 4>, 4>;

TMatrix4 IdentityMatrix();
// Left-handed orthographic projection of a width x height view between the near and far depths.
TMatrix4 OrthoMatrixLH(float width, float height, float zNear, float zFar);

} // namespace qx
