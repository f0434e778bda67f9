// The installer's start-up routine.
#pragma once

namespace classlib {
class Application;
}

// Sets the title, reads the source directory, creates the wizard (the main
// form) and the notice form, and runs the message loop until the wizard
// closes. Returns the exit code (0).
int SetupMain(classlib::Application& application);
