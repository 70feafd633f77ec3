// What `expect` reads beyond behaviours: sounds, emitters, transforms,
// materials, widgets, switched components, the ads and consent screens, the
// driving controls and the logs; and how whole numbers compare.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "app/fake_ads_sdk.h"
#include "app/script_fixture.h"
#include "app/test_behaviours.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "sdk/ads/local_consent_sdk.h"

namespace fc::testing {
namespace {

// The line may hold several statements split by newlines, with setup such as `set` or `call` ahead
// of the `expect` under test.
struct Case {
  const char* line;
  bool passes;
};

// Runs each line on a fresh test scene and checks that it passes or fails
// (never that it cannot be run).
void expectEach(std::span<const Case> cases, const std::function<void(Engine&)>& prepare = {}) {
  // A new TestContext per case keeps a key set or a count raised by one case from reaching the
  // next. prepare runs before the script starts, so code in it that needs scene objects has to
  // wait for a scene-loaded hook.
  for (const Case& c : cases) {
    TestContext fresh;
    registerTestScenes(fresh.engine());
    if (prepare) prepare(fresh.engine());
    std::ostringstream out, err;
    const auto r = script::runScript(fresh.engine(), std::string(kStart) + c.line + "\n", "t.fcs", out, err);
    // Exit code 1 means an expectation failed and 2 that the script could not be run. Checking for
    // exactly 1 keeps a mistyped line from counting as the failure a case expects.
    EXPECT_EQ(r.exitCode(), c.passes ? 0 : 1) << c.line << "\n" << out.str() << err.str();
  }
}

using ScriptSubjectsTest = ScriptFixture;

// A float keeps 24 significant bits, so 16777217 would round to 16777216 and the last count case
// would wrongly pass. 2147483648 is one past the largest 32-bit int, so the comparison needs a
// wider type. With ~1, 2147483646 equals 2147483647 but not 2147483648, and 10 is not above 9
// because they lie within 1.
TEST_F(ScriptSubjectsTest, WholeNumbersCompareExactly) {
  // 2147483646 and 2147483647 are the same number as a float.
  const Case cases[] = {
      {"set Para 2147483646\nexpect key Para == 2147483646", true},
      {"set Para 2147483646\nexpect key Para == 2147483647", false},
      {"set Para 2147483646\nexpect key Para < 2147483647", true},
      {"set Para 2147483647\nexpect key Para > 2147483646", true},
      {"set Para -2147483648\nexpect key Para == -2147483648", true},
      {"set Para 2147483647\nexpect key Para < 2147483648", true},
      {"set Para 2147483646\nexpect key Para == 2147483647 ~1", true},
      {"set Para 2147483646\nexpect key Para == 2147483648 ~1", false},
      {"set Para 10\nexpect key Para > 9 ~1", false},
      {"call Counter.Add 16777217\nexpect field Counter.count == 16777217", true},
      {"call Counter.Add 16777217\nexpect field Counter.count == 16777216", false},
      {"expect field Counter.steps.length == 3", true},
      {"expect count Twin == 2 ~0", true},
  };
  expectEach(cases);
}

// The expected values come from buildScene0. Position is in world space: Beacon's local 0 1 2 is
// doubled by Truck's scale to 0 2 4, and Truck's place at 5 0 0 makes it 5 2 4. Scale is local, so
// Beacon reads 1 1 1 under a parent scaled by 2. A yaw off by 0.02 fails by default and passes
// with ~0.05.
TEST_F(ScriptSubjectsTest, ObjectStateBeyondBehaviours) {
  const Case cases[] = {
      {"expect playing \"Speaker\" == true", true},
      {"expect clip \"Speaker\" == \"siren\"", true},
      {"expect clip \"Speaker\" != \"horn\"", true},
      {"expect volume \"Speaker\" == 0.25", true},
      {"expect volume \"Speaker\" > 0.3", false},
      {"expect emitting \"Hose\" == false", true},
      // Yaw 200 reads back as -160: angles a whole turn apart are equal.
      {"expect rotation \"Beacon\" == 10 200 0", true},
      {"expect rotation \"Beacon\" == 10 -160 360", true},
      {"expect rotation \"Beacon\" == 10 200.02 0", false},
      {"expect rotation \"Beacon\" == 10 200.02 0 ~0.05", true},
      {"expect rotation \"Truck\" == 0 0 0", true},
      {"expect local-position \"Beacon\" == 0 1 2", true},
      {"expect position \"Beacon\" == 5 2 4", true},
      {"expect scale \"Truck\" == 2 2 2", true},
      {"expect scale \"Beacon\" == 1 1 1", true},
      {"expect offset \"Beacon\" == 0.25 0.5", true},
      {"expect offset \"Beacon\" == 0.5 0.25", false},
      {"expect anchored \"Slider\" == 300 200", true},
      {"expect size \"Slider\" == 200 20", true},
      {"expect size \"Pad\" == 100 50", true},
      {"expect value \"Slider\" == 0.25", true},
      {"expect on \"Toggle\" == false", true},
      {"toggle \"Toggle\" on\nexpect on \"Toggle\" == true", true},
      {"expect engine \"Truck\" == running", true},
      {"expect constraints \"Truck\" == all", true},
      {"expect constraints \"Truck\" == none", false},
  };
  expectEach(cases);
}

// An object can also be reached through a reference field: Counter.partner points to Panel, whose
// Image is filled to 0.5. A base kind works too, as Renderer finds the MeshRenderer on Beacon and
// the SpriteRenderer on Marking.
TEST_F(ScriptSubjectsTest, FieldsOfComponentsOnANamedObject) {
  const Case cases[] = {
      {"expect field \"Hose\" ParticleSystem.isEmitting == false", true},
      {"expect field \"Hose\" ParticleSystem.emissionRate == 30", true},
      {"expect field \"Speaker\" AudioSource.clip == \"siren\"", true},
      {"expect field \"Speaker\" AudioSource.playCount == 1", true},
      {"expect field \"Beacon\" Animator.enabled == false", true},
      {"expect field \"Beacon\" MeshRenderer.textureOffset[1] == 0.5", true},
      {"expect field \"Beacon\" Renderer.color.length == 4", true},
      {"expect field \"Marking\" Renderer.color[1] == 1", true},
      {"expect field \"Truck\" Rigidbody.velocity[1] == 0", true},
      {"expect field \"Bay\" BoxCollider.isTrigger == true", true},
      {"expect field \"Bay\" Sensor.enters == 0", true},
      {"expect field Counter.partner Image.fillAmount == 0.5", true},
      {"expect field Counter.partner Image.fillAmount > 0.5", false},
      {"expect field \"Hidden\" Text.text == \"secret\"", true},
      {"expect field \"Slider\" RectTransform.anchoredPosition[0] == 300", true},
      {"expect field \"Pad\" RectTransform.rectSize.length == 2", true},
  };
  expectEach(cases);
  // expectEach used engines of its own, so the fixture's engine still has to go through kStart
  // before the error cases below.
  run(kStart);
  EXPECT_EQ(run("expect field \"Truck\" Rigidbody.velocity == 0\n"), 2);
  EXPECT_NE(err().find("\"Truck\" Rigidbody.velocity is an array; compare"), std::string::npos) << err();
  EXPECT_EQ(run("expect field \"Hose\" ParticleSystem.speed == 1\n"), 2);
  EXPECT_NE(err().find("ParticleSystem has no field 'speed' (its fields: enabled, isEmitting, playOnAwake"),
            std::string::npos)
      << err();
  EXPECT_EQ(run("expect field \"Hose\" AudioSource.volume == 1\n"), 2);
  EXPECT_NE(err().find("(\"Hose\") has no AudioSource"), std::string::npos) << err();
}

// Marking carries both a green sprite and a Text, and the green must win. Label has only a Text,
// whose colour the scene leaves at its default, white.
TEST_F(ScriptSubjectsTest, ColourReadsImageThenSpriteThenMaterialThenText) {
  const Case cases[] = {
      {"expect colour \"Panel\" == 1 0 0 0.5", true},     // image
      {"expect colour \"Marking\" == 0 1 0 0.5", true},   // sprite, before its text
      {"expect colour \"Beacon\" == 0 0 1 1", true},      // material
      {"expect colour \"Label\" == 1 1 1 1", true},       // text
  };
  expectEach(cases);
  // An image wins over a sprite on the same object.
  expectEach(std::span<const Case>(cases, 1), [](Engine& e) {
    // Panel exists only once the scene is built, so the sprite is added from the hook. Panel must
    // still read the image's 1 0 0 0.5 and not the green added here.
    e.setSceneLoadedHook([](Engine& en, int) {
      en.findObject("Panel")->addComponent<SpriteRenderer>().color = colors::kGreen;
    });
  });
}

TEST_F(ScriptSubjectsTest, ExistsIsFalseForObjectsThatAreGone) {
  // Hidden exists although it is inactive. The index after # starts at 0, so Twin#1 is the second
  // of two Twins, and Twin#2 is past the end, which gives false and not an error.
  EXPECT_EQ(run(std::string(kStart) +
                "expect exists \"Hose\" == true\n"
                "expect exists \"Hidden\" == true\n"
                "expect exists \"Nowhere\" == false\n"
                "expect exists Counter.partner == true\n"
                "expect exists Twin#1 == true\n"
                "expect exists Twin#2 == false\n"),
            0)
      << err() << out();
  // The delay keeps Panel alive for half a second of engine time, so it is still there after one
  // frame and gone after 0.5 seconds more. Label goes with it as its child, and Counter.partner
  // reads as missing because it pointed to Panel.
  ctx.engine().destroy(*ctx.engine().findObject("Panel"), 0.5f);
  EXPECT_EQ(run("frames 1\nexpect exists \"Panel\" == true\nseconds 0.5\n"
                "expect exists \"Panel\" == false\n"
                "expect exists \"Label\" == false\n"
                "expect exists Counter.partner == false\n"),
            0)
      << err() << out();
  // Other subjects still need the object, and an unknown class stays an error.
  EXPECT_EQ(run("expect active \"Panel\" == false\n"), 2);
  EXPECT_EQ(run("expect exists Nobody == false\n"), 2);
  EXPECT_NE(err().find("unknown class 'Nobody'"), std::string::npos) << err();
}

TEST_F(ScriptSubjectsTest, EnabledNamesComponentKindsAndBehaviours) {
  run(kStart);
  // Asking for the base kind finds the BoxCollider, so both names must report the same switch,
  // while Sensor on the same object keeps its own.
  ctx.engine().findObject("Bay")->getComponent<Collider>()->setEnabled(false);
  EXPECT_EQ(run("expect enabled \"Bay\" Collider == false\n"
                "expect enabled \"Bay\" BoxCollider == false\n"
                "expect enabled \"Bay\" Sensor == true\n"
                "expect enabled \"Truck\" Collider == true\n"
                "expect enabled \"Beacon\" Animator == false\n"
                "expect enabled \"Beacon\" Renderer == true\n"
                "expect enabled \"Marking\" Renderer == true\n"
                "expect enabled \"Panel\" Image == true\n"),
            0)
      << err() << out();
  ctx.engine().findObject("Bay")->getComponent<Sensor>()->setEnabled(false);
  EXPECT_EQ(run("expect enabled \"Bay\" Sensor == false\n"), 0) << err() << out();
  // A component that is not there is an error, so false can only mean one that is present but
  // switched off.
  EXPECT_EQ(run("expect enabled \"Bay\" Animator == true\n"), 2);
  EXPECT_NE(err().find("(\"Bay\") has no Animator (a component kind: Animator, AudioSource, BayGuide"),
            std::string::npos)
      << err();
}

TEST_F(ScriptSubjectsTest, ScreensServicesAndLogs) {
  // The test keeps these pointers after handing them to the engine, so a later change such as
  // ads->showing is what the next script run reads.
  auto ads = std::make_shared<FakeAdsSdk>();
  auto consent = std::make_shared<sdk::LocalConsentSdk>();
  auto controls = std::make_shared<DrivingControls>();
  ctx.engine().setService<AdsSdk>(ads);
  ctx.engine().setService<ConsentSdk>(consent);
  ctx.engine().setService<DrivingControls>(controls);
  // Logged twice so that the exact count is 2. A `log` subject without a level reads debug lines,
  // where the same text counts 0.
  ctx.log().error("Banner failed: no fill");
  ctx.log().error("Banner failed: no fill");
  ctx.engine().quality().setLevel(2);
  EXPECT_EQ(run("expect ad == none\n"
                "expect banner == none\n"
                "expect consent == hidden\n"
                "expect consent-status == 0\n"
                "expect layout == 0\n"
                "expect quality == \"High\"\n"
                "expect quality == 2\n"
                "expect quality > 1\n"
                "expect log error contains \"no fill\"\n"
                "expect log error count \"Banner failed: no fill\" == 2\n"
                "expect log count \"Banner failed: no fill\" == 0\n"),
            0)
      << err() << out();
  ConsentRequestParameters elsewhere;
  elsewhere.debugSettings.geography = DebugGeography::NotEea;
  consent->update(elsewhere, {});
  EXPECT_EQ(run("expect consent-status == 1\n"), 0) << out();
  ads->showing = FullScreenKind::Rewarded;
  controls->setLayout(DrivingControlLayout::SteeringWheel);
  ctx.engine().quality().setLevel(0);
  EXPECT_EQ(run("expect ad == rewarded\n"
                "expect ad == \"rewarded\"\n"
                "expect layout == 2\n"
                "expect quality == \"Low\"\n"
                "expect log error contains \"all good\"\n"
                "expect log contains \"no fill\"\n"),
            1);
  EXPECT_EQ(out(),
            "t.fcs:5: expected log error contains \"all good\", got no such error line\n"
            "t.fcs:6: expected log contains \"no fill\", got no such debug line\n"
            "4 passed, 2 failed\n");
}

TEST_F(ScriptSubjectsTest, WordSubjectsTakeOnlyTheirWords) {
  struct Bad {
    const char* line;
    const char* message;
  };
  // kStart is not run here, and the messages concern the form of the comparison, not an object
  // that cannot be found. In the last case the kind is left out, so == is taken as the kind and
  // true stands where the comparison should be.
  const Bad cases[] = {
      {"expect banner == visible", "`banner` is one of shown, hidden, none, got visible"},
      {"expect engine \"Truck\" == on", "is one of running, stopped, got on"},
      {"expect banner < shown", "can only be compared with == or !="},
      {"expect banner == 1", "is compared with a word"},
      {"expect field Counter.label == idle", "expected a value"},
      {"expect rotation \"Beacon\" == 1 2", "expected 3 values"},
      {"expect quality == true", "a whole number or a text"},
      {"expect enabled \"Bay\" == true", "'true' is not a comparison"},
  };
  for (const Bad& c : cases) {
    EXPECT_EQ(run(c.line), 2) << c.line;
    EXPECT_NE(err().find(c.message), std::string::npos) << c.line << "\n" << err();
  }
}

}  // namespace
}  // namespace fc::testing
