#pragma once
// Compressed forms of a body for tests and benchmarks, made with zlib's own deflate.
#include <cstddef>
#include <functional>
#include <string>

#include "text/Text.h"

enum class Wrapping { Gzip, Zlib, RawDeflate };

// level: zlib's compression level 0..9 (-1 its default). Level 1 and 9 give the zlib headers 78 01
// and 78 DA, level 6 78 9C.
Bytes Compress(const Bytes& plain, Wrapping wrapping, int level = -1);
Bytes Compress(const std::string& plain, Wrapping wrapping, int level = -1);

// Bytes of a text, and a text of bytes, for building expectations.
Bytes ToBytes(const std::string& text);
std::string ToString(const Bytes& bytes);

// Deterministic filler: `compressible` repeats words, otherwise pseudo-random bytes that zlib cannot
// shrink (so that the inflated size fills the output in full steps).
Bytes SampleBody(size_t size, bool compressible, unsigned seed = 1);

// A generated body (see the loopback server's Answer::bodySource): the gzip form of `zeros` zero
// bytes, deflated piece by piece, so that neither the zeros nor the whole compressed body is held.
// Each copy of the answer starts its own stream.
std::function<bool(size_t index, std::string& piece)> GzipOfZeros(size_t zeros);
