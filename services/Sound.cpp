/*
 * Starts an in-memory WAVE clip asynchronously; false for no bytes or a refused play.
 */
#include "services/Sound.h"

#include <windows.h>
#include <mmsystem.h>

bool PlayMemorySound(const unsigned char* wave, size_t size) {
  if (!wave || size == 0) return false;
  return PlaySoundA(reinterpret_cast<LPCSTR>(wave), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != FALSE;
}
