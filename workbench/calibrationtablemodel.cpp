/*
 * Presents a calibration as a flat table for Qt views, with one row per flow and one column per
 * point on the flows' shared axis. SetCalibration resets the whole model. SetReference,
 * SetPalette, SetProposals, SetStatistics and accepted edits go through Refresh, which recomputes
 * the value range and announces all cells and row headers as changed. data answers the standard
 * roles and custom ones for statistics, hits, online state, proposals and reference differences;
 * the foreground is derived from the background Background picks. Edits go to the Editor callback,
 * whose non-empty answer refuses them.
 */
#include "calibrationtablemodel.h"

#include "model/tableedit.h"
#include "contrast.h"

#include <QBrush>
#include <QFont>
#include <QLocale>
#include <algorithm>
#include <cmath>

TCalibrationTableModel::TCalibrationTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void TCalibrationTableModel::SetCalibration(TCalibration *calibration, int group, int index)
{
  beginResetModel();
  Shown = calibration;
  ShownGroup = group;
  ShownIndex = index;
  // The display decimals follow the calibration's step, or 1 when nothing is shown.
  Decimals = Shown ? TableEdit::Decimals(Shown->GetStep()) : 1;
  // Taken inside the reset, so views see the new range together with the new rows.
  TakeRange();
  endResetModel();
}

void TCalibrationTableModel::Refresh()
{
  TakeRange();
  // dataChanged needs a valid range, so with no rows or columns only the headers are announced.
  if (rowCount() > 0 && columnCount() > 0)
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  // Row headers depend on each flow's lock and data state, so they are announced too; std::max
  // keeps the range at 0 when there are no rows.
  Q_EMIT headerDataChanged(Qt::Vertical, 0, std::max(0, rowCount() - 1));
}

void TCalibrationTableModel::SetReference(std::optional<SCalibrationSnapshot> reference)
{
  Compared = std::move(reference);
  Refresh();
}

void TCalibrationTableModel::SetPalette(const QPalette &palette)
{
  Palette = palette;
  Dark = Contrast::IsDark(palette);
  Refresh();
}

void TCalibrationTableModel::TakeRange()
{
  // Only flows holding data count; with none, Low and High stay 0 and HeatColor gives every cell
  // the middle hue.
  bool any = false;
  Low = High = 0.0;
  if (!Shown)
    return;
  for (int f = 0; f < Shown->Count(); ++f) {
    const TFlow *flow = Shown->Flow(f);
    if (!flow->HoldsData())
      continue;
    for (int i = 0; i < flow->Count(); ++i) {
      const double v = flow->Value(i);
      Low = any ? std::min(Low, v) : v;
      High = any ? std::max(High, v) : v;
      any = true;
    }
  }
}

int TCalibrationTableModel::rowCount(const QModelIndex &parent) const
{
  return parent.isValid() || !Shown ? 0 : Shown->Count();
}

int TCalibrationTableModel::columnCount(const QModelIndex &parent) const
{
  return parent.isValid() || !Shown ? 0 : Shown->Flow(0)->Count();
}

QColor TCalibrationTableModel::HeatColor(double value) const
{
  // Blue for the lowest value of the calibration through green and yellow to red for the
  // highest; pale on a light palette, deep on a dark one, so the text reads on either.
  const double share = High > Low ? std::clamp((value - Low) / (High - Low), 0.0, 1.0) : 0.5;
  // Hue runs from 240 (blue) at the lowest value to 0 (red) at the highest: Low 10, High 30 and
  // value 25 give share 0.75 and hue 60, yellow.
  const int hue = int(240.0 * (1.0 - share));
  return Dark ? QColor::fromHsl(hue, 140, 70) : QColor::fromHsl(hue, 200, 205);
}

QColor TCalibrationTableModel::LockedBackground() const
{
  // 15% of the way from the base colour towards the text colour.
  return Contrast::Mix(Palette.color(QPalette::Base), Palette.color(QPalette::Text), 0.15);
}

