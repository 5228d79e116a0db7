/*
 * Carries out the table editor's block edits on a TCalibration, where each row is a flow and each
 * column a point. Every edit goes through Apply, which first asks Refusal whether every row of the
 * block may change, then copies the block's values, and only then writes the new ones. A refusal
 * therefore changes nothing, and an edit reads only old values. Paste adds its own fit and limit
 * checks before Apply. ParseTyped, ToText and FromText convert between cells and text in the
 * user's locale, and when reading they fall back to the C locale.
 */
#include "model/tableedit.h"

#include "model/calibration.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace TableEdit {

namespace {

bool Fits(const TCalibration &calibration, const SCellBlock &block)
{
  // The column count is taken from flow 0 for every row. A non-empty block has Bottom at least
  // Top, and so at least 0; a calibration without flows therefore fails the Count check, and
  // Flow(0) is never called.
  return !block.IsEmpty() && block.Top >= 0 && block.Left >= 0 && block.Bottom < calibration.Count() &&
         block.Right < calibration.Flow(0)->Count();
}

// Runs value(row, column, old) over the block after the checks; the values are all taken first,
// so an edit never reads a cell it has already changed.
template <typename F> QString Apply(TCalibration &calibration, const SCellBlock &block, F &&value)
{
  // A refused block returns before anything is read, so the calibration stays unchanged.
  if (QString refused = Refusal(calibration, block); !refused.isEmpty())
    return refused;
  // A snapshot of the block, indexed from the block's own top left corner, so (0, 0) is the cell
  // (Top, Left).
  TValueGrid before(std::size_t(block.Rows()), std::vector<double>(std::size_t(block.Columns())));
  for (int r = 0; r < block.Rows(); ++r)
    for (int c = 0; c < block.Columns(); ++c)
      before[std::size_t(r)][std::size_t(c)] = calibration.Flow(block.Top + r)->Value(block.Left + c);
  for (int r = 0; r < block.Rows(); ++r)
    for (int c = 0; c < block.Columns(); ++c)
      calibration.Flow(block.Top + r)->SetValue(block.Left + c, value(r, c, before));
  return {};
}

double Line(double x0, double y0, double x1, double y1, double x)
{
  // Equal ends, as in a block one column or one row wide, give y0, the first value, instead of a
  // division by zero. For example, Line(0, 10, 4, 30, 1) is 10 + 1/4 · 20 = 15.
  return x1 == x0 ? y0 : y0 + (x - x0) / (x1 - x0) * (y1 - y0);
}

}   // namespace

QString Refusal(const TCalibration &calibration, const SCellBlock &block)
{
  // Every block that does not fit, empty blocks included, is reported as no selection.
  if (!Fits(calibration, block))
    return QCoreApplication::translate("TTable", "No cells are selected.");
  // The first row that is locked or holds no data stops the check; the message numbers rows from
  // 1.
  for (int row = block.Top; row <= block.Bottom; ++row) {
    const TFlow *flow = calibration.Flow(row);
    if (!flow->IsEnabled())
      return QCoreApplication::translate("TTable", "Flow %1 is locked.").arg(row + 1);
    if (!flow->HoldsData())
      return QCoreApplication::translate("TTable", "Flow %1 holds no data: read the calibrations or load a file first.").arg(row + 1);
  }
  return {};
}

QString Set(TCalibration &calibration, const SCellBlock &block, double value)
{
  return Apply(calibration, block, [value](int, int, const TValueGrid &) { return value; });
}

QString Add(TCalibration &calibration, const SCellBlock &block, double delta)
{
  return Apply(calibration, block, [delta](int r, int c, const TValueGrid &v) { return v[r][c] + delta; });
}

QString Scale(TCalibration &calibration, const SCellBlock &block, double percent)
{
  // The argument is a percentage, not a factor: 10 gives 1.1, and -100 gives 0.
  const double factor = 1.0 + percent / 100.0;
  return Apply(calibration, block, [factor](int r, int c, const TValueGrid &v) { return v[r][c] * factor; });
}

