#pragma once
// Lists of keys in statements: every key travels as a bound integer in an "IN (...)" list, and a
// long list is cut into statements of at most KeysPerStatement keys.
#include <QList>
#include <QString>

#include <functional>

class TQvxSQLQuery;

inline constexpr int KeysPerStatement = 500;

// Calls aWork once per chunk of aKeys with the parameter list (":K0, :K1, ...") for its IN
// list; aWork sets its statement and then binds the chunk with BindKeys.
void ForEachKeyChunk(const QList<int> &aKeys, const std::function<void(const QString &, const QList<int> &)> &aWork);
void BindKeys(TQvxSQLQuery &aQuery, const QList<int> &aChunk);
