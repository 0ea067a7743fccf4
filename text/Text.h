#pragma once
// The two kinds of byte strings the program passes around.
#include <string>
#include <vector>

using Text = std::string;                 // code page 936 bytes
using Bytes = std::vector<unsigned char>;  // counted bytes, may hold zeros
