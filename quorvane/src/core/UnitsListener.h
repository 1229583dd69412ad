#pragma once

#include "core/Units.h"

// Something that shows lengths in the user's units; registered with the UnitsProvider for its
// whole life.
class UnitsListener {
 public:
  UnitsListener();
  virtual ~UnitsListener();
  UnitsListener(const UnitsListener&) = delete;
  UnitsListener& operator=(const UnitsListener&) = delete;

  virtual void updateUnits(Units units) = 0;
};
