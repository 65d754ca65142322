/*
 * Checks quaternions and matrices by their effect, through round trips and turned axes, so no test
 * depends on how components are stored.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace sl {
namespace {

// The tolerance applies to each component separately, not to the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternion, EulerRoundTripsThroughEulerAngles) {
  const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 270, 5}};
  for (Vector3 e : cases) {
    // Compares rotations, not angles, because different triples can describe one rotation: 350
    // degrees may come back as -10.
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.EulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Quaternion, YawTurnsForwardTowardsRight) {
  // These two lines pin the signs: positive yaw turns right, positive pitch turns down.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
}

TEST(Quaternion, LookRotationFacesTheDirection) {
  // Normalised to (0.6, 0, -0.8), since a rotated unit vector keeps length 1.
  Vector3 dir = Vector3{3, 0, -4}.Normalized();
  ExpectNear(Quaternion::LookRotation(dir) * Vector3::Forward(), dir);
  // Straight down is parallel to the vertical axis, so a cross product of the two vanishes.
  ExpectNear(Quaternion::LookRotation(Vector3::Down()) * Vector3::Forward(), Vector3::Down());
}

TEST(Matrix4x4, InverseUndoesTrs) {
  // Unequal scales make the order of scaling and rotation matter to the inverse.
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint({5, -6, 7})), {5, -6, 7});
}

}  // namespace
}  // namespace sl
