#pragma once
// Edits of a block of cells of one calibration, as the table editor offers them: rows are flows,
// columns are points. An edit touches nothing when a row of its block is locked or holds no data
// (its other points would be placeholders), and says which row. Every value goes through the
// flow's limits and step, without the freeze-point rule of the graphic editor's mouse.

#include <QString>
#include <QStringList>
#include <vector>

class TCalibration;

struct SCellBlock {
  int Top = 0, Left = 0, Bottom = -1, Right = -1;   // inclusive; empty when Bottom < Top
  int Rows() const { return Bottom - Top + 1; }
  int Columns() const { return Right - Left + 1; }
  bool IsEmpty() const { return Rows() <= 0 || Columns() <= 0; }
  bool Contains(int row, int column) const { return row >= Top && row <= Bottom && column >= Left && column <= Right; }
};

using TValueGrid = std::vector<std::vector<double>>;   // rows of values

namespace TableEdit {

// Empty when every row of the block may be edited; otherwise why not, for the user.
QString Refusal(const TCalibration &calibration, const SCellBlock &block);

// Each returns the refusal (nothing changed) or an empty text.
QString Set(TCalibration &calibration, const SCellBlock &block, double value);
QString Add(TCalibration &calibration, const SCellBlock &block, double delta);
QString Scale(TCalibration &calibration, const SCellBlock &block, double percent);
QString Step(TCalibration &calibration, const SCellBlock &block, int steps);
// Straight lines between the block's first and last column of each row, over the axis values.
QString InterpolateRows(TCalibration &calibration, const SCellBlock &block);
// Straight lines between the block's first and last row of each column; flows are equally spaced.
QString InterpolateColumns(TCalibration &calibration, const SCellBlock &block);
// From the four corners across the block.
QString InterpolateCorners(TCalibration &calibration, const SCellBlock &block);
// Each cell the mean of itself and its neighbours within the block, all from the values before.
QString Smooth(TCalibration &calibration, const SCellBlock &block);
// The values with their top left at (row, column); refused when the block does not fit.
QString Paste(TCalibration &calibration, int row, int column, const TValueGrid &values);

// A typed value: empty when it is a number within the flow's limits (then value holds it).
QString ParseTyped(const TCalibration &calibration, const QString &text, double &value);

// Tab-separated text, one line per row, with as many decimals as the step needs.
QString ToText(const TCalibration &calibration, const SCellBlock &block);
// Tab- (or semicolon-) separated rows of numbers; false with the reason for anything else.
bool FromText(const QString &text, TValueGrid &values, QString &error);

int Decimals(double step);

}   // namespace TableEdit
