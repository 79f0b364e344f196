// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/fact_problem.h"

#include <cmath>

namespace tutor {

namespace {

// 1 + the whole part of choices * r. The lessons compute in single precision, so a given value
// such as 0.29 scaled by 100 gives 29, not 28.
int DrawChoice(RandomService& random, int choices) {
  const float scaled = static_cast<float>(random.Next()) * static_cast<float>(choices);
  return 1 + static_cast<int>(std::floor(scaled));
}

constexpr int kAddendChoices = 9;

}  // namespace

FactProblem MakeFactProblem(RandomService& random) {
  const int addend1 = DrawChoice(random, kAddendChoices);
  const int addend2 = DrawChoice(random, kAddendChoices);
  return FactProblemFor(addend1, addend2, random);
}

FactProblem FactProblemFor(int addend1, int addend2, RandomService& random) {
  FactProblem problem;
  problem.Addend1 = addend1;
  problem.Addend2 = addend2;
  problem.Sum = problem.Addend1 + problem.Addend2;
  problem.SumText = std::to_string(problem.Sum);
  problem.PictureChoice = DrawChoice(random, kCountingPictureChoices);
  problem.TileChoice = DrawChoice(random, kTileChoices);
  problem.FrameTile = TilePatterns[static_cast<size_t>(problem.TileChoice)];
  return problem;
}

}  // namespace tutor
