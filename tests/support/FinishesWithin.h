#ifndef ZARN_TESTS_SUPPORT_FINISHESWITHIN_H
#define ZARN_TESTS_SUPPORT_FINISHESWITHIN_H

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

// Runs the call in a child process; false when it did not return within the seconds (a hang
// in the library is ended by the alarm instead of holding the test run).
template <typename Call>
bool finishesWithin(int seconds, Call call)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        alarm(static_cast<unsigned>(seconds));
        call();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#endif
