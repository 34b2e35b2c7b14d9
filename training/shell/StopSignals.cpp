/*
 * SIGTERM, SIGHUP and SIGINT only set a volatile sig_atomic_t flag that StopRequested polls;
 * repeated signals just set it again.
 */
#include "training/shell/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace qx {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }

} // namespace

void CatchStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    // No extra signals are blocked while the handler runs.
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &sa, nullptr);
}

bool StopRequested() { return stopRequested != 0; }

} // namespace qx
