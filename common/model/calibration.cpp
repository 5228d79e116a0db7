/*
 * The ECU's calibration tables and the edits made to them. TFlow holds one curve of values over an
 * axis, and stores each value only after clamping it to its limits and rounding it to a multiple
 * of its step. TCalibration owns a fixed number of flows that share limits, step and axis, and
 * passes most calls on to each of them. TAllCalibration builds every calibration from the static
 * rows below, owns them, and copies their whole state out and back in through one flat flow
 * numbering. Disabled flows refuse SetPoint, SetAll, limit and color changes, and the constructor
 * and CreateFlows depend on that.
 */
#include "model/calibration.h"

#include "model/calibrationhistory.h"
#include "model/calibrationorigin.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

// These arrays are only templates: each flow copies its own points from one of them, so a later
// SetPoints with axis values changes that flow's copy and no other calibration.
const double RpmAxis27[27] = {610,  651,  698,  751,  814,  888,  977,  1085,  1221,
                              1395, 1628, 1953, 2441, 2604, 2790, 3005, 3255,  3551,
                              3906, 4340, 4883, 5580, 6510, 7813, 9766, 13021, 19531};
const double RpmAxis18[18] = {476, 500, 526, 556, 588, 625,  667,  714,  769,
                              833, 909, 1000, 1111, 1250, 1429, 1667, 2000, 2500};
