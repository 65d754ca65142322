#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/scene/GameObject.h"

namespace sl {
namespace {

// The tolerance is absolute and applies to each component. Angles passed through here are compared
// as plain numbers, so 350 and -10 count as different.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  HeadlessHost host{{.mainScene = ""}};
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
  Transform* parent = GameObject::Create("P")->transform();
  Transform* child = GameObject::Create("C")->transform();
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  child->SetParent(parent, false);
  child->SetLocalPosition({0, 0, 1});
  // The parent's scale turns (0, 0, 1) into (0, 0, 2), its yaw of 90 degrees swings that to (2, 0,
  // 0), and its position adds 10, which gives 12.
  ExpectNear(child->position(), {12, 0, 0});
  ExpectNear(child->forward(), {1, 0, 0});
  ExpectNear(child->lossyScale(), {2, 2, 2});
  // Takes a world position, so the parent's scale, rotation and offset must be undone to find the
  // local one.
  child->SetPosition({0, 5, 0});
  ExpectNear(child->position(), {0, 5, 0});
}

TEST_F(TransformTest, CachedWorldPosesMatchFreshOnesThroughAnyChanges) {
  // The world pose is cached and rebuilt in parts (a move alone, an identity
  // parent); after every change it must equal that of a chain built afresh
  // with the same local values.
  Transform* root = GameObject::Create("Root")->transform();
  Transform* mid = GameObject::Create("Mid")->transform();
  Transform* leaf = GameObject::Create("Leaf")->transform();
  mid->SetParent(root, false);
  leaf->SetParent(mid, false);
  Transform* chain[] = {root, mid, leaf};
  auto fresh = [&] {
    Matrix4x4 m = Matrix4x4::Identity();
    // Parents multiply from the left, root first, so that the leaf's own transform is applied
    // first to a point.
    for (Transform* t : chain) m = m * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    return m;
  };
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-5, 5);
  for (int step = 0; step < 400; ++step) {
    // A change to root or mid must reach the leaf's cached pose although the leaf itself was not
    // touched.
    Transform* t = chain[rng() % 3];
    switch (rng() % 5) {
      case 0: t->SetLocalRotation(Quaternion::Euler(u(rng) * 30, u(rng) * 30, u(rng) * 30)); break;
      // Gives factors from 0.5 to 1.5, so the scale never reaches zero or turns negative.
      case 1: t->SetLocalScale({1 + u(rng) / 10, 1, 1 + u(rng) / 10}); break;
      case 2:  // back to an identity frame, as the battlefield's roots are
        t->SetLocalPosition({});
        t->SetLocalRotation(Quaternion::Identity());
        t->SetLocalScale({1, 1, 1});
        break;
      // Takes two of the five draws, so a move alone is the most frequent change.
      default: t->SetLocalPosition({u(rng), u(rng), u(rng)}); break;
    }
    if (rng() % 3 == 0) continue;  // changes pile up unread, too
    Matrix4x4 want = fresh(), got = leaf->localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) ASSERT_NEAR(got.m[c][r], want.m[c][r], 1e-3f) << "step " << step;
    // Position is read separately from the matrix and must agree with it; the zero point picks out
    // the translation.
    ExpectNear(leaf->position(), want.MultiplyPoint3x4({}));
  }
}

