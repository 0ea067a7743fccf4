/*
 * Wraps one handle opened for exclusive writing: Write loops until every byte is taken, and
 * Truncate rewinds and cuts the file.
 */
#include "services/FileWrite.h"

#include <algorithm>

FileWriter::FileWriter(const std::wstring& name)
    : file_(name.empty() ? INVALID_HANDLE_VALUE
                         : CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr)) {}

bool FileWriter::Write(const unsigned char* data, size_t size) {
  if (!IsOpen()) return false;
  size_t done = 0;
  while (done < size) {
    DWORD written = 0;
    // Pieces are capped at 2^30 bytes so each length fits a DWORD; a write that takes nothing
    // fails rather than looping forever.
    const DWORD piece = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
    if (!WriteFile(file_.get(), data + done, piece, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

void FileWriter::Truncate() {
  if (!IsOpen()) return;
  LARGE_INTEGER start{};
  SetFilePointerEx(file_.get(), start, nullptr, FILE_BEGIN);
  SetEndOfFile(file_.get());
}
