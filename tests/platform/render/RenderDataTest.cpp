// Rendering data used headless: procedural meshes, the road's strip, trails,
// particles and the animator.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/StripRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sl {
namespace {

TEST(ProceduralMesh, EveryShapeIsClosedAndWoundOutward) {
  // Each triangle's winding agrees with its normal, and the normal leaves the
  // solid: from the solid's middle, the face's centre lies on its outer side.
  struct Case {
    const char* name;
    Mesh mesh;
    Vector3 middle;
  } cases[] = {{"box", mesh::Box({2, 1, 3}), {}},
               {"cylinder", mesh::Cylinder(1, 2, 8), {}},
               {"cone", mesh::Cone(1, 2, 6), {}},
               {"frustum", mesh::Cone(1, 2, 6, 0.4f), {}},
               {"sphere", mesh::Sphere(1, 10, 6), {}},
               {"capsule", mesh::Capsule(0.5f, 2, 8), {}},
               {"rock", mesh::Rock(1, 7, 0.2f, 3), {}}};
  for (const Case& c : cases) {
    ASSERT_FALSE(c.mesh.empty()) << c.name;
    float area = 0;
    Vector3 sum;
    for (std::size_t i = 0; i < c.mesh.indices.size(); i += 3) {
      Vector3 a = c.mesh.positions[c.mesh.indices[i]], b = c.mesh.positions[c.mesh.indices[i + 1]],
              d = c.mesh.positions[c.mesh.indices[i + 2]];
      Vector3 n = Vector3::Cross(b - a, d - a);
      EXPECT_GT(Vector3::Dot(n, c.mesh.normals[c.mesh.indices[i]]), 0) << c.name << " triangle " << i / 3;
      EXPECT_GT(Vector3::Dot(n, (a + b + d) * (1.0f / 3) - c.middle), 0) << c.name << " triangle " << i / 3;
      sum += n * 0.5f;
      area += n.Length() * 0.5f;
    }
    // A closed surface: the area vectors cancel out.
    EXPECT_LT(sum.Length(), 1e-3f * area) << c.name;
  }
  for (const Mesh& flat : {mesh::Plane(4, 6, 3), mesh::Strip(1.5f, 12), mesh::Ring(9.5f, 10, 48)}) {
    for (std::size_t i = 0; i < flat.indices.size(); i += 3) {
      Vector3 a = flat.positions[flat.indices[i]], b = flat.positions[flat.indices[i + 1]],
              d = flat.positions[flat.indices[i + 2]];
      EXPECT_GT(Vector3::Cross(b - a, d - a).y, 0);
    }
  }
}

TEST(ProceduralMesh, CompositesPlaceAndTintTheirParts) {
  Json desc = Json::parse(R"({"shape": "Composite", "parts": [
      {"shape": "Box", "size": [1, 1, 1], "position": [0, 0.5, 0], "color": [1, 0, 0], "team": true},
      {"shape": "Cone", "radius": 1, "height": 2, "position": [0, 2, 0], "scale": [1, -1, 1]}]})");
  std::string error;
  auto m = mesh::FromJson(desc, error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(mesh::FromJson(desc, error), m);  // one mesh per description
  EXPECT_NEAR(m->boundsMin().y, 0, 1e-5f);
  EXPECT_NEAR(m->boundsMax().y, 3, 1e-5f);
  EXPECT_EQ(m->colors.front(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(m->teamWeights.front(), 1);
  EXPECT_EQ(m->teamWeights.back(), 0);
  // The mirrored cone keeps its faces pointing out.
  for (std::size_t i = 0; i < m->indices.size(); i += 3) {
    Vector3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]], c = m->positions[m->indices[i + 2]];
    EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), m->normals[m->indices[i]]), 0);
  }
  for (const char* bad : {R"({"shape": "Teapot"})", R"({"shape": "Composite"})",
                          R"({"shape": "Composite", "parts": [{"shape": "Box", "size": [1, 2]}]})"}) {
    error.clear();
    EXPECT_FALSE(mesh::FromJson(Json::parse(bad), error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(StripRenderer, StretchingTheBoneStretchesTheStrip) {
  HeadlessHost host{{.mainScene = ""}};
  // The road's shape: the strip on the root, the bone a child along +z.
  Json road = Json::parse(R"({"name": "Road", "components": [{"type": "StripRenderer", "width": 1.5,
      "bone": {"ref": "Bone001"}, "material": {"shader": "Road"}}],
      "children": [{"name": "Bone001", "position": [0, 0, 1]}]})");
  GameObject* go = Resources::InstantiateJson(road, "road", nullptr, true);
  ASSERT_TRUE(go);
  auto* strip = go->GetComponent<StripRenderer>();
  ASSERT_TRUE(strip && strip->bone());
  Mesh m;
  for (float length : {1.0f, 12.0f, 6.0f}) {
    strip->bone()->SetLocalPosition({0, 0, length});
    strip->BuildMesh(m);
    EXPECT_FLOAT_EQ(strip->Length(), length);
    EXPECT_NEAR(m.boundsMax().z, length, 1e-4f);
    EXPECT_NEAR(m.boundsMin().z, 0, 1e-4f);
    EXPECT_NEAR(m.boundsMax().x - m.boundsMin().x, 1.5f, 1e-4f);
  }
  // Turned towards a bone off the axis, and its texture along it.
  strip->bone()->SetLocalPosition({3, 0, 4});
  strip->BuildMesh(m);
  EXPECT_FLOAT_EQ(strip->Length(), 5);
  EXPECT_NEAR(m.positions.back().x + m.positions[m.positions.size() - 2].x, 6, 1e-4f);
  EXPECT_EQ(m.uvs.back().y, 1);
  // The road's tiling rides on the property block, over the shared material.
  MaterialPropertyBlock block;
  block.SetInt("_Index", 3);
  block.SetVector("_MainTex_ST", {1, 3, 0, 0});
  strip->SetPropertyBlock(block);
  EXPECT_EQ(strip->GetInt("_Index"), 3);
  EXPECT_EQ(strip->GetVector("_MainTex_ST"), (Vector4{1, 3, 0, 0}));
}

