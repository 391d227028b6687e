#pragma once

// Whether the CUPS scheduler takes a connection within the time given: one
// that is down refuses at once, one that hangs is waited for that long.
bool schedulerAnswers(int timeoutMs);
