#pragma once

// The records the book pipeline exchanges with its callers live in the public interface.

#include "tavisk/tavisk_bookscan_pipeline.hpp"
