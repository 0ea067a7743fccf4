#pragma once
// How long and how much one page or picture request may take. A stalled, trickling or endless
// server ends as a failed request instead of holding a window or filling memory. The defaults are
// the real limits; tests shorten them through MutableRequestLimits() so the suite stays quick.
#include <cstddef>
#include <cstdint>

struct RequestLimits {
  uint32_t connectMs = 30000;  // the platform's own default for each of the three
  uint32_t sendMs = 30000;
  uint32_t receiveMs = 30000;
  uint32_t overallMs = 60000;  // a whole page fetch, however slowly its bytes trickle in
  // A whole picture: pictures may be large, but one that trickles or never ends must not hold its
  // job for good.
  uint32_t pictureMs = 600000;
  size_t bodyBytes = size_t{64} << 20;       // a page body as received
  size_t inflatedBytes = size_t{256} << 20;  // a page body after inflation
  int redirects = 20;                        // as browsers allow
};

const RequestLimits& CurrentRequestLimits();
RequestLimits& MutableRequestLimits();  // for tests only
