#pragma once
// A lesson of any program variant with no screens of its own, for testing the shared routines:
// Start() runs the frame's start-up, so the library settings are the program's own, and the
// test then calls the routines on the object.
#include "lessonlib/lesson.h"
#include "tests/headless_rig.h"

namespace tutor::test_support {

class LessonProbe : public Lesson {
 public:
  LessonProbe(Runtime& runtime, SharedBlock& block, const ProgramVariant& variant)
      : Lesson(runtime, block, variant) {}
  LessonProbe(HeadlessRig& rig, const ProgramVariant& variant)
      : LessonProbe(rig.runtime, rig.block, variant) {}

  // The start-up of a fresh start, up to the program's main entry.
  void Start() {
    try {
      ProgramStart();
    } catch (const ReachedMainEntry&) {
    }
  }

 protected:
  void MainEntry() override { throw ReachedMainEntry{}; }

 private:
  struct ReachedMainEntry {};
};

}  // namespace tutor::test_support
