#include <gtest/gtest.h>

#include "Tavoram_W.h"

TEST(Smoke, EngineLinks) { SUCCEED(); }
