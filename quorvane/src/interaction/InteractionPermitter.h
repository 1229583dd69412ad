#pragma once

#include <boost/function.hpp>

#include "interaction/InteractionState.h"

// Asked by a navigation handler before it starts; the default one agrees while nothing holds
// the capture.
using InteractionPermitter = boost::function<bool(const InteractionState&)>;

inline bool defaultInteractionPermitter(const InteractionState& interaction) {
  return !interaction.captured();
}
