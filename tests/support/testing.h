#pragma once

// What every test file includes.

#include "support/fake_clock.h"
#include "support/printers.h"
#include "support/temp_folder.h"
#include "support/waiting.h"

#include <gtest/gtest.h>