TEST(TrailRenderer, KeepsThePathOfTheLastSecondsOfGameTime) {
  HeadlessHost host{{.frameSeconds = 0.05f, .mainScene = ""}};
  GameObject* go = GameObject::Create("Arrow");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.22f;
  for (int i = 0; i < 10; ++i) {
    go->transform()->SetPosition({0, 0, static_cast<float>(i)});
    host.RunFrames(1);
  }
  // Frames 0.05 s apart: the last 0.22 s hold five points, the newest last.
  ASSERT_EQ(trail->positionCount(), 5);
  EXPECT_EQ(trail->points().back().position.z, 9);
  EXPECT_EQ(trail->points().front().position.z, 5);
  // Parked and taken again: no streak from the parking place.
  go->SetActive(false);
  go->transform()->SetPosition({5000, 5000, 5000});
  go->SetActive(true);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST(ParticleSystem, SameSeedSameParticles) {
  auto run = [](std::uint64_t seed) {
    HeadlessHost host{{.frameSeconds = 1.0f / 60, .seed = seed, .mainScene = ""}};
    GameObject* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->bursts = {{0, 12}};
    ps->rateOverTime = 30;
    ps->duration = 0.5f;
    ps->startSpeed = {2, 6};
    ps->startLifetime = {0.3f, 0.6f};
    ps->gravity = 1;
    ps->Play();
    host.RunFrames(20);
    std::vector<float> out;
    for (const auto& p : ps->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.size});
    return out;
  };
  auto a = run(7), b = run(7), c = run(8);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ParticleSystem, PlayStopClearAndTheEndOfAOneShot) {
  HeadlessHost host{{.mainScene = ""}};
  GameObject* go = GameObject::Create("Fx");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->duration = 0.5f;
  ps->bursts = {{0, 10}, {0.25f, 5}};
  ps->startLifetime = 0.2f;
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Simulate(0.2f);  // the first burst has died, the second is out
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_TRUE(ps->isPlaying());
  ps->Simulate(0.3f);  // past the duration and every lifetime
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());

  // Looping with a rate: a long step crosses cycles without losing bursts.
  ps->looping = true;
  ps->bursts = {{0, 1}};
  ps->rateOverTime = 10;
  ps->startLifetime = 100;
  ps->Play();
  ps->Simulate(1.25f);  // bursts at 0, 0.5, 1.0 and 12 emitted by rate
  EXPECT_EQ(ps->particleCount(), 3 + 12);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 15);  // stopping stops emission only
  ps->Clear();
  EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, AFinishedEffectPlaysAgainFromTheFrameLoop) {
  // A finished one-shot is passed over by the frame loop while it waits in
  // its pool; a new play brings it back at once.
  HeadlessHost host{{.frameSeconds = 0.1f, .mainScene = ""}};
  GameObject* go = GameObject::Create("Fx");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->duration = 0.2f;
  ps->bursts = {{0, 4}};
  ps->startLifetime = 0.15f;
  for (int play = 0; play < 2; ++play) {
    ps->Play();
    host.RunFrames(1);
    EXPECT_EQ(ps->particleCount(), 4) << "play " << play;
    host.RunFrames(10);
    EXPECT_TRUE(ps->isStopped()) << "play " << play;
  }
  // Stopped while emitting, then played: the same.
  ps->Play();
  ps->Stop();
  host.RunFrames(5);
  ps->Play();
  host.RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 4);
}

