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
  // A page body after inflation. Turning a page into its article takes two forms of it at once at
  // some steps (bytes and text, text and record, record and parsed value), so this bounds a page's
  // peak at about twice as much: it keeps a 32-bit process well below 512 MB whatever a server
  // sends, and is still twice the largest body received uncompressed.
  size_t inflatedBytes = size_t{128} << 20;
  int redirects = 20;                        // as browsers allow
};

const RequestLimits& CurrentRequestLimits();
RequestLimits& MutableRequestLimits();  // for tests only