QString Step(TCalibration &calibration, const SCellBlock &block, int steps)
{
  // Moves by whole steps of the calibration's step size: -2 steps with a step of 0.5 subtract 1
  // from each cell.
  const double delta = steps * calibration.GetStep();
  return Apply(calibration, block, [delta](int r, int c, const TValueGrid &v) { return v[r][c] + delta; });
}

QString InterpolateRows(TCalibration &calibration, const SCellBlock &block)
{
  const TFlow &axis = *calibration.Flow(0);
  // x0 and x1 are the axis values of flow 0 at the block's left and right columns, so unevenly
  // spaced points get values in proportion to their distance on the axis. The max keeps the index
  // at Left when Right lies before it, because these lines run before Apply's checks.
  const double x0 = axis.AxisValue(block.Left), x1 = axis.AxisValue(std::max(block.Left, block.Right));
  return Apply(calibration, block, [&](int r, int c, const TValueGrid &v) {
    // v[r].front() and v[r].back() are the row's old end cells, so the end cells themselves come
    // out unchanged.
    return Line(x0, v[r].front(), x1, v[r].back(), axis.AxisValue(block.Left + c));
  });
}

QString InterpolateColumns(TCalibration &calibration, const SCellBlock &block)
{
  const int last = block.Rows() - 1;
  return Apply(calibration, block, [last](int r, int c, const TValueGrid &v) {
    // Rows are placed by their index, from 0 to last. A one-row block has last equal to 0, so Line
    // keeps each value.
    return Line(0, v.front()[c], last, v.back()[c], r);
  });
}

QString InterpolateCorners(TCalibration &calibration, const SCellBlock &block)
{
  const TFlow &axis = *calibration.Flow(0);
  const double x0 = axis.AxisValue(block.Left), x1 = axis.AxisValue(std::max(block.Left, block.Right));
  const int last = block.Rows() - 1;
  return Apply(calibration, block, [&](int r, int c, const TValueGrid &v) {
    const double x = axis.AxisValue(block.Left + c);
    const double top = Line(x0, v.front().front(), x1, v.front().back(), x);
    const double bottom = Line(x0, v.back().front(), x1, v.back().back(), x);
    // Bilinear: the value on the top edge and on the bottom edge is first found at the column's
    // axis value, then the row is placed between those two, so a 2 × 2 block keeps its corners.
    return Line(0, top, last, bottom, r);
  });
}

QString Smooth(TCalibration &calibration, const SCellBlock &block)
{
  return Apply(calibration, block, [&block](int r, int c, const TValueGrid &v) {
    double sum = 0;
    int n = 0;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        const int rr = r + dr, cc = c + dc;
        // Neighbours outside the block are skipped, so a corner cell averages 4 cells, an edge
        // cell 6 and an inner cell 9. The cell itself always counts, so n is never 0.
        if (rr >= 0 && rr < block.Rows() && cc >= 0 && cc < block.Columns()) {
          sum += v[std::size_t(rr)][std::size_t(cc)];
          ++n;
        }
      }
    return sum / n;
  });
}

QString Paste(TCalibration &calibration, int row, int column, const TValueGrid &values)
{
  const int rows = int(values.size());
  // The column count comes from the first row; FromText makes every row as long as the first.
  const int columns = rows ? int(values.front().size()) : 0;
  const SCellBlock block{row, column, row + rows - 1, column + columns - 1};
  // An empty grid gives a block whose Bottom or Right lies before its start, and it is refused
  // along with the blocks that do not fit.
  if (rows == 0 || columns == 0 || !Fits(calibration, block))
    return QCoreApplication::translate("TTable", "The pasted block of %1 × %2 cells does not fit here.").arg(rows).arg(columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const double v = values[std::size_t(r)][std::size_t(c)];
      const TFlow *flow = calibration.Flow(row + r);
      // Written as a negated range test so that NaN, which fails every comparison, is refused too.
      // Each value is checked against the limits of the flow it lands in, and all values are
      // checked before Apply, so a single bad value changes nothing.
      if (!(v >= flow->GetMin() && v <= flow->GetMax()))
        return QCoreApplication::translate("TTable", "%1 is outside %2 … %3.")
            .arg(QLocale().toString(v))
            .arg(QLocale().toString(flow->GetMin()))
            .arg(QLocale().toString(flow->GetMax()));
    }
  return Apply(calibration, block, [&values](int r, int c, const TValueGrid &) { return values[r][c]; });
}

