/*
 * Registers on construction and unregisters on destruction, so the provider keeps no dangling
 * pointer.
 */
#include "core/UnitsListener.h"

#include "core/UnitsProvider.h"

UnitsListener::UnitsListener() { UnitsProvider::getInstance().addListener(this); }

UnitsListener::~UnitsListener() { UnitsProvider::getInstance().removeListener(this); }
