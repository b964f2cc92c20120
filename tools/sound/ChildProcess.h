#pragma once
// Runs a program with its arguments as given (no shell), collecting what it writes to stdout and
// stderr.
#include <string>
#include <vector>

class ChildProcess {
  public:
    struct Result {
        bool started = false;
        int exitCode = -1;  // -1 when it did not exit normally
        std::string output;
    };
    static Result Run(const std::vector<std::string>& argv);
};