QString ParseTyped(const TCalibration &calibration, const QString &text, double &value)
{
  bool ok = false;
  const QString trimmed = text.trimmed();
  // The user's locale is tried first, so "1,5" works in a comma-decimal locale; the C locale is
  // tried next, so "1.5" is accepted everywhere.
  value = QLocale().toDouble(trimmed, &ok);
  if (!ok)
    value = QLocale::c().toDouble(trimmed, &ok);
  if (!ok || !std::isfinite(value))
    return QCoreApplication::translate("TTable", "\"%1\" is not a number.").arg(trimmed);
  // The limits are the calibration's, not those of a single flow, and the message repeats the text
  // as it was typed.
  if (value < calibration.GetMin() || value > calibration.GetMax())
    return QCoreApplication::translate("TTable", "%1 is outside %2 … %3.")
        .arg(trimmed)
        .arg(QLocale().toString(calibration.GetMin()))
        .arg(QLocale().toString(calibration.GetMax()));
  return {};
}

int Decimals(double step)
{
  int decimals = 0;
  // Finds the smallest power of ten that makes the step whole, within 1e-9, capped at 6. A step of
  // 0.25 gives 2 decimals (0.25, then 2.5, then 25); a step of 1 or 0 gives none.
  while (decimals < 6 && std::fabs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-9)
    ++decimals;
  return decimals;
}

QString ToText(const TCalibration &calibration, const SCellBlock &block)
{
  // A block that does not fit gives an empty text rather than an error.
  if (!Fits(calibration, block))
    return {};
  const int decimals = Decimals(calibration.GetStep());
  QStringList lines;
  for (int r = block.Top; r <= block.Bottom; ++r) {
    QStringList cells;
    for (int c = block.Left; c <= block.Right; ++c)
      cells << QLocale().toString(calibration.Flow(r)->Value(c), 'f', decimals);
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n'));
}

bool FromText(const QString &text, TValueGrid &values, QString &error)
{
  // On failure, values keeps the rows read before the bad one.
  values.clear();
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  // CR LF, lone CR and lone LF line breaks are all split on.
  QStringList lines = text.split(lineBreak);
  while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
    lines.removeLast();   // spreadsheets end the copy with a line break
  for (const QString &line : std::as_const(lines)) {
    // Tabs from a spreadsheet, semicolons or commas from a text file.
    const QChar separator = line.contains(QLatin1Char('\t'))  ? QLatin1Char('\t')
                            : line.contains(QLatin1Char(';')) ? QLatin1Char(';')
                                                              : QLatin1Char(',');
    // The separator is chosen per line: a tab wins over a semicolon, and a semicolon wins over a
    // comma. A line "1,5" with neither tab nor semicolon therefore splits into the two cells 1 and
    // 5.
    const QStringList cells = line.split(separator);
    std::vector<double> row;
    for (const QString &cell : cells) {
      bool ok = false;
      // A blank cell, or a blank line between rows, fails both parses and ends the paste with an
      // error.
      double v = QLocale().toDouble(cell.trimmed(), &ok);
      if (!ok)
        v = QLocale::c().toDouble(cell.trimmed(), &ok);
      if (!ok || !std::isfinite(v)) {
        error = QCoreApplication::translate("TTable", "\"%1\" is not a number.").arg(cell.trimmed());
        return false;
      }
      row.push_back(v);
    }
    // Every row must be as long as the first row.
    if (!values.empty() && row.size() != values.front().size()) {
      error = QCoreApplication::translate("TTable", "The pasted rows have different lengths.");
      return false;
    }
    values.push_back(std::move(row));
  }
  // Text made only of line breaks leaves no lines once the trailing blank ones are dropped.
  if (values.empty()) {
    error = QCoreApplication::translate("TTable", "The clipboard holds no numbers.");
    return false;
  }
  return true;
}

}   // namespace TableEdit
