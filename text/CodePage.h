#pragma once
// Conversions into the program's code page 936 text. On Windows they are the system's own
// conversions; elsewhere an iconv-based equivalent that gives the same bytes: invalid UTF-8 is
// replaced the way the system's decoder replaces it, and a character the code page lacks becomes
// the system's near character where it has one, otherwise the default character "?".
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/Text.h"

// UTF-8 bytes to code page 936 text, ending at the first zero byte; empty input gives empty text.
Text Utf8ToGbk(const Bytes& utf8);

// Appends the conversion of `utf8` to `out` (a zero byte gives a zero byte, where a text would end);
// false, with nothing appended, when it cannot be converted. `room` is working space that a caller
// converting a long text piece by piece keeps between the pieces. When every piece ends where the
// decoder ends a sequence anyway (just before a byte that starts a character or stands alone), the
// pieces give the text that converting them in one go gives. What is appended is never longer
// than `utf8`.
bool AppendUtf8ToGbk(std::string_view utf8, Text& out, std::vector<wchar_t>& room);

// One UTF-16 code unit in the ANSI code page: one or two bytes; the unit 0 gives empty text.
// Surrogate halves are converted one by one and come out as the default character.
Text WideUnitToAnsi(uint16_t unit);
