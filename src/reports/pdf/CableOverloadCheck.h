#pragma once
// The overload check over the cables of a list: area or width and weight of every segment on
// a cable's route, voltage drop at full load and at start, and current against the rating as
// the cable page tests it (CURRENT above CURR_CORR_FACTOR times the rating). Read in three
// statements whatever the number of cables.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

struct TOverloadResult
{
    QString CableName;
    bool Area = false, Weight = false, VoltageDrop = false, StartVoltageDrop = false, Current = false;

    bool Any() const { return Area || Weight || VoltageDrop || StartVoltageDrop || Current; }
    // The name ("#"-quoted) and "Overload" or "Ok" for area, weight, voltage drop, start voltage
    // drop and current, each followed by "#".
    QString RowText() const;
};

class TCableOverloadCheck
{
public:
    static bool CurrentExceeded(double aCurrent, double aCorrectionFactor, double aRating);
    // The result of every cable of aCables in their order (missing keys are skipped); aStep is
    // called once per cable. aTemperature is the project's ambient temperature.
    static std::vector<TOverloadResult> Check(const QSqlDatabase &aConn, const QList<int> &aCables, double aTemperature,
                                              const std::function<void()> &aStep = {});
    // Result column titles of the check's table.
    static const QStringList &ColumnTitles();
};
