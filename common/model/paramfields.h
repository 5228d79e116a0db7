#pragma once
// The parameter fields as one table: where each lies in its block, its type, how a stored value
// becomes the value a technician sees and back, and the range the editor gives it. zolt-cli's
// parameter documents, the parameter editor's show and store and the range checks of both are
// driven from it. What is no plain conversion stays written out where it applies: a period of 0
// meaning "off", the fixed defaults that replace a zero (ApplyFixedDefaults), the bit sets and
// the list positions.

#include "protocol/params.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

enum class EParamBlock { Main, Extra };
// How a stored value is shown: as it is, as an engine speed from its period (RpmPeriod), in half
// degrees, in tenths, in voltage counts.
enum class EParamUnit { Count, Rpm, HalfDegrees, Tenths, Volts };

struct SParamField {
  const char *Name;       // the member of SParams or SParamsExt, and the field in a document
  EParamBlock Block;
  std::size_t Offset;
  std::size_t Size;       // 1 or 2 bytes, little-endian
  bool Signed;
  EParamUnit Unit;
  const char *Suffix;     // the unit after a value in a message; empty for counts, bit sets, positions
  const char *Control;    // the editor's spin edit; nullptr where the editor shows it otherwise
  double Min = 0;         // the spin edit's range, in shown units
  double Max = 0;
  bool OffAtZero = false; // a switch of the editor turns the field off by storing 0
};

// The cylinder counts the editor's list offers.
inline constexpr std::array<int, 6> CylinderCounts{2, 3, 4, 5, 6, 8};

// Every named field of both blocks, in block order; reserved bytes have none.
extern const std::array<SParamField, 35> ParamFields;

std::size_t BlockSize(EParamBlock block);
// The field of block named name, or nullptr.
const SParamField *FindParamField(EParamBlock block, std::string_view name);

// The stored value as its type reads it, and a value written into the field saturated to its
// type. Both blocks are given so that any field can be reached; only the field's bytes change.
int FieldValue(const SParams &params, const SParamsExt &paramsExt, const SParamField &field);
void SetFieldValue(SParams &params, SParamsExt &paramsExt, const SParamField &field, int stored);

// A stored value as the technician sees it. A speed is RpmPeriod of the stored period, so a
// period of 0 shows 10,000,000 rpm; who means "off" by 0 says so before calling this.
double ShownValue(const SParamField &field, double stored) = delete;
double ShownValue(const SParamField &field, int stored);
// A shown value as it is stored: truncated toward zero; a speed becomes its period clamped to 16
// bits (PeriodField). Not yet saturated to the field's type (SetFieldValue does that).
int StoredValue(const SParamField &field, double shown);

struct SValueRange {
  double Min;
  double Max;
};
// What the field's type holds.
SValueRange StoredRange(const SParamField &field);
// What the field can show, from its smallest stored value to its largest; a speed from the
// period 65535 (152 rpm) to the period 1 (10,000,000 rpm).
SValueRange ShownRange(const SParamField &field);

// The value the ECU holds for a shown value typed or given: what it is stored as, shown again
// (6500 rpm is the period 1538, which is 6501 rpm).
double HeldValue(const SParamField &field, double shown);
// The values the editor lets a technician set: the spin edit's range, widened where an end is
// held as a value beyond it (13000 rpm is held as 13003 rpm), so that the editor can show what
// the ECU holds.
SValueRange EditorRange(const SParamField &field);

// Whether the parameter editor lets a technician set the shown value: inside its spin edit's
// range, one of its list's entries (cylinder counts, knock list positions), 0 where a switch
// turns the field off, a whole number where the field counts; any byte value of a bit set. When
// not, allowed says what it does let, in words.
bool EditorAccepts(const SParamField &field, double shown, std::string *allowed = nullptr);

// The fixed values that replace a zero in the cylinder count, the speed limit and both tooth
// counts as soon as the editor shows the block.
void ApplyFixedDefaults(SParams &params);
