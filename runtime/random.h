// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Uniform random numbers in [0, 1), seeded from the clock. Values given in advance (tests,
// tutorsim --random) come out first, in order, whatever seeding happens.
#include <cstdint>
#include <deque>
#include <vector>

namespace tutor {

class RandomService {
 public:
  void Seed(double seed);
  // Never 1.0, not even after conversion to single precision.
  double Next();
  void GiveNextValues(const std::vector<double>& values);
  // Mixed into every later seed, so one clock time can still give different sequences
  // (tutorsim --seed).
  void SetSeedSalt(double salt) { salt_ = salt; }

 private:
  std::deque<double> given_;
  double salt_ = 0.0;
  uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace tutor
