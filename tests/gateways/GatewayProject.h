#pragma once
// Real project databases (version 50, made by the program's creator and upgrader) for the
// gateway tests on both engines, each holding the small network and cables below. The project
// is built once per engine and copied for every test (a file copy, a PostgreSQL template).
//
// Network: nodes N1 (L1, origin), N2 (L1), N3 (L2), N4 (L3, 1.2345/2/3), two nodes "NX"
// (L2, L3) and N7 (unused). NC1 N1->N2 (cableway 10.5 m, TRAY300), NC2 N2->N3 (20 m, TRAY300),
// NC3 N3->N4 (4.25 m, TRAY600). Segments S1 (NC1, LV, fill 0), S2 (NC2, LV), S3 (NC3, HV),
// S4 (NC3, LV, no cables).
// Cables: W-101 (LV, ROU, S1+S2), W-102 (LV, CR), W-1010 (HV, ROU, PULL, S1+S2+S3, laid N3->N1),
// X-200 (LV, REL, no ends, S3), w-101a (HV, CR). Tags P-101, M-201 and one literally named "T%".
#include "DbObj.h"
#include "DbTestEngines.h"

#include <memory>

namespace GatewayProject {

// Cable keys of the fixture.
enum : int { W101 = 1, W102 = 2, W1010 = 3, X200 = 4, W101A = 5 };
enum : int { TagP101 = 1, TagM201 = 2, TagTPercent = 3 };
enum : int { N1 = 1, N2 = 2, N3 = 3, N4 = 4, NX_L2 = 5, NX_L3 = 6, N7 = 7 };
enum : int { S1 = 1, S2 = 2, S3 = 3, S4 = 4 };

// A connected data-access object on a fresh copy of the fixture project of aEngine.
std::unique_ptr<TDbObj> Open(TEngineFixture &aFixture, const QString &aEngine);

// Runs one statement that the fixture makes itself; fails the program on error.
void Exec(TDbObj &aDb, const QString &aSql);

} // namespace GatewayProject
