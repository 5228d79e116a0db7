#pragma once
// A part of a data log as CSV, in the columns zolt-cli log prints (RecordNo first, then the live
// record's columns in their order), keeping only the columns asked for.

#include "protocol/records.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace LogExport {

// Records first .. last (0-based, inclusive, limited to the log) with RecordNo and those of
// columns that are columns of LiveCsvHeader, in the header's order whatever the order asked;
// unknown names are left out. A header line, then one line per record, each ending in "\n".
QByteArray Csv(const std::vector<SInfo> &records, int first, int last, const QStringList &columns);

}   // namespace LogExport
