// The Windows API headers, without the min/max macros (they break std::min and std::max) and
// without the rarely used parts. Include this, never <windows.h> directly.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif
