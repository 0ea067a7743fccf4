#include "tests/support/Compress.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

Bytes Compress(const Bytes& plain, Wrapping wrapping, int level) {
  z_stream stream;
  std::memset(&stream, 0, sizeof stream);
  int bits = wrapping == Wrapping::Gzip ? 31 : wrapping == Wrapping::Zlib ? 15 : -15;
  if (deflateInit2(&stream, level, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  Bytes out(deflateBound(&stream, static_cast<uLong>(plain.size())) + 64);
  stream.next_in = const_cast<Bytef*>(plain.data());
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END ? out : Bytes{};
}

Bytes Compress(const std::string& plain, Wrapping wrapping, int level) {
  return Compress(ToBytes(plain), wrapping, level);
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Bytes SampleBody(size_t size, bool compressible, unsigned seed) {
  static const char* const words[] = {"picture ", "article ", "<p>", "src=\"", "/a/ac", "1024 ", "\r\n"};
  Bytes out;
  out.reserve(size);
  unsigned state = seed * 2654435761u + 12345u;
  while (out.size() < size) {
    state = state * 1103515245u + 12345u;
    if (compressible) {
      for (const char* c = words[(state >> 16) % 7]; *c && out.size() < size; ++c) out.push_back(static_cast<unsigned char>(*c));
    } else {
      out.push_back(static_cast<unsigned char>(state >> 23));
    }
  }
  return out;
}

std::function<bool(size_t, std::string&)> GzipOfZeros(size_t zeros) {
  struct Stream {
    z_stream z{};
    size_t left = 0;
    bool ended = false;
    ~Stream() { deflateEnd(&z); }
  };
  std::shared_ptr<Stream> stream;
  return [zeros, stream](size_t index, std::string& piece) mutable {
    static const std::string kZeros(1 << 20, '\0');
    if (index == 0) {
      stream = std::make_shared<Stream>();
      stream->left = zeros;
      if (deflateInit2(&stream->z, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    }
    if (!stream || stream->ended) return false;
    piece.clear();
    char out[65536];
    // Deflate buffers much of what it is given; feed it until it hands something out.
    while (piece.empty() && !stream->ended) {
      const size_t now = std::min(stream->left, kZeros.size());
      stream->z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(kZeros.data()));
      stream->z.avail_in = static_cast<uInt>(now);
      stream->left -= now;
      const int flush = stream->left == 0 ? Z_FINISH : Z_NO_FLUSH;
      do {
        stream->z.next_out = reinterpret_cast<Bytef*>(out);
        stream->z.avail_out = sizeof out;
        if (deflate(&stream->z, flush) == Z_STREAM_END) stream->ended = true;
        piece.append(out, sizeof out - stream->z.avail_out);
      } while (stream->z.avail_out == 0);
    }
    return true;
  };
}
