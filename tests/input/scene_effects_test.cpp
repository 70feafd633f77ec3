// Scrolling texture, look-at and the wind-driven spin.
#include <gtest/gtest.h>

#include "input/camerakontrol.h"
#include "input/kaydir.h"
#include "input/look_at.h"
#include "input/wind_rot.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

TEST(Kaydir, OffsetFollowsGameTime) {
  TestContext ctx;
  auto& obj = ctx.object("road");
  auto& renderer = obj.addComponent<MeshRenderer>();
  auto& other = ctx.object("twin").addComponent<MeshRenderer>();
  obj.addComponent<kaydir>();
  // The offset moves by -0.5 per second of game time, so 4 s of frames put x at -2.0.
  ctx.frames(240);  // 4 s of game time
  ASSERT_NEAR(ctx.engine().time().time, 4.0, 1e-9);
  EXPECT_NEAR(renderer.material.textureOffset.x, -2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(renderer.material.textureOffset.y, 0.0f);
  // The twin has no kaydir, so its offset must stay zero; a write to a material shared by both
  // renderers would fail here.
  EXPECT_EQ(other.material.textureOffset, Vec2(0.0f));

  ctx.engine().setTimeScale(0.0f);  // paused: game time and the texture stand still
  ctx.frames(60);
  EXPECT_NEAR(renderer.material.textureOffset.x, -2.0f, 1e-4f);
}

TEST(LookAt, FacesTheTargetEveryFrame) {
  TestContext ctx;
  auto& target = ctx.object("player");
  auto& looker = ctx.object("sign");
  looker.addComponent<lookAt>().player = refOf(target.transform());
  target.transform().setPosition({10, 0, 0});
  ctx.frames(1);
  EXPECT_NEAR(looker.transform().forward().x, 1.0f, 1e-5f);
  target.transform().setPosition({0, 0, -5});
  // The turn happens in the frame update, so a moved target shows in the rotation only after
  // another frame.
  ctx.frames(1);
  EXPECT_NEAR(looker.transform().forward().z, -1.0f, 1e-5f);
  EXPECT_NEAR(looker.transform().up().y, 1.0f, 1e-5f);
}

TEST(WindRot, OneTurnIn7200FramesEvenWhilePaused) {
  TestContext ctx;
  auto& prop = ctx.object("mill");
  prop.addComponent<wind_rot>();
  ctx.engine().setTimeScale(0.0f);
  // The spin is a fixed angle per frame: 360 / 7200 = 0.05 degrees, so 1800 frames give 90 degrees
  // even at time scale 0.
  ctx.frames(1800);  // a quarter turn
  // After a quarter turn forward lies along the x axis; abs accepts either direction of spin.
  EXPECT_NEAR(std::abs(prop.transform().forward().x), 1.0f, 1e-3f);
  ctx.engine().setTimeScale(1.0f);
  ctx.frames(7200 - 1800);
  const Vec3 fwd = prop.transform().forward();
  EXPECT_NEAR(fwd.z, 1.0f, 1e-3f);
  // Near a full turn a small angle error shows in x long before z, hence the wider tolerance.
  EXPECT_NEAR(fwd.x, 0.0f, 1e-2f);
}

TEST(Camerakontrol, DoesNothing) {
  TestContext ctx;
  auto& cam = ctx.object("cam");
  cam.transform().setPosition({1, 2, 3});
  cam.addComponent<camerakontrol>();
  ctx.frames(10);
  EXPECT_EQ(cam.transform().position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace fc::testing
