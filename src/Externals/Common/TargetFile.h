#pragma once
// A file written under a temporary name beside its target and renamed over it only when complete,
// so that a failed or interrupted write never leaves half a workbook behind.
#include <QString>

class TTargetFile
{
public:
    explicit TTargetFile(const QString &aTarget); // throws when the folder cannot be written
    ~TTargetFile();                               // removes the temporary file unless committed
    TTargetFile(const TTargetFile &) = delete;
    TTargetFile &operator=(const TTargetFile &) = delete;

    const QString &temporaryPath() const { return mTemporary; }
    const QString &target() const { return mTarget; }
    void commit(); // renames the temporary file over the target

private:
    QString mTarget;
    QString mTemporary;
    bool mCommitted = false;
};
