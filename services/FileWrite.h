#pragma once
// A file written piece by piece: opened for exclusive writing, created or cut to zero length.
// An empty name, or a file that cannot be opened, leaves the writer closed; writes then do nothing.
#include <windows.h>

#include <cstddef>
#include <string>

#include "win/Scoped.h"

class FileWriter {
 public:
  // Wide, so that a folder name works whatever the system's ANSI code page is.
  explicit FileWriter(const std::wstring& name);

  bool IsOpen() const { return static_cast<bool>(file_); }
  // Appends the bytes; false when the file is closed or the write failed.
  bool Write(const unsigned char* data, size_t size);
  // Cuts the file back to zero length, as though nothing had been written.
  void Truncate();

 private:
  KernelHandle file_;
};
