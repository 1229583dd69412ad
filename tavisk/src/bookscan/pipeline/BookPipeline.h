#pragma once

// The book pipeline's exported driver class lives in the public interface.

#include "tavisk/tavisk_bookscan_pipeline.hpp"
