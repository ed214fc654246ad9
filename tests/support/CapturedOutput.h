/*
 * Collects what code writes to a FILE* in an anonymous temporary file that is closed on
 * destruction; text() flushes, rewinds and reads the whole file back as a string.
 */
#ifndef ZARN_TESTS_SUPPORT_CAPTUREDOUTPUT_H
#define ZARN_TESTS_SUPPORT_CAPTUREDOUTPUT_H

#include <cstdio>
#include <string>

// Everything written to a FILE*, read back.
class CapturedOutput {
public:
    CapturedOutput() : file(std::tmpfile()) {}
    ~CapturedOutput() { std::fclose(file); }
    std::FILE* get() const { return file; }
    std::string text() const
    {
        std::fflush(file);
        std::rewind(file);
        std::string result;
        int c;
        while ((c = std::fgetc(file)) != EOF) {
            result += static_cast<char>(c);
        }
        return result;
    }

private:
    std::FILE* file;
};

#endif
