/*
 * Serves the built-in skins by copying the matching embedded resource into a fresh byte array; a 9
 * by 2 table maps each number and variant to that blob's data and size.
 */
#include "dressing/BuiltinSkins.h"

#include "EmbeddedResources.h"

namespace {
struct Blob {
  const unsigned char* data;
  const unsigned long* size;
};
#define SKIN(n) {{Skin##n##_1, &Skin##n##_1_size}, {Skin##n##_2, &Skin##n##_2_size}}
const Blob kSkins[9][2] = {SKIN(1), SKIN(2), SKIN(3), SKIN(4), SKIN(5), SKIN(6), SKIN(7), SKIN(8), SKIN(9)};
#undef SKIN
}  // namespace

Bytes BuiltinSkin(int number, int variant) {
  if (number < 1 || number > 9 || variant < 1 || variant > 2) return {};
  const Blob& blob = kSkins[number - 1][variant - 1];
  return Bytes(blob.data, blob.data + *blob.size);
}
