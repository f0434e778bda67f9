// The hidden program start: a direct spawn of a program with its argument
// vector, never through a shell; the caller does not wait for it and no
// zombie stays behind. A replaceable service, so that tests can record the
// starts instead.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace win {

struct ProgramStart {
    std::string program;                // native path of the program file
    std::vector<std::string> arguments; // argv[1..]
    std::string workingDir;             // native; empty: the current directory
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts the program; false when it could not be started (not found,
    // not executable).
    virtual bool start(const ProgramStart& request) = 0;
};

// Starts through the current service.
bool startProgramHidden(const ProgramStart& request);

// Replaces the service (tests); returns the previous one. nullptr restores
// the real start.
std::unique_ptr<ProgramStarter> setProgramStarter(std::unique_ptr<ProgramStarter> starter);

} // namespace win
