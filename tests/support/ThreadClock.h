#ifndef ZARN_TESTS_SUPPORT_THREADCLOCK_H
#define ZARN_TESTS_SUPPORT_THREADCLOCK_H

#include <time.h>

// The calling thread's own processor time, in ms: the machine's other work does not count.
inline double threadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

#endif
