#pragma once
// A licence-agreement text with the line count it must have to be accepted.

#include <QStringList>

class TAgreement {
public:
  QStringList Agreement;
  int AgreementSize = -1;
  bool Valid() const { return Agreement.size() == AgreementSize; }
};
