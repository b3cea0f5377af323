#pragma once
// File-attribute rules of a sub-option ("1,+1,*.exe"): before or after unpacking, the masks of
// files below the library folder get an attribute value set, added or taken away. Only the
// read-only bit has a meaning here: set, it takes every write bit away; cleared, the owner may
// write again. The other bits are noted once in the log and otherwise ignored.

#include "OptionItem.h"

#include <QString>
#include <QStringList>

#include <functional>

enum TFileAttrModes { faAdd, faSub, faSet, faError };

class TFileAttrOptionItem : public TOptionItem {
public:
  TFileAttrOptionItem(const QString& ainifilevalue = QString(), bool showErrors = false);
  std::unique_ptr<TOptionItem> Copy() const override { return std::make_unique<TFileAttrOptionItem>(*this); }

  void SetFromIniFileValue(const QString& aValue);
  // False when the attributes of some file could not be written.
  bool Apply(const QString& apath, bool silent, const std::function<void(const QString&)>& log) const;

  TFileAttrModes Mode() const { return fMode; }
  bool BeforeUnzip() const { return fBeforeUnzip; }
  const QStringList& FileList() const { return fFilelist; }
  int FileAttr() const { return fFileAttr; }

private:
  bool applyToFile(const QString& path, bool silent, const std::function<void(const QString&)>& log) const;

  TFileAttrModes fMode = faSet;
  bool fBeforeUnzip = false;
  QStringList fFilelist;
  int fFileAttr = 0;
  bool fShowErrors = false;
};

class TFileAttrOptionList : public TOptionList<TFileAttrOptionItem> {
public:
  // The rules as a sub-option carries them (FileAttr1, FileAttr2, ... as written).
  static TFileAttrOptionList FromRuleTexts(const QStringList& rules, bool showErrors);
  bool SetFileAttr(bool beforeUnzipItems, const QString& apath, bool silent,
                   const std::function<void(const QString&)>& log = {}) const;
  bool SetBeforeUnzipItems(const QString& apath, bool silent, const std::function<void(const QString&)>& log = {}) const
  {
    return SetFileAttr(true, apath, silent, log);
  }
  bool SetAfterUnzipItems(const QString& apath, bool silent, const std::function<void(const QString&)>& log = {}) const
  {
    return SetFileAttr(false, apath, silent, log);
  }
};

// Attribute errors are shown while this is set (the dialog's "Ok to all" clears it).
bool& ShowFileAttrErrors();
