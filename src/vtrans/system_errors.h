// The system error numbers the encoder names. Two of them (a quota, a stale network handle) are
// POSIX's alone: where the C runtime lacks them (Windows) no call returns them, and they keep
// Linux's numbers so the table stays one.
#pragma once

#include <cerrno>

#ifndef EDQUOT
#define EDQUOT 122
#endif
#ifndef ESTALE
#define ESTALE 116
#endif
