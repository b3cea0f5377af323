#pragma once
// Ends the setup program with an exit code; the program's main block catches it, so that the
// clean-up on the way out still runs.

struct TSetupHalt {
  int exitCode = 1;
};
