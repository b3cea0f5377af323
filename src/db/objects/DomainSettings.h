#pragma once
// What the domain objects take from the application state: the project defaults for new cables,
// the automatic segment length switch, and the data-access object whose cable gateway stores the
// main status. The application state fills it at logon (and on a change of the settings).
class TDbObj;

struct TDomainSettings {
    int DefMaxNormalVd = 2;                 // per cent
    int DefMaxStartVd = 20;                 // per cent
    double StdCurrentCorrectionFactor = 1;
    bool AutomaticSegmentLength = false;
    TDbObj *Db = nullptr;                   // the open project
};

TDomainSettings &DomainSettings();
