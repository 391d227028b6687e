#pragma once

struct CommandLineOptions;
class SystemPrinter;

// Exit codes of the verbs.
constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1; // the file could not be read, an output not written, printing failed
constexpr int ExitUsage = 2;

// Runs --pdf, --png, --print or --report on the document of the named file,
// or of the last state without one, and returns the exit code. Messages go
// to the error stream; the last state is never written.
int runExportCommand(const CommandLineOptions& options, SystemPrinter& printer);
