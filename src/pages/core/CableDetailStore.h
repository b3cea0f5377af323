#pragma once
// Writes what the cable page edits, whole or not at all: the cable row, its end tags, glands and
// nodes and its via nodes in one transaction. A user who may only record progress on site
// (service-edit access) writes the pulled and installed lengths and the connection remark alone.
// Also the page's checks of a cable name for copy and rename, and its copy and delete.
#include <QList>
#include <QString>

class TDbCableTag;
class TDbObj;

class TCableDetailStore
{
public:
    explicit TCableDetailStore(TDbObj &aDb) : FDb(aDb) {}

    struct TViaNode {
        int NodeSeqNo;
        QString NodeNo;
    };
    // The cable's via nodes in their order with their names, in one statement.
    QList<TViaNode> ViaNodes(int aCableSeqNo) const;
    // Empty on success; otherwise the reason, with nothing written. A cable changed by someone
    // else since it was loaded is refused.
    QString Save(TDbCableTag &aCable, const QList<int> &aViaNodes, bool aFullRights) const;
    // Stores the installation method alone.
    QString SaveInstallationMethod(int aCableSeqNo, int aMethod) const;
    // A cable of that name exists, in any letter case.
    bool NameTaken(const QString &aName) const;
    // The new cable's key, or -1 with the reason in aError.
    int Copy(const TDbCableTag &aSource, const QString &aNewName, QString &aError) const;
    // False with the reason when nothing was deleted.
    bool Delete(int aCableSeqNo, QString &aError) const;

private:
    void WriteAll(TDbCableTag &aCable, const QList<int> &aViaNodes) const;
    void WriteSiteProgress(const TDbCableTag &aCable) const;

    TDbObj &FDb;
};
