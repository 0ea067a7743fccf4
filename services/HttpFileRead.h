#pragma once
// Reads a resource over HTTP or HTTPS and hands its body on piece by piece as it arrives, whatever
// the status, so that a body of any size costs one piece of memory.
#include <cstddef>

#include "text/Text.h"

// Takes the body's pieces in order; a false answer ends the read at once.
class HttpBodyTaker {
 public:
  virtual bool Take(const unsigned char* data, size_t size) = 0;

 protected:
  ~HttpBodyTaker() = default;
};

enum class HttpReadResult {
  // The body to its end, or as far as the connection carried it: what arrived is the resource.
  Complete,
  // Nothing worth keeping, although some pieces may have been handed on: no http/https address, no
  // connection or request, more redirects than allowed, a time limit ran out, or no memory.
  Failed,
  // The taker asked to stop.
  Stopped,
};

HttpReadResult HttpFileRead(const Text& address, HttpBodyTaker& taker);
