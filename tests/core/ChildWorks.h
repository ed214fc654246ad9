#ifndef ZARN_TESTS_CORE_CHILDWORKS_H
#define ZARN_TESTS_CORE_CHILDWORKS_H

// The works the tests hand to runInChild. On Windows a child is the test program started again
// with the work's argument, so its main runs them too.

#include "core/Platform.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace childWorks {

// A child's own answer, or its end by its limits.
inline int answerSeven(const std::string&)
{
    return 7;
}

inline int sleepForEver(const std::string&)
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::hours(1));
    }
}

inline int takeMemory(const std::string& megabytes)
{
    const std::size_t size = std::stoul(megabytes) * 1024 * 1024;
    char* memory = static_cast<char*>(std::malloc(size));
    if (memory == nullptr) {
        return 5;
    }
    for (std::size_t i = 0; i < size; i += 4096) {
        memory[i] = 1;
    }
    std::free(memory);
    return 0;
}

// Writes the child's number to the file, then waits for ever.
inline int tellAndWait(const std::string& file)
{
    std::ofstream(file) << processNumber() << "\n";
    return sleepForEver(file);
}

inline const ChildWork ANSWER{ "--answer", answerSeven };
inline const ChildWork SLEEP{ "--sleep", sleepForEver };
inline const ChildWork MEMORY{ "--memory", takeMemory };
inline const ChildWork TELL{ "--tell", tellAndWait };
inline const ChildWork* const ALL[] = { &ANSWER, &SLEEP, &MEMORY, &TELL };

} // namespace childWorks

#endif
