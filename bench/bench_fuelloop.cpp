// The closed loop of fuel corrections on the virtual ECU's engine model (an engine lean by 10 %
// over a region of "INJ 1", driven through steady operating points held 1.5 s each, as a car is
// driven; a 150 ms sensor delay, compensated): the driving time until every cell the drive filled
// runs within 2 % of the target and stays there, for the default settings and as the period and
// the change limit per period vary. Beside it, the largest change outside the lean region.
// Run: build/bin/bench_fuelloop [longest-minutes]

#include "simulateddrive.h"

#include <QCoreApplication>
#include <cstdio>
#include <array>
#include <optional>
#include <vector>

namespace {

struct SResult {
  std::optional<double> ConvergedS;   // none: not within the longest drive
  TSimulatedDrive::SOutcome Outcome;
};

// Converged: from that period on, every cell the whole drive filled runs within 2 % of the target.
SResult Converge(const SFuelLoopSettings &settings, double longestS)
{
  TSimulatedDrive drive(150, 150.0, settings, 1.0);
  using TCells = std::array<std::array<bool, 27>, 16>;
  std::vector<std::pair<double, TCells>> periods;   // after each period, which cells run within 2 %
  while (drive.SimulatedS() < longestS) {
    drive.Drive(settings.PeriodS);
    TCells within{};
    for (int f = 0; f < 16; ++f)
      for (int p = 0; p < 27; ++p)
        within[std::size_t(f)][std::size_t(p)] = drive.RunsWithinTwoPercent(f, p);
    periods.emplace_back(drive.SimulatedS(), within);
  }
  SResult result;
  result.Outcome = drive.Outcome();
  for (auto period = periods.rbegin(); period != periods.rend(); ++period) {
    bool all = true;
    for (int f = 0; f < 16; ++f)
      for (int p = 0; p < 27; ++p)
        all = all && (!drive.WasVisited(f, p) || period->second[std::size_t(f)][std::size_t(p)]);
    if (!all)
      break;
    result.ConvergedS = period->first;
  }
  return result;
}

void Print(const char *label, const SFuelLoopSettings &settings, double longestS)
{
  const SResult r = Converge(settings, longestS);
  std::printf("%-10s period %5.1f s  step %4.1f %%  converged after %s  cells %2d  largest change outside %.2f %%%s\n",
              label, settings.PeriodS, settings.StepPercent,
              r.ConvergedS ? qPrintable(QStringLiteral("%1 s").arg(*r.ConvergedS, 5, 'f', 0)) : "never  ",
              r.Outcome.Visited, r.Outcome.LargestOutsideChange, r.Outcome.LockedMoved ? "  LOCKED FLOW MOVED" : "");
}

}   // namespace

int main(int argc, char **argv)
{
  QCoreApplication app(argc, argv);
  const double longestS = (argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 20.0) * 60.0;
  std::printf("closed-loop fuel corrections, 10 %% lean region, steps drive at driving pace, longest %.0f s\n",
              longestS);
  Print("default", SFuelLoopSettings{}, longestS);
  for (double period : {5.0, 10.0, 30.0, 60.0})
    Print("period", SFuelLoopSettings{period, 5.0, 1.0}, longestS);
  for (double step : {2.0, 10.0, 15.0})
    Print("step", SFuelLoopSettings{15.0, step, 1.0}, longestS);
  return 0;
}
