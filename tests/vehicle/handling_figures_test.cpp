// The handling figures of docs/driving.md, measured. Each row is the
// document's table for one fire engine; every figure is driven again on the
// fixed physics step and must come out within its tolerance, and within the
// bounds the game needs of it, so neither the tuning nor the document can
// drift unnoticed. (A change of tuning changes the document and this table
// together: the failure message gives the new figure.)
#include <gtest/gtest.h>

#include "handling_runs.h"
#include "platform/vehicle_spec.h"

namespace fc {
namespace {

struct DocumentedFigures {
  int vehicle;
  float zeroTo30Seconds;
  float brakingFrom50Metres;
  float radiusAt10Metres;
  float radiusAt25Metres;
  float radiusAt30Metres;
  float limiterKmh;
  float topKmh;
};

// docs/driving.md, "The figures".
constexpr DocumentedFigures kDocumented[] = {
    {0, 2.8f, 9.7f, 5.2f, 7.0f, 9.6f, 39.9f, 69.2f},
    {1, 2.9f, 9.8f, 5.9f, 7.1f, 9.7f, 39.9f, 78.9f},
    {2, 3.0f, 9.8f, 6.6f, 7.2f, 9.8f, 39.9f, 88.6f},
    {3, 3.0f, 9.8f, 7.4f, 8.0f, 9.9f, 39.9f, 98.2f},
};

constexpr float kSecondsTolerance = 0.1f;
constexpr float kMetresTolerance = 0.3f;
constexpr float kKmhTolerance = 0.6f;

// What the game needs, whatever the tuning: a fire engine that pulls away
// briskly but not like a sports car, stops hard, takes every junction of
// the city at 25 km/h in one go (a right turn from lane to lane passes the
// corner within about 8.5 m) and is held well below its top speed in town.
constexpr float kZeroTo30Fastest = 2.3f, kZeroTo30Slowest = 4.0f;
constexpr float kBrakingFrom50Longest = 11.0f;  // about 0.9 g
constexpr float kRadiusAt25Widest = 8.5f;
constexpr float kLimiterShareOfTop = 0.65f;

class HandlingFigures : public ::testing::TestWithParam<DocumentedFigures> {};

TEST_P(HandlingFigures, MatchTheDocumentAndWhatTheGameNeeds) {
  const DocumentedFigures& doc = GetParam();
  const int v = doc.vehicle;
  const VehicleSpec setup = vehicleSpec(v);

  const float zeroTo30 = testing::secondsToReach(v, 30.0f);
  EXPECT_NEAR(zeroTo30, doc.zeroTo30Seconds, kSecondsTolerance) << "0-30 km/h, s";
  EXPECT_GE(zeroTo30, kZeroTo30Fastest);
  EXPECT_LE(zeroTo30, kZeroTo30Slowest);

  const float braking = testing::brakingDistanceFrom(v, 50.0f);
  EXPECT_NEAR(braking, doc.brakingFrom50Metres, kMetresTolerance) << "braking from 50 km/h, m";
  EXPECT_GT(braking, 0.0f);
  EXPECT_LE(braking, kBrakingFrom50Longest);

  const float r10 = testing::turningRadiusAt(v, 10.0f);
  const float r25 = testing::turningRadiusAt(v, 25.0f);
  const float r30 = testing::turningRadiusAt(v, 30.0f);
  EXPECT_NEAR(r10, doc.radiusAt10Metres, kMetresTolerance) << "turning radius at 10 km/h, m";
  EXPECT_NEAR(r25, doc.radiusAt25Metres, kMetresTolerance) << "turning radius at 25 km/h, m";
  EXPECT_NEAR(r30, doc.radiusAt30Metres, kMetresTolerance) << "turning radius at 30 km/h, m";
  EXPECT_LE(r25, kRadiusAt25Widest);
  EXPECT_LT(r10, r25);
  EXPECT_LT(r25, r30) << "the lock narrows with speed";

  const float limiter = testing::settledSpeedKmh(v, true);
  const float top = testing::settledSpeedKmh(v, false);
  EXPECT_NEAR(limiter, doc.limiterKmh, kKmhTolerance) << "limiter, km/h";
  EXPECT_NEAR(top, doc.topKmh, kKmhTolerance) << "top speed, km/h";
  EXPECT_LE(limiter, kLimiterShareOfTop * setup.topSpeedKmh);

  for (const auto& [name, value] : {std::pair{"zeroTo30Seconds", zeroTo30}, {"brakingFrom50Metres", braking},
                                    {"radiusAt10Metres", r10}, {"radiusAt25Metres", r25}, {"radiusAt30Metres", r30},
                                    {"limiterKmh", limiter}, {"topKmh", top}})
    RecordProperty(name, std::to_string(value));
}

INSTANTIATE_TEST_SUITE_P(FireEngines, HandlingFigures, ::testing::ValuesIn(kDocumented),
                         [](const auto& info) { return "Vehicle" + std::to_string(info.param.vehicle); });

}  // namespace
}  // namespace fc
