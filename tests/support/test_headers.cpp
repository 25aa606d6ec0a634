// Compiles the shared test headers once; see test_headers.h.
#include "test_headers.h"