std::optional<QBrush> TCalibrationTableModel::Background(const QModelIndex &index, const TFlow *flow,
                                                         const SAutotuneCell *proposal) const
{
  // A changing proposal colours the cell whatever the flow's state. A 7.5% change gives depth 45
  // and lightness 185 on a light palette, and 15% or more gives 140; on a dark palette lightness
  // stays 60.
  if (proposal && proposal->Changes) {
    // Green where more fuel is proposed, blue where less, the deeper the larger the change.
    const int depth = int(std::min(1.0, std::abs(proposal->ChangePercent()) / 15.0) * 90);
    return QBrush(proposal->Proposed > proposal->Current ? QColor::fromHsl(120, 160, Dark ? 60 : 230 - depth)
                                                         : QColor::fromHsl(210, 160, Dark ? 60 : 230 - depth));
  }
  if (!flow->HoldsData())
    return QBrush(Contrast::Mix(Palette.color(QPalette::Base), Palette.color(QPalette::Text), 0.25), Qt::BDiagPattern);
  if (!flow->IsEnabled())
    return QBrush(LockedBackground());
  if (!Proposals.empty())
    return std::nullopt;   // the proposals stand out on the plain grid
  const QColor heat = HeatColor(flow->Value(index.column()));
  if (Statistics) {
    // Shading by records: the busiest cell keeps its colour, the fewer records the more the
    // cell fades into the background.
    const double fade = 0.8 * (1.0 - data(index, HitsRole).toDouble());
    // A cell with a quarter of the busiest cell's records fades by 0.6 towards the base colour; a
    // cell with no records fades by 0.8, never fully.
    return QBrush(Contrast::Mix(heat, Palette.color(QPalette::Base), fade));
  }
  return QBrush(heat);
}

std::optional<double> TCalibrationTableModel::ReferenceValue(int row, int column) const
{
  if (!Compared)
    return std::nullopt;
  // FlowIndex maps the shown group, index and row to a flow of the snapshot; a negative result
  // means the row has no counterpart.
  const int at = TAllCalibration::FlowIndex(ShownGroup, ShownIndex, row);
  if (at < 0)
    return std::nullopt;
  const SFlowState &flow = Compared->Flows[std::size_t(at)];
  if (!flow.HoldsData)
    return std::nullopt;
  return flow.Values[std::size_t(column)];
}

