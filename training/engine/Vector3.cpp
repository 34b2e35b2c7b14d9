/*
 * Implements the vector helpers that need a square root or the random generator, and builds the
 * identity and orthographic matrices.
 */
#include "training/engine/Vector3.h"

#include "shared/NumberUtil.h"

#include <cmath>

namespace qx {

float TVector3::Length() const { return std::sqrt(x * x + y * y + z * z); }

TVector3 TVector3::Unit() const {
    const float len = Length();
    return len == 0 ? TVector3{} : *this / len;
}

TVector3 TVector3::SetLength(float L, bool planar) const {
    if (L == 0) return {};
    const float len = Length();
    if (len == 0) return RandomDirection(L, planar);
    // Dividing by len / L means a negative L gives length |L| in the opposite direction.
    return *this / (len / L);
}

TVector3 TVector3::RandomDirection(float L, bool planar) {
    // Each draw of all zeros is about one in 32000^2; draw again rather than divide by 0.
    for (;;) {
        // Scaling a point of the cube does not spread directions evenly.
        TVector3 v{RandomFloatBetween(1, -1), RandomFloatBetween(1, -1), planar ? 0.0f : RandomFloatBetween(1, -1)};
        if (!v.IsZero()) return L == 0 ? TVector3{} : v / (v.Length() / L);
    }
}

TMatrix4 IdentityMatrix() {
    TMatrix4 m{};
    for (int i = 0; i < 4; ++i) m[i][i] = 1;
    return m;
}

TMatrix4 OrthoMatrixLH(float width, float height, float zNear, float zFar) {
    TMatrix4 m{};
    m[0][0] = 2 / width;
    m[1][1] = 2 / height;
    m[2][2] = 1 / (zFar - zNear);
    // Depth zNear maps to 0 and zFar to 1; x = width/2 maps to 1, centring the view on the origin.
    m[3][2] = -zNear / (zFar - zNear);
    m[3][3] = 1;
    return m;
}

} // namespace qx
