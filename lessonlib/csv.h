// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comma-separated text as spreadsheets read it: fields quoted where they must be, lines ended
// with CR LF, and no field a spreadsheet could take for a formula.
#include <string>
#include <string_view>
#include <vector>

namespace tutor::csv {

// One field: quoted when it holds a comma, a quote, CR or LF (quotes doubled); a field that
// begins with "=", "+", "-", "@", tab or CR gets a leading apostrophe first, so that a name
// typed by a pupil never runs as a formula.
std::string Field(std::string_view text);
// A number needs no guard: a minus sign there is a value, not a formula.
std::string Field(long long number);

// Fields joined by commas and ended with CR LF.
std::string Line(const std::vector<std::string>& fields);

// Splits text into lines of fields, undoing Field's quoting (the apostrophe guard stays, as a
// spreadsheet shows it). Lines end with LF or CR LF; a quoted field may hold line ends.
std::vector<std::vector<std::string>> Parse(std::string_view text);

}  // namespace tutor::csv
