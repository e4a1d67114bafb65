#pragma once

// The interpreter's loop is too large for the compiler to inline its small steps on its own:
// ZCSL_INLINE makes it. Not in builds without optimisation, where every step inlined would
// give the loop a stack frame too large for deeply nested calls.
#if defined(__OPTIMIZE__)
#define ZCSL_INLINE [[gnu::always_inline]] inline
#else
#define ZCSL_INLINE inline
#endif
