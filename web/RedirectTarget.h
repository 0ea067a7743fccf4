#pragma once
// Where a redirection leads: the Location value resolved against the address that answered with it.
#include "text/Text.h"

// An absolute Location ("http://" or "https://", any case) stands as it is; "//host/path" takes the
// scheme of `from`; "/path" takes its scheme and host; any other value replaces the last segment of
// its path. Host and port come from `from` as a request to it reads them.
Text RedirectTarget(const Text& from, const Text& location);
