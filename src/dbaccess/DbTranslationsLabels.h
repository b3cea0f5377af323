#pragma once
// Gateway of TRANSLATIONS_LABELS: the report labels (1 to 52) in each language.
#include "DbTable.h"

#include <QStringList>

class TDbTranslationsLabels : public TDbTable
{
public:
    explicit TDbTranslationsLabels(TDbObj &aDb) : TDbTable(aDb) {}

    void Add(int LabelIdentifier, int LanguageSeqNo, const QString &s) const;
    void Delete(int LabelIdentifier, int LanguageSeqNo) const;
    void DeleteAllButBaseLang(int BaseLang) const;
    // Text of the label in the language, empty when none.
    QString Get(int LabelIdentifier, int LanguageSeqNo) const;
    // Raises on failure; -1 when no label of the language has the text.
    int GetLabelIdentifier(int LanguageSeqNo, const QString &s) const;
    // Raises on failure.
    bool HasTranslations(int LangSeqNo) const;
    void LoadTable(QStringList &) const {}
    // Gives every report label without a base-language text its built-in English text; labels
    // that have one are kept. Nothing without a base language (BaseLanguageSeqNo < 0).
    void WriteReportLabelsToDb() const;
};
