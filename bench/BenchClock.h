#pragma once
// Seconds from the performance counter, for the Windows benchmarks. <chrono> does not build with
// the code page 936 execution character set; the counter does.
#include <windows.h>

inline double Now() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}
