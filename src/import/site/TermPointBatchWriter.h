#pragma once
// Writes many new terminal points with few statements: rows are collected and inserted in
// batches of BatchRows per statement (one statement text for every full batch, so the
// connection keeps it prepared). The caller holds the transaction.
#include <QSqlDatabase>
#include <QString>

#include <utility>
#include <vector>

class TTermPointBatchWriter
{
public:
    static constexpr int BatchRows = 250;

    explicit TTermPointBatchWriter(const QSqlDatabase &aCon) : mCon(aCon) {}
    ~TTermPointBatchWriter() = default;

    void add(int aTermRowSeqNo, const QString &aTermNo);
    void flush();
    int written() const { return mWritten; }

private:
    QSqlDatabase mCon;
    std::vector<std::pair<int, QString>> mPending;
    int mWritten = 0;
};
