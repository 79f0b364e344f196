// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/random.h"

#include <cmath>
#include <cstring>

namespace tutor {

namespace {

// 24 random bits: every value is exact in single precision and the largest is 1 - 2^-24.
constexpr int kFractionBits = 24;
constexpr double kFractionScale = 1.0 / (1 << kFractionBits);

uint64_t SplitMix64(uint64_t& state) {
  state += 0x9e3779b97f4a7c15ULL;
  uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// A given value brought into [0, 1) as seen in single precision, so 1.0 never comes out.
double ClampIntoRange(double value) {
  if (!(value > 0)) return 0;  // also NaN
  const float largestBelowOne = std::nextafter(1.0f, 0.0f);
  if (static_cast<float>(value) >= 1.0f) return largestBelowOne;
  return value;
}

// The bits of a double (std::bit_cast, which the browser build's library lacks).
uint64_t BitsOf(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

void RandomService::Seed(double seed) {
  uint64_t mixed =
      BitsOf(seed) ^ (BitsOf(salt_) * 0x9e3779b97f4a7c15ULL);
  state_ = SplitMix64(mixed);
}

double RandomService::Next() {
  if (!given_.empty()) {
    const double value = given_.front();
    given_.pop_front();
    return ClampIntoRange(value);
  }
  return static_cast<double>(SplitMix64(state_) >> (64 - kFractionBits)) * kFractionScale;
}

void RandomService::GiveNextValues(const std::vector<double>& values) {
  given_.insert(given_.end(), values.begin(), values.end());
}

}  // namespace tutor
