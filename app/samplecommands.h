#pragma once

struct CommandLineOptions;

// Runs --color-sample or --font-sample: the sample printed into the named
// PDF file on the built-in PDF printer (A4), and returns the exit code.
// Reads no document and never writes the last state.
int runSampleCommand(const CommandLineOptions& options);