TEST(Animator, PlaysNamedStatesInGameTime) {
  HeadlessHost host{{.frameSeconds = 0.1f, .mainScene = ""}};
  Json unit = Json::parse(R"({"name": "Unit", "components": [{"type": "Animator", "defaultState": "Run",
      "body": {"ref": "Model"}, "limbs": [{"ref": "Model/LegL"}, {"ref": "Model/LegR"}],
      "states": [{"name": "Run", "length": 0.5, "motion": "Walk"},
                 {"name": "Die", "length": 1.0, "loop": false, "motion": "Fall"}]}],
      "children": [{"name": "Model", "children": [{"name": "LegL"}, {"name": "LegR"}]}]})");
  GameObject* go = Resources::InstantiateJson(unit, "unit", nullptr, true);
  auto* anim = go->GetComponent<Animator>();
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->GetCurrentState(), "Run");
  anim->speed = 1.2f;
  host.RunFrames(1);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f * 1.2f / 0.5f, 1e-4f);
  Transform* legL = go->transform()->Find("Model/LegL");
  Transform* legR = go->transform()->Find("Model/LegR");
  EXPECT_GT(Quaternion::Angle(legL->localRotation(), legR->localRotation()), 10);  // legs swing in turn

  anim->speed = 1;
  anim->Play("Die");
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Die"));
  host.RunFrames(15);
  AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo();
  EXPECT_GT(info.normalizedTime, 1);
  EXPECT_FALSE(info.loop);
  // Lying down, and the legs at rest.
  Vector3 up = go->transform()->Find("Model")->up();
  EXPECT_LT(up.y, 0.2f);
  EXPECT_NEAR(Quaternion::Angle(legL->localRotation(), Quaternion::Identity()), 0, 1e-3f);

  anim->Play("Fly");  // unknown: nothing changes
  EXPECT_EQ(anim->GetCurrentState(), "Die");
}

