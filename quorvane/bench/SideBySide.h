// Timing ours and a peer in turns within one benchmark, so that both see the same load.
#pragma once

#include <string>

#include "BenchClock.h"

namespace bench {

// Runs ours, then the peer, every iteration; the iteration time is ours. The counters hold
// both medians and their ratio (below 1: ours is faster). Use with UseManualTime().
template <typename Ours, typename Peer>
void runBesidePeer(benchmark::State& state, const char* peerName, Ours&& ours, Peer&& peer) {
  runInTurns(state, std::string(peerName) + "_ms", "ratio", ours, peer);
}

}  // namespace bench
