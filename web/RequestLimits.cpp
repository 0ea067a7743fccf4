/*
 * Holds the single process-wide limits both accessors return by reference.
 */
#include "web/RequestLimits.h"

namespace {
RequestLimits limits;
}  // namespace

const RequestLimits& CurrentRequestLimits() { return limits; }
RequestLimits& MutableRequestLimits() { return limits; }
