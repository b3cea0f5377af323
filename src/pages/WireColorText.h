#pragma once
// How the cable page's wiring tab and connection dialog name a wire's colour.
#include <QString>

// The colour's description in the project's wire colour list and its code: "Blue (BU)".
QString WireColorText(const QString &aCode);
