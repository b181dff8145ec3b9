/*
 * Passes whenever the test program builds with Tavoram_W.h included and runs.
 */
#include <gtest/gtest.h>

#include "Tavoram_W.h"

TEST(Motor, LinksIntoTheTests) { SUCCEED(); }
