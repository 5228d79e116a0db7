/*
 * Sets the load dialog's first choices per file type. Start and idle are chosen for every type, a
 * switch adds what each type brings, and for *.zf2 and *.zfd anything the file holds no data for
 * is then withdrawn. ApplyLoadFlags and EnableAllFlows set the model's flags before and after a
 * load.
 */
#include "files/loaddefaults.h"

#include "model/calibration.h"

SLoadDefaults DefaultLoad(ECalibrationFileType type, const SFileContents &contents)
{
  SLoadDefaults d;
  // Start and idle curves are offered and taken for every type.
  d.OthersOffered[0] = d.OthersOffered[1] = true;
  d.OthersTaken[0] = d.OthersTaken[1] = true;
  d.Selection.Start = d.Selection.Idle = true;
  switch (type) {
  case ECalibrationFileType::Kvd:
    d.SourceChoice = false;
    d.Selection.CopyMode = true;
    break;
  case ECalibrationFileType::Zfd:
    for (int k : {2, 3})
      d.OthersOffered[std::size_t(k)] = d.OthersTaken[std::size_t(k)] = true;
    d.Selection.Temperature = d.Selection.CoilCharge = true;
    d.ParametersOffered = d.Selection.Parameters = true;
    break;
  case ECalibrationFileType::Zf2:
    d.OthersOffered.fill(true);
    d.OthersTaken.fill(true);
    d.Selection.Temperature = d.Selection.CoilCharge = true;
    d.ParametersOffered = d.Selection.Parameters = true;
    break;
  default:
    break;
  }
  // Curve box k stays only when the file holds flow 0 of other calibration k. The four Selection
  // flags then follow boxes 0 to 3, so a *.zf2 without data for curve 3 loads no temperature
  // curve.
  if (type == ECalibrationFileType::Zf2 || type == ECalibrationFileType::Zfd) {
    for (std::size_t k = 0; k < d.OthersOffered.size(); ++k)
      if (!contents.HoldsFlow(1, int(k), 0))
        d.OthersOffered[k] = d.OthersTaken[k] = false;
    d.Selection.Start = d.OthersTaken[0];
    d.Selection.Idle = d.OthersTaken[1];
    d.Selection.CoilCharge = d.OthersTaken[2];
    d.Selection.Temperature = d.OthersTaken[3];
    // A file without parameters must never put zeros over the program's blocks.
    d.ParametersOffered = d.Selection.Parameters = contents.HoldsMain() || contents.HoldsExtra();
  }
  return d;
}

void ApplyLoadFlags(TAllCalibration &calibrations, const std::array<bool, 8> &othersTaken)
{
  for (int i = 0; i < calibrations.WorkCount(); ++i)
    calibrations.GetCalibration(0, i)->SetEnabled(true);
  for (int i = 0; i < calibrations.OtherCount(); ++i)
    calibrations.GetCalibration(1, i)->SetEnabled(othersTaken[std::size_t(i)]);
}

void EnableAllFlows(TAllCalibration &calibrations)
{
  // The inner loop runs until GetCalibration returns null for the group.
  for (int g = 0; g < 2; ++g)
    for (int i = 0; TCalibration *c = calibrations.GetCalibration(g, i); ++i) {
      c->SetEnabled(true);
      c->SetVisibleData(true);
    }
}

