/*
 * Builds CSV for a slice of records: the indexes of the kept columns are found once from
 * LiveCsvColumns, then each row takes those cells from LiveCsvCells after its RecordNo.
 */
#include "logs/logexport.h"

#include "protocol/liverecord.h"

#include <algorithm>

namespace LogExport {

QByteArray Csv(const std::vector<SInfo> &records, int first, int last, const QStringList &columns)
{
  const QStringList all = LiveCsvColumns();
  QList<qsizetype> kept;
  QStringList header{QStringLiteral("RecordNo")};
  for (qsizetype k = 0; k < all.size(); ++k)
    if (columns.contains(all[k])) {
      kept << k;
      header << all[k];
    }
  QByteArray out = header.join(QLatin1Char(',')).toLatin1() + '\n';
  first = std::max(first, 0);
  // An empty log, or a first that ends up past last, gives the header line alone; last = 1000 over
  // 10 records becomes 9.
  last = std::min(last, int(records.size()) - 1);
  for (int i = first; i <= last; ++i) {
    const QStringList cells = LiveCsvCells(records[std::size_t(i)]);
    QStringList row{QString::number(records[std::size_t(i)].RecordNo)};
    for (qsizetype k : kept)
      row << cells[k];
    out += row.join(QLatin1Char(',')).toLatin1() + '\n';
  }
  return out;
}

}   // namespace LogExport
