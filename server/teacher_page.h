// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's page of the server (teacher_page/), built into the program so that a server
// without the site still has it: "teacher/" of a class's address and its script and styles.
#include <string_view>

namespace tutor::server {

struct TeacherPageFile {
  std::string_view name;  // as asked: "teacher/", "teacher/teacher.js"
  std::string_view contentType;
  std::string_view text;
};

// The file of the teacher's page that a class's path asks for; nullptr for any other.
const TeacherPageFile* FindTeacherPageFile(std::string_view path);

}  // namespace tutor::server
