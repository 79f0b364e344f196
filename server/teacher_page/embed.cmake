# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUT: the teacher's page files of DIR as the table FindTeacherPageFile reads.
set(entries "")
foreach(pair "teacher/|teacher.html|text/html\; charset=utf-8"
             "teacher/teacher.js|teacher.js|text/javascript\; charset=utf-8"
             "teacher/teacher.css|teacher.css|text/css\; charset=utf-8")
  string(REPLACE "|" ";" fields "${pair}")
  list(GET fields 0 asked)
  list(GET fields 1 file)
  list(GET fields 2 type)
  file(READ ${DIR}/${file} text)
  string(APPEND entries "    {\"${asked}\", \"${type}\", R\"TEACHER_PAGE(${text})TEACHER_PAGE\"},\n")
endforeach()
file(WRITE ${OUT} "// Generated from server/teacher_page/ by embed.cmake.
#include \"server/teacher_page.h\"

namespace tutor::server {

namespace {
constexpr TeacherPageFile kFiles[] = {
${entries}};
}  // namespace

const TeacherPageFile* FindTeacherPageFile(std::string_view path) {
  for (const TeacherPageFile& file : kFiles) {
    if (file.name == path) return &file;
  }
  return nullptr;
}

}  // namespace tutor::server
")
