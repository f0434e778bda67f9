// The start-up routine of the catalogue program after the engine has started.
#pragma once

namespace classlib {
class Application;
}

namespace folix {

// Creates the program's forms in their start-up order, the main form first.
void createForms(classlib::Application& application);

// Sets the application title and help file, creates the forms, shows the
// main form and runs the message loop until it closes. Any failure on the
// way shows the start-up failure form until the user presses OK. Returns the
// exit code: 0.
int runCatalogue(classlib::Application& application);

} // namespace folix
