#pragma once
// The results service lives with its rules in data/stats/.
#include "data/stats/GameStatsService.h"
