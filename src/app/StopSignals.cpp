#include "app/StopSignals.h"

#include <csignal>

namespace hh::app::StopSignals {
namespace {

volatile std::sig_atomic_t s_Requested = 0;

void OnSignal(int signal) {
    if (s_Requested != 0) {
        // The orderly stop did not come in time for the user: leave the way the signal would have.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    s_Requested = signal;
}

} // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int Requested() { return s_Requested; }

} // namespace hh::app::StopSignals
