#include "Choice.h"

#include "SetupEngine.h"
#include "SetupWorkInterface.h"

namespace {

void loadChoiceSeries(TSetupEngine& engine, const TIniFile* iniFile, const QString& baseName)
{
  // The unnumbered section may be missing without ending the numbered ones.
  auto first = std::make_shared<TChoice>();
  if (first->LoadFromIniFile(iniFile, baseName))
    engine.ChoiceList << first;
  for (int n = 1;; ++n) {
    auto choice = std::make_shared<TChoice>();
    if (!choice->LoadFromIniFile(iniFile, baseName + QString::number(n)))
      return;
    engine.ChoiceList << choice;
  }
}

void setChoice(TSetupEngine& engine, const TChoiceOption& option)
{
  engine.Work().SetSystemVar(engine, option.VarName, option.VarValue);
  engine.Log(QStringLiteral("Set choice: %1=%2").arg(option.VarName, option.VarValue));
}

void goOn(TSetupEngine& engine)
{
  engine.NextStep = stVerifyUserRights;
  engine.ExecuteStep();
}

}  // namespace

void LoadChoices(TSetupEngine& engine, const TIniFile* iniFile, const QString& baseName)
{
  engine.ChoiceList.clear();
  engine.ChoiceIndex = 0;
  engine.ChoiceState = ch_ask;
  loadChoiceSeries(engine, iniFile, baseName);
  if (engine.InstallMode == 1)
    loadChoiceSeries(engine, iniFile, QStringLiteral("I") + baseName);
  else if (engine.InstallMode == 2)
    loadChoiceSeries(engine, iniFile, QStringLiteral("U") + baseName);
}

void ExecuteChoices(TSetupEngine& engine)
{
  const int count = int(engine.ChoiceList.size());
  if (engine.Silent) {
    for (const std::shared_ptr<TChoice>& choice : std::as_const(engine.ChoiceList))
      if (choice->SilentSelectedOption() && choice->CheckConditions())
        setChoice(engine, *choice->SilentSelectedOption());
    goOn(engine);
    return;
  }
  if (engine.ChoiceState == ch_set) {
    const TChoice* shown = engine.SelectedChoice();
    if (shown && shown->SelectedOption())
      setChoice(engine, *shown->SelectedOption());
    if (engine.ChoiceIndex >= count - 1) {
      goOn(engine);
      return;
    }
    ++engine.ChoiceIndex;
    engine.ChoiceState = ch_ask;
  }
  // The choices whose conditions do not hold are passed over one after the other; a condition
  // is tested only when the walk reaches it, after the earlier choices set their variables.
  while (engine.ChoiceIndex >= 0 && engine.ChoiceIndex < count) {
    if (engine.SelectedChoice()->CheckConditions()) {
      engine.ChoiceState = ch_set;
      engine.NotifyStep(saUpdate, smChoice);
      return;
    }
    ++engine.ChoiceIndex;
  }
  goOn(engine);
}
