/*
 * Tests a codec's gzip and deflate inflation, mostly through one shared codec that is initialised
 * on first use, since a codec that was never initialised gives empty bytes. The cases cover which
 * headers each call accepts and how a body fails as a whole when it is truncated, empty, plain
 * text or needs a dictionary. Other cases use sizes around the 65536-byte output step and the
 * inflated-bytes limit that the request limits hold, which a test changes and then restores.
 * DecodeBody is also checked to give empty bytes for a bomb but an uncompressed body as read.
 */
#include "web/ZlibCodec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "tests/support/Compress.h"
#include "web/RequestHeaders.h"
#include "web/RequestLimits.h"

namespace {

// Initialise runs once, on the first call, and every call checks that it gave 1; an unbound codec
// would make each case below look like a failure.
ZlibCodec& Codec() {
  static ZlibCodec codec;
  static int ready = codec.Initialise();
  EXPECT_EQ(ready, 1);
  return codec;
}

enum class Op { Gzip, Deflate };

Bytes InflateBy(Op op, const Bytes& body) {
  return op == Op::Gzip ? Codec().InflateGzipBody(body) : Codec().InflateDeflateBody(body);
}

Bytes Cut(Bytes bytes, size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

// A zlib stream that asks for a preset dictionary: inflate reports Z_NEED_DICT.
Bytes WithDictionary(const std::string& plain) {
  // Zeroing leaves zalloc, zfree and opaque null, so zlib uses its default allocator.
  z_stream s;
  std::memset(&s, 0, sizeof s);
  deflateInit(&s, Z_DEFAULT_COMPRESSION);
  static const char dict[] = "picture article";
  // sizeof dict - 1 leaves out the terminating zero; with a dictionary set, the zlib header
  // carries the flag that makes inflate stop with Z_NEED_DICT.
  deflateSetDictionary(&s, reinterpret_cast<const Bytef*>(dict), sizeof dict - 1);
  Bytes out(plain.size() + 128);
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  s.avail_in = static_cast<uInt>(plain.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  deflate(&s, Z_FINISH);
  // total_out is the number of bytes deflate wrote, so the vector keeps only the stream.
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

// A copy keeps ready at 1 and can inflate without calling Initialise itself.
TEST(ZlibCodec, InitialiseBindsZlibAndCopiesShareIt) {
  ZlibCodec codec;
  EXPECT_EQ(codec.ready, 0);
  EXPECT_EQ(codec.Initialise(), 1);
  EXPECT_EQ(codec.ready, 1);
  ZlibCodec copy = codec;
  EXPECT_EQ(copy.ready, 1);
  EXPECT_EQ(ToString(copy.InflateGzipBody(Compress("copy", Wrapping::Gzip))), "copy");
}

TEST(ZlibCodec, UninitialisedCodecGivesEmptyBytes) {
  ZlibCodec codec;
  EXPECT_TRUE(codec.InflateGzipBody(Compress("x", Wrapping::Gzip)).empty());
  EXPECT_TRUE(codec.InflateDeflateBody(Compress("x", Wrapping::Zlib)).empty());
}

// Gzip inflation also takes a zlib header but refuses raw deflate; deflate inflation takes zlib or
// raw but refuses gzip. Only the first gzip member is returned, and bytes after a zlib stream are
// ignored.
TEST(ZlibCodec, HeaderChoiceAndFailures) {
  const std::string text = "<p><img src=\"/pic/1.jpg\"></p> article text, article text";
  const Bytes gzip = Compress(text, Wrapping::Gzip);
  const Bytes zlib = Compress(text, Wrapping::Zlib);
  const Bytes raw = Compress(text, Wrapping::RawDeflate);
  Bytes member2 = gzip;
  Bytes second = Compress("second member", Wrapping::Gzip);
  member2.insert(member2.end(), second.begin(), second.end());
  Bytes trailing = zlib;
  trailing.push_back('!');
  struct Case {
    const char* name;
    Op op;
    Bytes body;
    std::string expected;  // empty: the call fails
  } cases[] = {
      {"gzip body", Op::Gzip, gzip, text},
      {"zlib body detected by gzip inflation", Op::Gzip, zlib, text},
      {"raw deflate refused by gzip inflation", Op::Gzip, raw, ""},
      {"zlib body, header 78 9C", Op::Deflate, zlib, text},
      {"zlib body, header 78 01", Op::Deflate, Compress(text, Wrapping::Zlib, 1), text},
      {"zlib body, header 78 DA", Op::Deflate, Compress(text, Wrapping::Zlib, 9), text},
      {"raw deflate body", Op::Deflate, raw, text},
      {"gzip body refused by deflate inflation", Op::Deflate, gzip, ""},
      {"two gzip members give the first", Op::Gzip, member2, text},
      {"bytes after a zlib stream ignored", Op::Deflate, trailing, text},
      {"truncated gzip", Op::Gzip, Cut(gzip, 9), ""},
      {"gzip without its trailer", Op::Gzip, Cut(gzip, 8), ""},
      {"truncated zlib", Op::Deflate, Cut(zlib, 6), ""},
      {"truncated raw deflate", Op::Deflate, Cut(raw, 3), ""},
      {"empty body, gzip", Op::Gzip, {}, ""},
      {"empty body, deflate", Op::Deflate, {}, ""},
      {"single byte", Op::Deflate, {0x78}, ""},
      {"plain text, gzip", Op::Gzip, ToBytes(text), ""},
      {"plain text, deflate", Op::Deflate, ToBytes(text), ""},
      {"preset dictionary needed", Op::Deflate, WithDictionary(text), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToString(InflateBy(c.op, c.body)), c.expected) << c.name;
  }
}

// Sizes around the 65536-byte output step; incompressible data fills every step completely.
TEST(ZlibCodec, LargeBodiesComeBackWhole) {
  // One below, at and above the step, several steps plus five bytes, and one mebibyte.
  const size_t sizes[] = {65535, 65536, 65537, 3 * 65536 + 5, 1 << 20};
  for (size_t size : sizes) {
    for (bool compressible : {false, true}) {
      const Bytes plain = SampleBody(size, compressible, static_cast<unsigned>(size));
      EXPECT_EQ(Codec().InflateGzipBody(Compress(plain, Wrapping::Gzip)), plain) << size << compressible;
      EXPECT_EQ(Codec().InflateDeflateBody(Compress(plain, Wrapping::RawDeflate)), plain) << size << compressible;
      EXPECT_EQ(Codec().InflateDeflateBody(Compress(plain, Wrapping::Zlib)), plain) << size << compressible;
    }
  }
  // A large body cut short still fails as a whole rather than giving a partial result.
  const Bytes plain = SampleBody(300000, true);
  // Cutting 100 bytes from the end removes the trailer and part of the deflate data.
  EXPECT_TRUE(Codec().InflateGzipBody(Cut(Compress(plain, Wrapping::Gzip), 100)).empty());
}

// Inflation stops at the limit: a body of exactly the limit comes whole, one byte more fails whole
// (also for a bomb, without the output growing past the limit), and the caller then has a failed
// page rather than the compressed bytes as read.
TEST(ZlibCodec, InflationStopsAtItsLimit) {
  const RequestLimits saved = CurrentRequestLimits();
  // The limit falls 7 bytes into the fourth 65536-byte output step, so it does not coincide with a
  // step end.
  const size_t limit = 3 * 65536 + 7;
  MutableRequestLimits().inflatedBytes = limit;
  for (bool compressible : {false, true}) {
    const Bytes exact = SampleBody(limit, compressible);
    Bytes over = exact;
    over.push_back('x');
    for (Wrapping wrapping : {Wrapping::Gzip, Wrapping::Zlib}) {
      // It starts true so that the exact case shows the call clears it.
      bool tooLarge = true;
      // Gzip inflation is given a zlib-wrapped body too, because it detects that header.
      EXPECT_EQ(Codec().InflateGzipBody(Compress(exact, wrapping), &tooLarge), exact);
      EXPECT_FALSE(tooLarge);
      EXPECT_TRUE(Codec().InflateGzipBody(Compress(over, wrapping), &tooLarge).empty());
      EXPECT_TRUE(tooLarge);
    }
    // It starts false so that the over case shows the call sets it.
    bool tooLarge = false;
    EXPECT_EQ(Codec().InflateDeflateBody(Compress(exact, Wrapping::RawDeflate), &tooLarge), exact);
    EXPECT_TRUE(Codec().InflateDeflateBody(Compress(over, Wrapping::RawDeflate), &tooLarge).empty());
    EXPECT_TRUE(tooLarge);
  }
  // 64 MiB of zeros shrinks to a small body at level 9, far past a limit of about 192 KiB.
  const Bytes bomb = Compress(Bytes(size_t{64} << 20, 0), Wrapping::Gzip, 9);
  bool tooLarge = false;
  EXPECT_TRUE(Codec().InflateGzipBody(bomb, &tooLarge).empty());
  EXPECT_TRUE(tooLarge);
  // With a gzip header, a body over the limit gives empty bytes rather than the compressed bytes.
  EXPECT_TRUE(DecodeBody(Codec(), bomb, "Content-Encoding: gzip\r\n", "").empty());
  // A body that is not compressed at all still comes back as read.
  EXPECT_EQ(DecodeBody(Codec(), ToBytes("plain"), "Content-Encoding: gzip\r\n", ""), ToBytes("plain"));
  MutableRequestLimits() = saved;
}

}  // namespace
