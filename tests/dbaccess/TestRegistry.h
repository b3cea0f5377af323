#pragma once
// The test classes of this executable register in the shared registry.
#include "TestClassRegistry.h"