TEST(Animator, CulledRigsPoseOnlyWhileTheirRendererIsDrawn) {
  // The headless host draws nothing; the test marks the leg's renderer the
  // way the window host marks what it draws.
  struct Case {
    const char* mode;
    bool timeRunsUnseen;
    bool posesUnseen;
  } cases[] = {{"AlwaysAnimate", true, true}, {"CullUpdateTransforms", true, false}, {"CullCompletely", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    HeadlessHost host{{.frameSeconds = 0.1f, .mainScene = ""}};
    Json unit = Json::parse(R"({"name": "Unit", "components": [{"type": "Animator", "defaultState": "Run",
        "body": {"ref": "Model"}, "limbs": [{"ref": "Model/LegL"}, {"ref": "Model/LegR"}],
        "states": [{"name": "Run", "length": 0.5, "motion": "Walk"}]}],
        "children": [{"name": "Model", "children": [{"name": "LegL"},
                     {"name": "LegR", "components": [{"type": "MeshRenderer"}]}]}]})");
    unit["components"][0]["cullingMode"] = c.mode;
    GameObject* go = Resources::InstantiateJson(unit, "unit", nullptr, true);
    auto* anim = go->GetComponent<Animator>();
    ASSERT_TRUE(anim);
    Transform* legL = go->transform()->Find("Model/LegL");
    Transform* legR = go->transform()->Find("Model/LegR");
    auto* leg = legR->gameObject()->GetComponent<MeshRenderer>();
    auto time = [&] { return anim->GetCurrentAnimatorStateInfo().normalizedTime; };
    auto swing = [&] { return Quaternion::Angle(legL->localRotation(), legR->localRotation()); };

    host.RunFrames(1);
    EXPECT_FALSE(leg->isVisible());
    EXPECT_FALSE(Renderer::AnyVisible());
    EXPECT_NEAR(time(), c.timeRunsUnseen ? 0.2f : 0.0f, 1e-4f);
    if (c.posesUnseen) {
      EXPECT_GT(swing(), 10);
    }
    else EXPECT_NEAR(swing(), 0, 1e-3f);  // still at rest

    // Drawn after this frame: the next frame poses (and runs the clock).
    leg->MarkDrawn();
    EXPECT_TRUE(leg->isVisible());
    EXPECT_TRUE(Renderer::AnyVisible());
    float before = time();
    host.RunFrames(1);
    EXPECT_NEAR(time(), before + 0.2f, 1e-4f);
    EXPECT_GT(swing(), 10);
    Quaternion seen = legL->localRotation();

    // Not drawn again: a culled rig keeps the pose it was last seen in.
    host.RunFrames(1);
    EXPECT_FALSE(leg->isVisible());
    EXPECT_FALSE(Renderer::AnyVisible());
    EXPECT_NEAR(time(), before + (c.timeRunsUnseen ? 0.4f : 0.2f), 1e-4f);
    if (c.posesUnseen) {
      EXPECT_GT(Quaternion::Angle(legL->localRotation(), seen), 10);
    }
    else EXPECT_NEAR(Quaternion::Angle(legL->localRotation(), seen), 0, 1e-3f);
  }

  HeadlessHost host{{.mainScene = ""}};
  LogCapture log;
  Json bad = Json::parse(R"({"name": "Unit", "components": [{"type": "Animator", "cullingMode": "WhenFar"}]})");
  GameObject* go = Resources::InstantiateJson(bad, "unit", nullptr, true);
  EXPECT_TRUE(log.Contains("cullingMode"));
  ASSERT_TRUE(go);
  EXPECT_EQ(go->GetComponent<Animator>()->cullingMode, AnimatorCullingMode::AlwaysAnimate);
}

TEST(Animator, NewStatesReplaceThePlayingOneByName) {
  HeadlessHost host{{.frameSeconds = 0.1f, .mainScene = ""}};
  GameObject* go = GameObject::Create("Unit");
  auto* anim = go->AddComponent<Animator>();
  anim->SetStates({{.name = "Run", .length = 0.5f}});
  anim->Play("Run");
  host.RunFrames(1);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-4f);

  // The playing state moves in the list and gets longer: its new length counts.
  anim->SetStates({{.name = "Idle"}, {.name = "Run", .length = 2.0f, .loop = false}});
  host.RunFrames(1);
  AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo();
  EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  EXPECT_FALSE(info.loop);

  // Gone from the list: the name stays, the clock stops until a known state plays.
  anim->SetStates({{.name = "Idle"}});
  host.RunFrames(1);
  EXPECT_EQ(anim->GetCurrentState(), "Run");
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().length, 0);
  anim->Play("Idle");
  host.RunFrames(1);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-4f);
}

TEST(RenderTexture, ReadBackClipsToTheTexture) {
  auto rt = RenderTexture::Named("Paint", 4, 3);
  EXPECT_EQ(RenderTexture::Named("Paint", 99, 99), rt);
  rt->Fill({0, 0, 1, 1});
  rt->SetPixel(3, 2, Color32::From({1, 0, 0, 1}));
  rt->SetPixel(9, 9, Color32{});  // outside: ignored
  PixelReadback img = rt->ReadPixels(2, 1, 10, 10);
  ASSERT_EQ(img.width, 2);
  ASSERT_EQ(img.height, 2);
  EXPECT_EQ(img.GetPixel(1, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(img.GetPixel(0, 0), (Color32{0, 0, 255, 255}));
  RenderTexture::ReleaseAllNamed();
}

}  // namespace
}  // namespace sl
