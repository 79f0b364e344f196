// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lesson of any program variant with no screens of its own, for testing the shared routines.
// Without an entry, Start() runs the frame's start-up, so the library settings are the
// program's own, and the test then calls the routines on the object. With an entry, the test
// runs ProgramStart() and the entry is the program's main entry, called at every (re)start.
#include <functional>
#include <string>
#include <utility>

#include "lessonlib/lesson.h"
#include "tests/headless_rig.h"

namespace tutor::test_support {

class LessonProbe : public Lesson {
 public:
  using Entry = std::function<void(LessonProbe&)>;

  LessonProbe(Runtime& runtime, SharedBlock& block, const ProgramVariant& variant,
              Entry entry = {})
      : Lesson(runtime, block, variant), entry_(std::move(entry)) {}
  LessonProbe(HeadlessRig& rig, const ProgramVariant& variant, Entry entry = {})
      : LessonProbe(rig.runtime, rig.block, variant, std::move(entry)) {}

  // The start-up of a fresh start, up to the program's main entry.
  void Start() {
    try {
      ProgramStart();
    } catch (const ReachedMainEntry&) {
    }
  }

  // How often the main entry was reached.
  int entries = 0;
  // The first option's name that reading the start-up tables sets, when not empty.
  std::string startupOptionName;

 protected:
  void ReadStartupTables() override {
    if (!startupOptionName.empty()) OptionNames[1] = startupOptionName;
  }
  void MainEntry() override {
    ++entries;
    if (!entry_) throw ReachedMainEntry{};
    entry_(*this);
  }

 private:
  struct ReachedMainEntry {};
  Entry entry_;
};

}  // namespace tutor::test_support