QVariant TCalibrationTableModel::data(const QModelIndex &index, int role) const
{
  if (!Shown || !index.isValid())
    return {};
  // The grid asks every role of every cell at each paint: each role takes only what it needs.
  const TFlow *flow = Shown->Flow(index.row());
  // Proposal lookup is a linear search, skipped entirely when there are no proposals.
  const SAutotuneCell *proposal = Proposals.empty() ? nullptr : ProposalAt(index.row(), index.column());
  switch (role) {
  case Qt::DisplayRole:
    // A changing proposal shows its proposed value in place of the stored one; empty flows show no
    // text.
    if (proposal && proposal->Changes)
      return Locale.toString(proposal->Proposed, 'f', Decimals);
    return flow->HoldsData() ? Locale.toString(flow->Value(index.column()), 'f', Decimals) : QString();
  case Qt::EditRole:
    // The editor starts from the stored value even where a proposal is displayed.
    return Locale.toString(flow->Value(index.column()), 'f', Decimals);
  case Qt::TextAlignmentRole:
    return int(Qt::AlignRight | Qt::AlignVCenter);
  case Qt::BackgroundRole:
    if (const std::optional<QBrush> brush = Background(index, flow, proposal))
      return *brush;
    return {};
  case Qt::ForegroundRole: {
    // Greyed where locked, yet as readable as any other cell.
    if (flow->HoldsData() && !flow->IsEnabled() && !(proposal && proposal->Changes))
      return QBrush(Contrast::Readable(Contrast::Mix(Palette.color(QPalette::Base), Palette.color(QPalette::Text), 0.6),
                                       LockedBackground(), Contrast::Text));
    const std::optional<QBrush> brush = Background(index, flow, proposal);
    // Cells with no brush, and patterned ones such as the hatched empty flows, keep the view's
    // default text colour.
    if (!brush || brush->style() != Qt::SolidPattern)
      return {};   // the palette's text on the palette's base
    return QBrush(Contrast::InkOn(brush->color()));
  }
  case Qt::FontRole:
    if (proposal && proposal->Changes) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  case StatisticsRole:
    return Statistics ? StatisticText(Statistics->At(index.row(), index.column())) : QString();
  case HitsRole:
    // Records relative to the busiest cell, from 0 to 1: 30 records against a busiest 120 give
    // 0.25. The value is 0 without statistics or when no cell has records.
    return Statistics && BusiestCell > 0
               ? double(Statistics->At(index.row(), index.column()).Records) / BusiestCell
               : 0.0;
  case OnlineRole:
    // Returned as an int, so the variant carries the enum's value; None when no callback is set.
    return int(OnlineState ? OnlineState(index.row(), index.column()) : EOnline::None);
  case ProposalRole:
    if (!proposal)
      return {};
    // A blended cell has no records of its own: its change is marked apart.
    if (proposal->Blended)
      return tr("≈ %1 %").arg(Locale.toString(proposal->ChangePercent(), 'f', 1));
    // A changing cell shows its percentage, record count and spread, while an unchanged one shows
    // only the records and spread.
    return proposal->Changes ? tr("%1 % · %2 ±%3")
                                   .arg(Locale.toString(proposal->ChangePercent(), 'f', 1))
                                   .arg(proposal->Records)
                                   .arg(Locale.toString(proposal->Spread, 'f', 2))
                             : tr("· %1 ±%2").arg(proposal->Records).arg(Locale.toString(proposal->Spread, 'f', 2));
  case Qt::ToolTipRole: {
    // Order of precedence: an empty flow, then a blended proposal, then any proposal; cells with a
    // proposal get none of the online, reference or statistics lines below.
    if (!flow->HoldsData())
      return tr("Flow %1 holds no data").arg(index.row() + 1);
    if (proposal && proposal->Blended)
      return tr("Was %1, now %2 (%3 %): no records of its own, it follows the corrected cells around it")
          .arg(Locale.toString(proposal->Current, 'f', Decimals), Locale.toString(proposal->Proposed, 'f', Decimals),
               Locale.toString(proposal->ChangePercent(), 'f', 1));
    if (proposal)
      return tr("Now %1, proposed %2 (%3 %)\n%4 records, mean AFR %5 (spread %7), target %6")
          .arg(Locale.toString(proposal->Current, 'f', Decimals), Locale.toString(proposal->Proposed, 'f', Decimals),
               Locale.toString(proposal->ChangePercent(), 'f', 1))
          .arg(proposal->Records)
          .arg(Locale.toString(proposal->MeanAfr, 'f', 2), Locale.toString(proposal->Target, 'f', 1),
               Locale.toString(proposal->Spread, 'f', 2));
    QStringList lines;
    // The online-state line comes first, then the reference when it differs, then the statistics.
    switch (OnlineState ? OnlineState(index.row(), index.column()) : EOnline::None) {
    case EOnline::Pending:
      lines << tr("Changed, not in Zolt");
      break;
    case EOnline::Sending:
      lines << tr("Being sent to Zolt");
      break;
    case EOnline::Failed:
      lines << tr("Not sent to Zolt: the next edit tries again");
      break;
    case EOnline::InEcu:
      lines << tr("In Zolt, checked");
      break;
    case EOnline::None:
      break;
    }
    const std::optional<double> reference = ReferenceValue(index.row(), index.column());
    // An equal reference adds no line, and neither does a row with no counterpart.
    if (reference && *reference != flow->Value(index.column()))
      lines << tr("Reference: %1").arg(Locale.toString(*reference, 'f', Decimals));
    if (Statistics) {
      const SCellStatistics &cell = Statistics->At(index.row(), index.column());
      // Means that are not finite are written as "none", not as a number.
      lines << (cell.Records == 0 ? tr("No record of the data logs in this cell")
                                  : tr("%1 records, mean AFR %2, mean advance %3°")
                                        .arg(cell.Records)
                                        .arg(std::isfinite(cell.MeanAfr) ? Locale.toString(cell.MeanAfr, 'f', 2) : tr("none"),
                                             std::isfinite(cell.MeanAdvance) ? Locale.toString(cell.MeanAdvance, 'f', 1)
                                                                             : tr("none")));
    }
    // An empty QVariant makes the view show no tooltip at all.
    return lines.isEmpty() ? QVariant() : QVariant(lines.join(QLatin1Char('\n')));
  }
  case DiffersRole: {
    // Empty flows never count as differing, whatever the reference holds.
    if (!Compared || !flow->HoldsData())
      return false;
    const std::optional<double> reference = ReferenceValue(index.row(), index.column());
    return reference && *reference != flow->Value(index.column());
  }
  default:
    return {};
  }
}

