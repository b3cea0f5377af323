#pragma once
// The marker file of a workstation update: the edit lines of a run that name %WSUPDATE% write
// into it.

// Makes the marker at its first use in a run and keeps its name in the globals; does nothing
// without a system folder.
void CreateWorkStationUpdateMarker();
