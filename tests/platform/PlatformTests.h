#pragma once
// The platform tests share one executable: each test class registers itself in the shared
// registry and main() runs them all on a private HOME.
#include "TestClassRegistry.h"
#include "TestFiles.h"
#include "TestUnprivileged.h"

#include <QObject>
#include <QString>
