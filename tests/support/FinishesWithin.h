#ifndef ZARN_TESTS_SUPPORT_FINISHESWITHIN_H
#define ZARN_TESTS_SUPPORT_FINISHESWITHIN_H

#include <cstdio>

#ifdef _WIN32
#include "tests/support/TestSystem.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

// Runs the call, which gives 0 when it went as the test expects; false when it gave anything
// else or did not return within the seconds. On Linux the call runs in a child process: a hang
// in the library is ended by the alarm, and a heap the library corrupted dies with the child.
// Windows has no fork: the call runs in the test's own process, and a hang ends the whole run
// by the watchdog instead of holding it.
template <typename Call>
bool finishesWithin(int seconds, Call call)
{
    std::fflush(nullptr);
#ifdef _WIN32
    testSystem::Watchdog watchdog(static_cast<unsigned>(seconds));
    return call() == 0;
#else
    const pid_t child = fork();
    if (child == 0) {
        alarm(static_cast<unsigned>(seconds));
        _exit(call());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

#endif