const double TempAxis16[16] = {-30, -20, -10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
const double VoltAxis16[16] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

TBaseClass::~TBaseClass() = default;

// ---------------------------------------------------------------------------------------------
// TFlow

TFlow::TFlow(int pointCount, const double *axisValues, std::uint32_t color, double step)
    : FPointCount(std::clamp(pointCount, 1, MaxPoints)), FColor(color) {
  // A step that is not positive would make every value NaN; fall back to whole units.
  FStep = step > 0.0 ? step : 1.0;
  // pointCount has already been clamped, so only that many axis values are read from the array.
  if (axisValues)
    std::copy(axisValues, axisValues + FPointCount, FAxis);
}

TFlow::~TFlow() = default;

std::uint32_t TFlow::GetColor() const { return FColor; }

void TFlow::SetColor(std::uint32_t color) {
  // A disabled flow keeps its color, while TCalibration::SetColor still stores the calibration's
  // own color.
  if (FEnabled)
    FColor = color;
}

bool TFlow::IsEnabled() const { return FEnabled; }
bool TFlow::IsVisibleData() const { return FVisibleData; }
QString TFlow::TypeName() const { return QStringLiteral("TFlow *"); }
int TFlow::Count() const { return FPointCount; }

// Goes through SetPoint, so the freeze rule runs at each point and the flow is marked as holding
// data.
void TFlow::SetAll(double x) {
  if (!FEnabled)
    return;
  for (int i = 0; i < FPointCount; ++i)
    SetPoint(i, x);
}

void TFlow::AddToAll(double d) {
  if (!FEnabled)
    return;
  // Each value is read just before it is stored: with a freeze point set, earlier steps may
  // already have moved the later points.
  for (int i = 0; i < FPointCount; ++i)
    SetPoint(i, Value(i) + d);
}

// -1 clears the freeze point. The whole value array is copied into the snapshot here, so later
// edits measure their rise from the values as they stood at this moment.
void TFlow::SetFreezePoint(int index) {
  if (!FEnabled || index < -1 || index >= FPointCount)
    return;
  FFreezePoint = index;
  std::copy(std::begin(FValues), std::end(FValues), FSnapshot);
}

// The type name and count are compared before the cast. Values are written through the target's
// SetPoint, so a disabled target keeps its values, and the target's limits and freeze rule apply.
void TFlow::CopyTo(TBaseClass *target) const {
  if (!target || target->TypeName() != TypeName() || target->Count() != Count())
    return;
  auto *flow = dynamic_cast<TFlow *>(target);
  if (!flow)
    return;
  for (int i = 0; i < FPointCount; ++i)
    flow->SetPoint(i, FValues[i]);
}

void TFlow::SetEnabled(bool enabled) { FEnabled = enabled; }
void TFlow::SetVisibleData(bool visible) { FVisibleData = visible; }
double TFlow::GetMax() const { return FMax; }
double TFlow::GetMin() const { return FMin; }
double TFlow::GetStep() const { return FStep; }

double TFlow::Normalize(double x) const {
  // A NaN fails this test and becomes FMin.
  if (!(x >= FMin))
    x = FMin;
  if (x > FMax)
    x = FMax;
  // Nearest multiple of the step, halves upward. The small allowance keeps decimal halves such as
  // 0.5125 at step 0.025 from falling just below the half in binary and rounding down.
  const double q = (FStep * 0.5 + x) / FStep;
  // At step 0.025, x = 0.5125 gives q = 0.525 / 0.025 = 21, which stores 0.525. x = 0.51 gives q =
  // 20.9, which floors to 20 and stores 0.5.
  return std::floor(q + 1e-9) * FStep;
}

double TFlow::SetPoint(int i, double x) {
  if (!FEnabled || i < 0 || i >= FPointCount)
    return -1.0;
  FValues[i] = Normalize(x);
  // The freeze rule receives the requested x, not the rounded value, so the neighbours follow the
  // rise that was asked for.
  ApplyFreezeRule(i, x);
  FHoldsData = true;
  return FValues[i];
}

// Works like SetPoint but without the freeze rule: only point i changes. TAutotune::Accept writes
// its proposals this way, so each accepted cell moves alone.
double TFlow::SetValue(int i, double x) {
  if (!FEnabled || i < 0 || i >= FPointCount)
    return -1.0;
  FValues[i] = Normalize(x);
  FHoldsData = true;
  return FValues[i];
}

// Moves the points strictly between the freeze point f and the edited point k in proportion to
// their axis distance from f, always from the snapshot, so repeated edits never add up.
void TFlow::ApplyFreezeRule(int k, double x) {
  const int f = FFreezePoint;
  if (f < 0 || f == k || f >= FPointCount)
    return;
  // For example, freeze point 0 sits at axis 610 and the edited point 2 at axis 698, with a
  // snapshot value of 10 and a new x of 12. That gives a rise of 2 and a span of 88, so point 1
  // (axis 651) becomes its snapshot value plus 2 × 41 / 88, about 0.93, before normalizing.
  const double span = FAxis[k] - FAxis[f];
  // Equal axis values (only possible after SetPoints with raw axis values) give no proportion;
  // leave the points as they are rather than store NaN results.
  if (span == 0.0)
    return;
  const double rise = x - FSnapshot[k];
  if (k > f) {
    for (int j = f + 1; j < k; ++j)
      FValues[j] = Normalize(FSnapshot[j] + rise * (FAxis[j] - FAxis[f]) / span);
  } else {
    // Dividing by -span equals dividing by FAxis[f] - FAxis[k], so this is the same proportion
    // measured from f toward k.
    for (int j = k + 1; j < f; ++j)
      FValues[j] = Normalize(FSnapshot[j] + rise * (FAxis[f] - FAxis[j]) / -span);
  }
}

// n is cut to the points from first onward. Each value passes through SetPoint before its axis
// value is stored, so the freeze rule for that point still uses the old axis value.
void TFlow::SetPoints(const double *values, const double *axisValues, int n, int first) {
  if (!FEnabled || !values || first < 0 || first >= FPointCount || n <= 0)
    return;
  n = std::min(n, FPointCount - first);
  for (int k = 0; k < n; ++k) {
    SetPoint(first + k, values[k]);
    if (axisValues)
      FAxis[first + k] = axisValues[k];
  }
}

// Either pointer may be null to skip that array. Returns how many points were copied, or 0 when
// first or n is out of range.
int TFlow::GetPoints(double *values, double *axisValues, int n, int first) const {
  if (first < 0 || first >= FPointCount || n <= 0)
    return 0;
  n = std::min(n, FPointCount - first);
  for (int k = 0; k < n; ++k) {
    if (values)
      values[k] = FValues[first + k];
    if (axisValues)
      axisValues[k] = FAxis[first + k];
  }
  return n;
}

// An index out of range reads as 0 rather than failing.
double TFlow::Value(int i) const { return i >= 0 && i < FPointCount ? FValues[i] : 0.0; }

// The cast truncates toward zero, so an axis value of 610.7 becomes 610, and Resample samples at
// that whole number. Values that are not finite read as 0.
int TFlow::AxisValue(int i) const {
  if (i < 0 || i >= FPointCount || !std::isfinite(FAxis[i]))
    return 0;
  return static_cast<int>(std::clamp(FAxis[i], -2147483648.0, 2147483647.0));
}

int TFlow::FreezePoint() const { return FFreezePoint; }
bool TFlow::IsLogarithmic() const { return FLogarithmic; }
void TFlow::SetLogarithmic(bool logarithmic) { FLogarithmic = logarithmic; }

void TFlow::SetMax(double x) {
  if (FEnabled)
    FMax = x;
}

void TFlow::SetMin(double x) {
  if (FEnabled)
    FMin = x;
}

// xs must ascend. With xs {600, 1000} and ys {10, 20}, x = 800 gives 10 + 200 / 400 × 10 = 15.
// Above the last node the curve holds its last value.
double TFlow::Interpolate(const double *xs, const double *ys, int n, double x) {
  if (n < 1 || !xs || !ys)
    return 0.0;
  // At or below the first node the curve holds its first value: an idle curve that starts at
  // 600 rpm must not hand 0 degrees to the model's points below it. NaN lands here as well.
  if (!(x > xs[0]))
    return ys[0];
  if (x > xs[n - 1])
    return ys[n - 1];
  for (int i = 0; i + 1 < n; ++i) {
    // The left bound is strict, so an x exactly on node i + 1 returns ys[i + 1] unchanged.
    if (xs[i] < x && x <= xs[i + 1])
      return ys[i] + (x - xs[i]) / (xs[i + 1] - xs[i]) * (ys[i + 1] - ys[i]);
  }
  return 0.0;   // only reached when xs is not ascending
}

// Each point is first sampled into a local buffer and then handed to Assign. Because of this, the
// freeze rule never mixes partly resampled values.
void TFlow::Resample(const double *xs, const double *ys, int n) {
  if (!FEnabled)
    return;
  double values[MaxPoints];
  for (int i = 0; i < FPointCount; ++i)
    values[i] = Interpolate(xs, ys, n, AxisValue(i));
  Assign(values, FPointCount);
}

bool TFlow::HoldsData() const { return FHoldsData; }

void TFlow::Assign(const double *values, int n) {
  // Points beyond n are set to Normalize(0.0), which is FMin whenever FMin is above zero: for the
  // INJ maps that is 0.5. Unlike SetPoint, Assign does not check FEnabled.
  n = values ? std::clamp(n, 0, int(FPointCount)) : 0;
  for (int i = 0; i < FPointCount; ++i)
    FValues[i] = Normalize(i < n ? values[i] : 0.0);
  // A snapshot of the values that were replaced would carry them back into the new curve at the
  // next edit around the freeze point.
  if (FFreezePoint >= 0)
    std::copy(std::begin(FValues), std::end(FValues), FSnapshot);
  FHoldsData = true;
}

// Captures what SetState needs to put the flow back, including the snapshot and freeze point. It
// leaves out the limits, step, axis and logarithmic mark, which never change after construction.
SFlowState TFlow::State() const {
  SFlowState s;
  std::copy(std::begin(FValues), std::end(FValues), s.Values.begin());
  std::copy(std::begin(FSnapshot), std::end(FSnapshot), s.Frozen.begin());
  s.FreezePoint = FFreezePoint;
  s.Color = FColor;
  s.Enabled = FEnabled;
  s.VisibleData = FVisibleData;
  s.HoldsData = FHoldsData;
  return s;
}

void TFlow::SetState(const SFlowState &state) {
  // The values are written as stored, with no Normalize and no enabled check, because they came
  // from State.
  std::copy(state.Values.begin(), state.Values.end(), FValues);
  std::copy(state.Frozen.begin(), state.Frozen.end(), FSnapshot);
  // The clamp keeps a restored freeze point within this flow's points, with -1 still meaning none.
  FFreezePoint = std::clamp(state.FreezePoint, -1, int(FPointCount) - 1);
  FColor = state.Color;
  FEnabled = state.Enabled;
  FVisibleData = state.VisibleData;
  FHoldsData = state.HoldsData;
}

// ---------------------------------------------------------------------------------------------
// TCalibration

TCalibration::TCalibration(int flowCount, const QString &name, bool logarithmic,
                           std::uint32_t color, std::uint8_t kind, double lowerLimit,
                           double upperLimit, double step, int pointCount,
                           const double *axisValues)
    : FFlowCount(std::clamp(flowCount, 1, MaxFlows)), FName(name), FKind(kind), FColor(color) {
  for (int k = 0; k < FFlowCount; ++k) {
    // Limits and the zero fill are set before SetEnabled(false), because SetMax, SetMin and SetAll
    // do nothing on a disabled flow. FHoldsData is cleared afterwards because SetAll sets it.
    auto *flow = new TFlow(pointCount, axisValues, color, step);
    flow->SetMax(upperLimit);
    flow->SetMin(lowerLimit);
    flow->SetAll(0.0);
    flow->FHoldsData = false;
    flow->SetEnabled(false);
    flow->SetVisibleData(false);
    flow->SetLogarithmic(logarithmic);
    FFlows[k] = flow;
  }
}

// The calibration owns its flows and deletes each one here.
TCalibration::~TCalibration() {
  for (TFlow *flow : FFlows)
    delete flow;
}

std::uint32_t TCalibration::GetColor() const { return FColor; }

void TCalibration::SetColor(std::uint32_t color) {
  FColor = color;
  for (int k = 0; k < FFlowCount; ++k)
    FFlows[k]->SetColor(color);
}

// A calibration counts as always enabled; enabling happens per flow.
bool TCalibration::IsEnabled() const { return true; }
bool TCalibration::IsVisibleData() const { return FVisibleData; }
QString TCalibration::TypeName() const { return QStringLiteral("TCalibration *"); }
int TCalibration::Count() const { return FFlowCount; }

void TCalibration::SetAll(double x) {
  for (int k = 0; k < FFlowCount; ++k)
    FFlows[k]->SetAll(x);
}

void TCalibration::AddToAll(double d) {
  for (int k = 0; k < FFlowCount; ++k)
    FFlows[k]->AddToAll(d);
}

void TCalibration::SetFreezePoint(int index) {
  for (int k = 0; k < FFlowCount; ++k)
    FFlows[k]->SetFreezePoint(index);
}

void TCalibration::CopyTo(TBaseClass *target) const {
  if (!target || target->TypeName() != TypeName() || target->Count() != Count())
    return;
  auto *calibration = dynamic_cast<TCalibration *>(target);
  if (!calibration)
    return;
  for (int k = 0; k < FFlowCount; ++k)
    FFlows[k]->CopyTo(calibration->FFlows[k]);
}

void TCalibration::SetEnabled(bool enabled) {
  for (int k = 0; k < FFlowCount; ++k)
    FFlows[k]->SetEnabled(enabled);
}

void TCalibration::SetVisibleData(bool visible) {
  for (int k = 0; k < FFlowCount; ++k)
    FFlows[k]->SetVisibleData(visible);
  FVisibleData = visible;
}

// Every flow was built with the same limits and step, so the last flow speaks for all of them.
double TCalibration::GetMax() const { return FFlows[FFlowCount - 1]->GetMax(); }
double TCalibration::GetMin() const { return FFlows[FFlowCount - 1]->GetMin(); }
double TCalibration::GetStep() const { return FFlows[FFlowCount - 1]->GetStep(); }

TFlow *TCalibration::Flow(int k) { return k >= 0 && k < FFlowCount ? FFlows[k] : nullptr; }

const TFlow *TCalibration::Flow(int k) const {
  return k >= 0 && k < FFlowCount ? FFlows[k] : nullptr;
}

QString TCalibration::Name() const { return FName; }
std::uint8_t TCalibration::Kind() const { return FKind; }
QString TCalibration::XTitle() const { return FXTitle; }
QString TCalibration::YTitle() const { return FYTitle; }
void TCalibration::SetXTitle(const QString &title) { FXTitle = title; }
void TCalibration::SetYTitle(const QString &title) { FYTitle = title; }

void TCalibration::CreateFlows() {
  const int count = FFlowCount;
  // With two flows or fewer there are no inner flows to fill.
  if (count <= 2)
    return;
  TFlow *firstFlow = FFlows[0];
  TFlow *lastFlow = FFlows[count - 1];
  const bool firstEnabled = firstFlow->IsEnabled();
  const bool lastEnabled = lastFlow->IsEnabled();
  // The end flows are fixed: disabled for the duration, SetPoint cannot touch them.
  firstFlow->SetEnabled(false);
  lastFlow->SetEnabled(false);

  // Single precision throughout, so that the generated values are the same on every build.
  for (int i = 0; i < firstFlow->Count(); ++i) {
    int a = 0;
    float ya = static_cast<float>(firstFlow->Value(i));
    // Disabled inner flows are anchors and stay as they are. Each run of enabled flows between two
    // anchors is filled along the straight line between them. An enabled flow count - 2 closes the
    // last run against the last flow.
    for (int j = 1; j <= count - 2; ++j) {
      const bool enabled = FFlows[j]->IsEnabled();
      if (enabled && j != count - 2)
        continue;
      const int b = enabled ? j + 1 : j;
      const float yb = static_cast<float>(FFlows[b]->Value(i));
      const float s = (yb - ya) / (static_cast<float>(b) - static_cast<float>(a));
      float m = yb - s;
      for (int k = b - 1; k > a; --k) {
        // The value is truncated toward zero to half units before SetPoint normalizes it to the
        // step. For example, with an end value of 10 at flow 0 and 20 at flow 15, the slope is
        // 2/3, so flow 1 gets 10.667, which is stored as 10.5.
        FFlows[k]->SetPoint(i, std::trunc(2.0f * m) / 2.0f);
        m = m - s;
      }
      a = j;
      ya = static_cast<float>(FFlows[j]->Value(i));
    }
  }

  // The end flows get back whatever enabled state they had before the call.
  firstFlow->SetEnabled(firstEnabled);
  lastFlow->SetEnabled(lastEnabled);
}

// ---------------------------------------------------------------------------------------------
// TAllCalibration

namespace {

// One calibration in the order Build needs it. The row lists Max before Min, while the
// TCalibration constructor takes the lower limit first.
struct SCalibrationRow {
  const char *Name;
  std::uint8_t Kind;
  int Flows;
  int Points;
  const double *Axis;
  double Step;
  double Max;
  double Min;
  std::uint32_t Color;
  bool Logarithmic;
  const char *ValueTitle;
  const char *ArgumentTitle;
};

// The argument titles of "INJ Iddle" and "INJ Temperature" and the logarithmic mark of
// "INJ Iddle" are as the ECU tables have always had them.
const SCalibrationRow WorkRows[TAllCalibration::WorkCalibrations] = {
    {QT_TRANSLATE_NOOP("TAllCalibration", "UOZ Petrol 1"), 2, 16, 27, RpmAxis27, 0.5, 60, 0,
     255, true, QT_TRANSLATE_NOOP("TAllCalibration", "Angle"),
     QT_TRANSLATE_NOOP("TAllCalibration", "RPM")},
    {QT_TRANSLATE_NOOP("TAllCalibration", "UOZ LPG 1"), 2, 16, 27, RpmAxis27, 0.5, 60, 0,
     8388608, true, "Angle", "RPM"},
    {QT_TRANSLATE_NOOP("TAllCalibration", "UOZ Petrol 2"), 2, 16, 27, RpmAxis27, 0.5, 60, 0,
     12639424, true, "Angle", "RPM"},
    {QT_TRANSLATE_NOOP("TAllCalibration", "UOZ LPG 2"), 2, 16, 27, RpmAxis27, 0.5, 60, 0,
     32768, true, "Angle", "RPM"},
    {QT_TRANSLATE_NOOP("TAllCalibration", "INJ 1"), 3, 16, 27, RpmAxis27, 0.025, 6.0, 0.5,
     65280, true, QT_TRANSLATE_NOOP("TAllCalibration", "Time"), "RPM"},
    {QT_TRANSLATE_NOOP("TAllCalibration", "INJ 2"), 3, 16, 27, RpmAxis27, 0.025, 6.0, 0.5,
     16711935, true, "Time", "RPM"},
};

// Calibrations with a single flow, reached as group 1.
const SCalibrationRow OtherRows[TAllCalibration::OtherCalibrations] = {
    {QT_TRANSLATE_NOOP("TAllCalibration", "UOZ Start"), 1, 1, 18, RpmAxis18, 0.5, 60, 0, 0, true,
     "Angle", "RPM"},
    {QT_TRANSLATE_NOOP("TAllCalibration", "UOZ Iddle"), 1, 1, 18, RpmAxis18, 0.5, 35, 0, 32896,
     true, "Angle", "RPM"},
    {QT_TRANSLATE_NOOP("TAllCalibration", "UOZ Accumulation"), 1, 1, 16, VoltAxis16, 0.5, 50, 0,
     8388736, false, "Time", QT_TRANSLATE_NOOP("TAllCalibration", "Volts")},
    {QT_TRANSLATE_NOOP("TAllCalibration", "UOZ Temperature"), 1, 1, 16, TempAxis16, 0.5, 30, -30,
     8421376, false, "Angle", QT_TRANSLATE_NOOP("TAllCalibration", "Temp")},
    {QT_TRANSLATE_NOOP("TAllCalibration", "UOZ Knock"), 1, 1, 27, RpmAxis27, 1.0, 255, 0, 0, true,
     QT_TRANSLATE_NOOP("TAllCalibration", "Knock"), "RPM"},
    {QT_TRANSLATE_NOOP("TAllCalibration", "INJ Start"), 1, 1, 18, RpmAxis18, 1.0, 255, 0, 0, true,
     "Time", "RPM"},
    {QT_TRANSLATE_NOOP("TAllCalibration", "INJ Iddle"), 1, 1, 16, TempAxis16, 1.0, 128, 0, 0, true,
     "Time", "RPM"},
    {QT_TRANSLATE_NOOP("TAllCalibration", "INJ Temperature"), 1, 1, 16, TempAxis16, 1.0, 255, 0, 0,
     false, "Time", "RPM"},
};

// Uses the same context as the QT_TRANSLATE_NOOP marks. The unmarked titles such as "Angle" are
// the same source texts as the marked ones, so they are translated as well.
QString Tr(const char *text) { return QCoreApplication::translate("TAllCalibration", text); }

// The caller owns the returned calibration. Here that is TAllCalibration, which deletes it in its
// destructor.
TCalibration *Build(const SCalibrationRow &row) {
  auto *calibration = new TCalibration(row.Flows, Tr(row.Name), row.Logarithmic, row.Color,
                                       row.Kind, row.Min, row.Max, row.Step, row.Points, row.Axis);
  calibration->SetYTitle(Tr(row.ValueTitle));
  calibration->SetXTitle(Tr(row.ArgumentTitle));
  return calibration;
}

} // namespace

TAllCalibration::TAllCalibration()
    : FOrigin(std::make_unique<TCalibrationOrigin>()), FHistory(std::make_unique<TCalibrationHistory>(*this)) {
  for (int i = 0; i < WorkCalibrations; ++i)
    FWork[i] = Build(WorkRows[i]);
  for (int i = 0; i < OtherCalibrations; ++i)
    FOther[i] = Build(OtherRows[i]);
}

TAllCalibration::~TAllCalibration() {
  for (TCalibration *calibration : FWork)
    delete calibration;
  for (TCalibration *calibration : FOther)
    delete calibration;
}

// Group 0 holds the work calibrations and group 1 the others. nullptr for anything else is what
// ends the loops in Snapshot, Restore and HoldsData.
TCalibration *TAllCalibration::GetCalibration(int group, int index) {
  if (group == 0 && index >= 0 && index < WorkCalibrations)
    return FWork[index];
  if (group == 1 && index >= 0 && index < OtherCalibrations)
    return FOther[index];
  return nullptr;
}

const TCalibration *TAllCalibration::GetCalibration(int group, int index) const {
  return const_cast<TAllCalibration *>(this)->GetCalibration(group, index);
}

int TAllCalibration::WorkCount() const { return WorkCalibrations; }
int TAllCalibration::OtherCount() const { return OtherCalibrations; }

// Work calibration c, flow f maps to c × MaxFlows + f. The other calibrations each take one slot
// after all the work slots, and they accept flow 0 only. Any other combination gives -1.
int TAllCalibration::FlowIndex(int group, int calibration, int flow) {
  if (group == 0 && calibration >= 0 && calibration < WorkCalibrations && flow >= 0 &&
      flow < TCalibration::MaxFlows)
    return calibration * TCalibration::MaxFlows + flow;
  if (group == 1 && calibration >= 0 && calibration < OtherCalibrations && flow == 0)
    return WorkCalibrations * TCalibration::MaxFlows + calibration;
  return -1;
}

SCalibrationSnapshot TAllCalibration::Snapshot() const {
  SCalibrationSnapshot snapshot;
  // Counts calibrations across both groups, work first. Restore walks them in the same order, so
  // the colors and visibility land on the same calibrations.
  int visible = 0;
  for (int g = 0; g < 2; ++g)
    for (int i = 0; const TCalibration *c = GetCalibration(g, i); ++i) {
      snapshot.Colors[std::size_t(visible)] = c->GetColor();
      snapshot.Visible[std::size_t(visible++)] = c->IsVisibleData();
      for (int f = 0; f < c->Count(); ++f)
        snapshot.Flows[std::size_t(FlowIndex(g, i, f))] = c->Flow(f)->State();
    }
  return snapshot;
}

void TAllCalibration::Restore(const SCalibrationSnapshot &snapshot) {
  int visible = 0;
  for (int g = 0; g < 2; ++g)
    for (int i = 0; TCalibration *c = GetCalibration(g, i); ++i) {
      // Writes the field directly rather than calling SetColor, which would push the color to
      // every flow over the colors their own restored states hold.
      c->FColor = snapshot.Colors[std::size_t(visible)];
      c->FVisibleData = snapshot.Visible[std::size_t(visible++)];
      for (int f = 0; f < c->Count(); ++f)
        c->Flow(f)->SetState(snapshot.Flows[std::size_t(FlowIndex(g, i, f))]);
    }
}

// True as soon as any flow of any calibration has been written. A newly built object answers
// false, because the TCalibration constructor clears the flag.
bool TAllCalibration::HoldsData() const {
  for (int g = 0; g < 2; ++g)
    for (int i = 0; const TCalibration *c = GetCalibration(g, i); ++i)
      for (int f = 0; f < c->Count(); ++f)
        if (c->Flow(f)->HoldsData())
          return true;
  return false;
}

TCalibrationOrigin &TAllCalibration::Origin() { return *FOrigin; }
const TCalibrationOrigin &TAllCalibration::Origin() const { return *FOrigin; }
TCalibrationHistory &TAllCalibration::History() { return *FHistory; }
// Only stores the flag; nothing in this class reads it except IsTransferRunning.
void TAllCalibration::SetTransferRunning(bool running) { FTransferRunning = running; }
bool TAllCalibration::IsTransferRunning() const { return FTransferRunning; }
