#pragma once
// Logout and shutdown end the training as broken off, with its protocol and hand-back
// saved: SIGTERM, SIGHUP and SIGINT only set a flag that the frame loop reads.

namespace qx {

// Installs the handlers (once, in the program's entry).
void CatchStopSignals();
bool StopRequested();

} // namespace qx
