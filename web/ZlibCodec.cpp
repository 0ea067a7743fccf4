#include "web/ZlibCodec.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <vector>

#include "web/RequestLimits.h"

namespace {

constexpr int kGzipWindowBits = 47;  // 32 + 15: gzip or zlib header detected, 32 KiB window
constexpr int kRawWindowBits = -15;
// Page text inflates to about four times its compressed size: the first piece of output is sized
// for that (within bounds), later pieces take 1 MiB each.
constexpr size_t kExpectedRatio = 4;
constexpr size_t kPiece = size_t{1} << 20;
constexpr size_t kSmallestFirstPiece = 65536;
constexpr size_t kLargestFirstPiece = size_t{64} << 20;

bool AddPiece(std::vector<Bytes>& pieces, size_t size) {
  try {
    pieces.emplace_back(size);
    return true;
  } catch (const std::exception&) {  // bad_alloc or length_error: the body is given up
    return false;
  }
}

// One buffer holding the pieces in order, each released once it is copied.
bool Join(std::vector<Bytes>& pieces, size_t lastUsed, size_t total, Bytes& out) {
  if (pieces.size() == 1) {
    out = std::move(pieces.front());
    out.resize(lastUsed);
    return true;
  }
  try {
    out.reserve(total);
  } catch (const std::exception&) {
    return false;
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    const size_t used = i + 1 == pieces.size() ? lastUsed : pieces[i].size();
    out.insert(out.end(), pieces[i].begin(), pieces[i].begin() + static_cast<std::ptrdiff_t>(used));
    Bytes().swap(pieces[i]);
  }
  return true;
}

}  // namespace

ZlibCodec::~ZlibCodec() = default;

int ZlibCodec::Initialise() {
  inflateInit2Entry = &::inflateInit2_;
  inflateInitEntry = &::inflateInit_;
  inflateEntry = &::inflate;
  inflateEndEntry = &::inflateEnd;
  ready = (inflateInit2Entry && inflateInitEntry && inflateEntry && inflateEndEntry) ? 1 : 0;
  return ready;
}

Bytes ZlibCodec::InflateDeflateBody(const Bytes& body, bool* tooLarge) const {
  // A single byte cannot carry a zlib header; it is treated as raw deflate and inflates to nothing.
  bool zlibHeader = body.size() >= 2 && body[0] == 0x78 && (body[0] * 256 + body[1]) % 31 == 0;
  return Inflate(body, zlibHeader, kRawWindowBits, tooLarge);
}

Bytes ZlibCodec::InflateGzipBody(const Bytes& body, bool* tooLarge) const {
  return Inflate(body, false, kGzipWindowBits, tooLarge);
}

// Output is gathered in pieces and joined once at the end: nothing is copied while it grows, and a
// body that runs past the limit never holds more than the limit on its way there.
Bytes ZlibCodec::Inflate(const Bytes& body, bool zlibHeader, int windowBits, bool* tooLarge) const {
  if (tooLarge) *tooLarge = false;
  if (body.empty() || ready != 1) return {};
  const size_t limit = CurrentRequestLimits().inflatedBytes;
  const size_t guess = body.size() <= kLargestFirstPiece / kExpectedRatio ? body.size() * kExpectedRatio : kLargestFirstPiece;
  std::vector<Bytes> pieces;
  if (!AddPiece(pieces, std::min(std::max(guess, kSmallestFirstPiece), limit + 1))) return {};

  z_stream stream;
  std::memset(&stream, 0, sizeof stream);
  if (zlibHeader) {
    inflateInitEntry(&stream, ZLIB_VERSION, static_cast<int>(sizeof(z_stream)));
  } else {
    inflateInit2Entry(&stream, windowBits, ZLIB_VERSION, static_cast<int>(sizeof(z_stream)));
  }
  // zlib never writes through next_in; the cast only satisfies its pre-const interface.
  stream.next_in = const_cast<Bytef*>(body.data());
  // A body beyond 4 GiB cannot be handed over at once; such a stream ends truncated and fails.
  stream.avail_in = body.size() > UINT_MAX ? UINT_MAX : static_cast<uInt>(body.size());

  size_t filled = 0;  // in all pieces
  size_t used = 0;    // in the last piece
  for (;;) {
    Bytes& piece = pieces.back();
    const size_t space = piece.size() - used;
    stream.next_out = piece.data() + used;
    stream.avail_out = static_cast<uInt>(space);
    const int result = inflateEntry(&stream, Z_NO_FLUSH);
    // Z_OK that left free space means the input ran out before the stream's end; the next call then
    // makes no progress and fails here, so a cut body never comes back partial.
    if (result != Z_OK && result != Z_STREAM_END) {
      inflateEndEntry(&stream);
      return {};
    }
    const size_t produced = space - stream.avail_out;
    used += produced;
    filled += produced;
    // Past the limit: a bomb or a page no reader needs. It fails whole rather than coming back cut.
    if (filled > limit) {
      inflateEndEntry(&stream);
      if (tooLarge) *tooLarge = true;
      return {};
    }
    if (result == Z_STREAM_END) break;
    if (used == piece.size()) {
      // One byte more than the limit allows is enough to tell a body that is too large.
      if (!AddPiece(pieces, std::min(kPiece, limit + 1 - filled))) {
        inflateEndEntry(&stream);
        return {};
      }
      used = 0;
    }
  }
  inflateEndEntry(&stream);
  Bytes out;
  if (!Join(pieces, used, filled, out)) return {};
  return out;
}

namespace {

// The program-wide codec in storage whose end the shutdown routine chooses, instead of static
// destruction after it.
std::optional<ZlibCodec>& ProgramCodecSlot() {
  static std::optional<ZlibCodec> slot{std::in_place};
  return slot;
}

}  // namespace

ZlibCodec& ProgramZlibCodec() {
  std::optional<ZlibCodec>& slot = ProgramCodecSlot();
  // Asked for after shutdown: an uninitialised codec, which leaves compressed bodies as read.
  if (!slot) slot.emplace();
  return *slot;
}

void DestroyProgramZlibCodec() { ProgramCodecSlot().reset(); }