QVariant TCalibrationTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (!Shown)
    return {};
  if (orientation == Qt::Horizontal) {
    // Column headers use the first flow's axis, as columnCount does, so all flows are treated as
    // sharing that axis.
    if (role == Qt::DisplayRole)
      return Shown->Flow(0)->AxisValue(section);
    if (role == Qt::ToolTipRole)
      return Shown->XTitle();
    return {};
  }
  const TFlow *flow = Shown->Flow(section);
  if (!flow)
    return {};
  if (role == Qt::DisplayRole)
    return Shown->Count() == 1 ? Shown->YTitle() : tr("Flow %1").arg(section + 1);
  if (role == Qt::ToolTipRole) {
    if (!flow->HoldsData())
      return tr("Holds no data");
    if (!flow->IsEnabled())
      return tr("Locked: Ctrl+L unlocks the selected flows");
  }
  // Locked or empty flows get a greyed header, raised to text contrast against the button colour.
  if (role == Qt::ForegroundRole && (!flow->IsEnabled() || !flow->HoldsData()))
    return QBrush(Contrast::Readable(
        Contrast::Mix(Palette.color(QPalette::Button), Palette.color(QPalette::ButtonText), 0.55),
        Palette.color(QPalette::Button), Contrast::Text));
  return {};
}

Qt::ItemFlags TCalibrationTableModel::flags(const QModelIndex &index) const
{
  if (!Shown || !index.isValid())
    return Qt::NoItemFlags;
  const TFlow *flow = Shown->Flow(index.row());
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Locked and empty cells stay selectable, but only enabled flows holding data can be edited.
  if (flow->IsEnabled() && flow->HoldsData())
    f |= Qt::ItemIsEditable;
  return f;
}

bool TCalibrationTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
  // Without an Editor callback, setData refuses every edit.
  if (!Shown || !index.isValid() || role != Qt::EditRole || !Editor)
    return false;
  // The editor applies the text; a non-empty return is the reason for the refusal and is passed on
  // through EditRefused.
  const QString refused = Editor(index.row(), index.column(), value.toString());
  if (!refused.isEmpty()) {
    Q_EMIT EditRefused(refused);
    return false;
  }
  // Refresh rather than a single dataChanged, because an edit can move Low or High and, with them,
  // every heat colour.
  Refresh();
  return true;
}

void TCalibrationTableModel::SetProposals(const std::vector<SAutotuneCell> &cells)
{
  // ProposalAt hands out pointers into this vector, so they stay valid only until the next
  // SetProposals.
  Proposals = cells;
  Refresh();
}

void TCalibrationTableModel::SetStatistics(std::optional<SMapStatistics> statistics, EStatistic shown)
{
  Statistics = std::move(statistics);
  StatisticShown = shown;
  // Reset first, so dropped statistics leave HitsRole at 0.
  BusiestCell = 0;
  if (Statistics)
    for (int r = 0; r < Statistics->Rows; ++r)
      for (int c = 0; c < Statistics->Columns; ++c)
        BusiestCell = std::max(BusiestCell, Statistics->At(r, c).Records);
  Refresh();
}

QString TCalibrationTableModel::StatisticText(const SCellStatistics &cell) const
{
  // Empty for cells without records, and below for means that are not finite.
  if (cell.Records == 0)
    return {};
  switch (StatisticShown) {
  case EStatistic::Records:
    return QString::number(cell.Records);
  case EStatistic::MeanAfr:
    return std::isfinite(cell.MeanAfr) ? Locale.toString(cell.MeanAfr, 'f', 1) : QString();
  case EStatistic::MeanAdvance:
    return std::isfinite(cell.MeanAdvance) ? Locale.toString(cell.MeanAdvance, 'f', 1) : QString();
  }
  return {};
}

// The first proposal matching both the flow and the point wins.
const SAutotuneCell *TCalibrationTableModel::ProposalAt(int row, int column) const
{
  for (const SAutotuneCell &cell : Proposals)
    if (cell.Flow == row && cell.Point == column)
      return &cell;
  return nullptr;
}

// Counts the reference differences of any calibration, not only the shown one, skipping flows that
// lack data on either side; 0 without a reference or a calibration.
int TCalibrationTableModel::Differences(const TAllCalibration &calibrations, int group, int index) const
{
  if (!Compared)
    return 0;
  const TCalibration *calibration = calibrations.GetCalibration(group, index);
  if (!calibration)
    return 0;
  int n = 0;
  for (int f = 0; f < calibration->Count(); ++f) {
    const TFlow *flow = calibration->Flow(f);
    const SFlowState &reference = Compared->Flows[std::size_t(TAllCalibration::FlowIndex(group, index, f))];
    if (!flow->HoldsData() || !reference.HoldsData)
      continue;
    for (int i = 0; i < flow->Count(); ++i)
      n += reference.Values[std::size_t(i)] != flow->Value(i);
  }
  return n;
}
