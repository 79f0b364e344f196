// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the bytes of a printout go as they are made.
#include <cstddef>

namespace tutor {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // False when the bytes could not be written; the sink keeps the reason.
  virtual bool Write(const unsigned char* data, size_t size) = 0;
};

}  // namespace tutor