TEST_F(TransformTest, CachedPosesAndStampsFollowMovesAndReparentingAnywhereInATree) {
  // Poses read part way down a tree, then an ancestor moves or a subtree
  // changes parent: every later read must match the pose built afresh from
  // the local values, and the stamp must change whenever that pose did.
  constexpr int kCount = 8;
  Transform* nodes[kCount];
  for (int i = 0; i < kCount; ++i) {
    nodes[i] = GameObject::Create("N" + std::to_string(i))->transform();
    if (i > 0) nodes[i]->SetParent(nodes[(i - 1) / 2], false);  // a binary tree, three levels deep
  }
  auto fresh = [](const Transform* t) {
    Matrix4x4 m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    for (const Transform* p = t->parent(); p; p = p->parent())
      m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
  };
  auto freshRotation = [](const Transform* t) {
    Quaternion q = t->localRotation();
    for (const Transform* p = t->parent(); p; p = p->parent()) q = p->localRotation() * q;
    return q;
  };
  auto freshScale = [](const Transform* t) {
    Vector3 s = t->localScale();
    for (const Transform* p = t->parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale());
    return s;
  };
  struct Seen {
    Matrix4x4 pose;
    std::uint64_t stamp = 0;
  } seen[kCount];
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-5, 5);
  int reparented = 0;
  for (int step = 0; step < 600; ++step) {
    Transform* t = nodes[rng() % kCount];
    switch (rng() % 6) {
      case 0: t->SetLocalRotation(Quaternion::Euler(u(rng) * 30, u(rng) * 30, u(rng) * 30)); break;
      case 1: t->SetLocalScale({1 + u(rng) / 10, 1, 1 + u(rng) / 10}); break;
      case 2: {  // a subtree changes parent (refused when that would make a cycle), or goes to the top
        Transform* to = rng() % 4 == 0 ? nullptr : nodes[rng() % kCount];
        bool stays = rng() % 2 == 0;
        Transform* was = t->parent();
        t->SetParent(to, stays);
        reparented += t->parent() != was;
        break;
      }
      case 3: t->SetLocalPosition({}); break;  // back to the origin, as the battlefield's roots are
      default: t->SetPosition({u(rng), u(rng), u(rng)}); break;
    }
    // Read a few nodes, leaves and inner ones alike, so caches are partly clean.
    for (int r = rng() % 4; r > 0; --r) {
      int i = static_cast<int>(rng() % kCount);
      Matrix4x4 want = fresh(nodes[i]);
      float tolerance = 0;
      for (const auto& column : want.m)
        for (float v : column) tolerance = std::max(tolerance, std::fabs(v));
      tolerance = 1e-4f * (1 + tolerance);
      Vector3 position = nodes[i]->position();
      Matrix4x4 got = nodes[i]->localToWorldMatrix();
      for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k) ASSERT_NEAR(got.m[c][k], want.m[c][k], tolerance) << "step " << step << " node " << i;
      for (int k = 0; k < 3; ++k) ASSERT_NEAR(position[k], want.m[3][k], tolerance) << "step " << step << " node " << i;
      ExpectNear(nodes[i]->forward(), freshRotation(nodes[i]) * Vector3::Forward());
      ExpectNear(nodes[i]->lossyScale(), freshScale(nodes[i]));
      std::uint64_t stamp = nodes[i]->worldStamp();
      if (seen[i].stamp != 0 && want.m != seen[i].pose.m) {
        ASSERT_NE(stamp, seen[i].stamp) << "step " << step << " node " << i;
      }
      seen[i] = {want, stamp};
    }
  }
  EXPECT_GT(reparented, 50);
}

TEST_F(TransformTest, ReparentKeepsWorldPoseWhenAsked) {
  Transform* a = GameObject::Create("A")->transform();
  Transform* b = GameObject::Create("B")->transform();
  a->SetLocalPosition({1, 2, 3});
  b->SetLocalPosition({-5, 0, 0});
  b->SetLocalEulerAngles({0, 30, 0});
  a->SetParent(b, true);
  // The local values were rewritten against the moved and turned parent so that the world position
  // stays put.
  ExpectNear(a->position(), {1, 2, 3});
  // With false the pose is not preserved, so only the missing parent is checked afterwards.
  a->SetParent(nullptr, false);
  EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndCycleRefusal) {
  Transform* p = GameObject::Create("P")->transform();
  std::vector<Transform*> kids;
  for (const char* n : {"a", "b", "c"}) {
    kids.push_back(GameObject::Create(n)->transform());
    kids.back()->SetParent(p);
  }
  kids[2]->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), kids[2]);
  // The order is now c, a, b, which puts a at index 1.
  EXPECT_EQ(kids[0]->GetSiblingIndex(), 1);
  // An index past the end is clamped, so the child lands in the last place, index 2.
  kids[2]->SetSiblingIndex(99);
  EXPECT_EQ(p->GetChild(2), kids[2]);
  p->SetParent(kids[0]);  // would make a cycle
  EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(TransformTest, EulerAnglesReadBackInDegrees) {
  Transform* t = GameObject::Create("T")->transform();
  t->SetEulerAngles({30, 45, 0});
  ExpectNear(t->eulerAngles(), {30, 45, 0});
  t->SetEulerAngles({-10, 0, 0});
  // Angles read back as positive degrees: -10 comes out as 360 - 10 = 350.
  ExpectNear(t->eulerAngles(), {350, 0, 0});
}

TEST_F(TransformTest, RectTransformLayoutFromAnchors) {
  GameObject* canvas = GameObject::Create("Canvas", true);
  canvas->rectTransform()->SetRootSize({720, 1560});
  GameObject* bar = GameObject::Create("Bar", true);
  bar->transform()->SetParent(canvas->transform(), false);
  RectTransform* rt = bar->rectTransform();
  // Stretched across the top with a 100-unit height.
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  // Across, the anchors span the full 720, so the width is 720 - 40 = 680. In height the two
  // anchors coincide, so sizeDelta alone gives 100.
  rt->sizeDelta = {-40, 100};
  rt->anchoredPosition = {0, -10};
  // Called after all the fields are set, so that the size and position read below reflect them
  // together.
  rt->ApplyLayout();
  Rect r = rt->rect();
  EXPECT_FLOAT_EQ(r.width, 680);
  EXPECT_FLOAT_EQ(r.height, 100);
  // The canvas origin lies at its centre, so the top edge is at 1560 / 2 = 780. The bar's pivot is
  // its own top edge, 10 units below that.
  EXPECT_FLOAT_EQ(rt->localPosition().y, 780 - 10);
  EXPECT_FLOAT_EQ(rt->localPosition().x, 0);
}

}  // namespace
}  // namespace sl
