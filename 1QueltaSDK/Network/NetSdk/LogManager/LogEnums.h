// LogEnums.h: the telemetry enumerations that callers of LogManager pass in.
#pragma once

#include <boost/describe.hpp>

#include <cstdint>

// On the wire each value travels as its member's name (LogManager decides the case).
enum class LevelDifficulty : std::int32_t { Start = 0, Finish = 1 };
enum class PassLevelStatus : std::int32_t { Fail = 0, Pass = 1, FailAfterPassed = 2, Repass = 3 };
enum class AdsType : std::int32_t { RewardedVideo = 0, Interstitial = 1 };
enum class AdsStatus : std::int32_t { Open = 0, Fail = 1, Success = 2 };

BOOST_DESCRIBE_ENUM(LevelDifficulty, Start, Finish)
BOOST_DESCRIBE_ENUM(PassLevelStatus, Fail, Pass, FailAfterPassed, Repass)
BOOST_DESCRIBE_ENUM(AdsType, RewardedVideo, Interstitial)
BOOST_DESCRIBE_ENUM(AdsStatus, Open, Fail, Success)
