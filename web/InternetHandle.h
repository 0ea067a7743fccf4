#pragma once
// The internet handle's owner lives with the program's other handle owners.
#include "win/Scoped.h"
