// The database layer's session: loads and starts the engine when the program
// starts, stops it when the program ends.
#pragma once

#include <QString>

namespace classlib {

// Loads the engine library (win::loadEngine) and starts it (DBIINITFN with
// interface version 119 and an environment record naming `clientName`).
// Throws EngineError "Bei der Initialisierung der Borland Database Engine ist
// ein Fehler aufgetreten (Fehler $%.4x)" with the engine's code when the
// library cannot be loaded or the start fails.
void startEngine(const QString& clientName);
// Stops the engine when this session started it (DBIEXIT). Never throws.
void stopEngine();
// True between a successful startEngine and stopEngine.
bool engineStarted();
// Gives back the memory that the started engine keeps only to be faster
// (its page caches and table snapshots). Never throws.
void releaseEngineMemory();

} // namespace classlib
