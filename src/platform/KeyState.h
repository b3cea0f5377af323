#pragma once
// Whether a modifier key is held down right now, and whether the developer's environment
// asks for the developer logon.
bool IsShiftDown();
bool IsCtrlDown();
bool IsAltDown();

// Only debug builds know a developer environment: QUILLON_DEV_ENVIRONMENT=1 turns it on.
// Release builds answer false.
bool IsDevEnvironmentRunning();
