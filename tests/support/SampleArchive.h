// A sample encounter archive with values a real one could hold, for trying the
// programs without a ROM: real species, levels 2 to 70 (a water slot's lowest
// at most its highest), rates by kind (walking 0 to 30, surf 0 or 30, the rods
// 0 or 25, 50 and 75), and empty slots (species 0, level 0) in every section
// whose rate is 0. Route 201 holds Starly, Bidoof and Kricketot at levels 2 to
// 4 and a walking rate of 30; the other routes are made from their row, the
// same on every run. Bytes no field covers, the forms' words among them, are 0.
#pragma once

#include "tests/support/FixtureArchive.h"

namespace fernwick::SampleArchive {

[[nodiscard]] FixtureArchive build();

} // namespace fernwick::SampleArchive
