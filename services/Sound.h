#pragma once
// Sounds played from memory.
#include <cstddef>

// Plays a WAVE clip held in memory, asynchronously. The bytes must outlive the sound.
bool PlayMemorySound(const unsigned char* wave, size_t size);
