#pragma once
// The names a product import compares with, read once per import (one statement per table):
// cables, cable types, cable specifications, segregation codes, locations and equipment with
// their keys. Found without regard to case or surrounding blanks.
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

class TExistingNames
{
public:
    explicit TExistingNames(const QSqlDatabase &aCon);

    bool cable(const QString &aName) const { return mCables.contains(key(aName)); }
    bool cableType(const QString &aName) const { return mCableTypes.contains(key(aName)); }
    bool cableSpec(const QString &aCode) const { return mCableSpecs.contains(key(aCode)); }
    bool segregation(const QString &aCode) const { return mSegregations.contains(key(aCode)); }
    bool location(const QString &aCode) const { return mLocations.contains(key(aCode)); }
    bool tag(const QString &aTagNo) const { return mTags.contains(key(aTagNo)); }
    // The equipment's key, 0 for none (also for an empty name).
    int tagSeqNo(const QString &aTagNo) const { return mTags.value(key(aTagNo)); }
    void addTag(const QString &aTagNo, int aSeqNo) { mTags.insert(key(aTagNo), aSeqNo); }

private:
    static QString key(const QString &aName);
    static QSet<QString> read(const QSqlDatabase &aCon, const QString &aSql);

    QSet<QString> mCables, mCableTypes, mCableSpecs, mSegregations, mLocations;
    QHash<QString, int> mTags;
};
