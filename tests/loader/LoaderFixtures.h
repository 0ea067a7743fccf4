#pragma once
// The test images built by this folder's CMake and carried inside the test program.
#include <cstdint>

#include "text/Text.h"

#include "EmbeddedResources.h"

inline Bytes EmbeddedBytes(const unsigned char* data, unsigned long size) { return Bytes(data, data + size); }
