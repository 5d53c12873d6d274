#pragma once

// The mouse routing package in one include.
#include "zarn/mouse/event.h"
#include "zarn/mouse/index.h"
#include "zarn/mouse/phase.h"
