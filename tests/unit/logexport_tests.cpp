// Export of a part of a data log as CSV: the columns of zolt-cli log, only those asked for.

#include "protocol/liverecord.h"
#include "logs/logexport.h"
#include "tempdir.h"

#include <gtest/gtest.h>

namespace {
class LogExportTest : public TTempDirTest {};

std::vector<SInfo> Drive(int count)
{
  std::vector<SInfo> records;
  for (int k = 1; k <= count; ++k) {
    SInfo r = MakeZeroInfo();
    r.RecordNo = k;
    r.RPM = 1000 + k;
    r.AFR = 14.5;
    r.Advance = 10 + 0.5 * k;
    r.ErrSync = k == 2 ? 0x40 : 0;
    r.ReadTime = 45000.5;
    records.push_back(r);
  }
  return records;
}
}   // namespace

TEST_F(LogExportTest, TheRangeInTheColumnsOfTheLogCommand)
{
  const std::vector<SInfo> drive = Drive(5);
  const struct {
    const char *Case;
    int First, Last;
    QStringList Columns;
    QByteArray Expected;
  } cases[] = {
      {"asked out of order, kept in the header's", 1, 2, {"ReadTime", "RPM", "ErrSync", "Advance"},
       "RecordNo,ErrSync,Advance,RPM,ReadTime\n2,1,11,1002,45000.5\n3,0,11.5,1003,45000.5\n"},
      {"unknown names left out; the range limited to the log", 3, 99, {"AFR", "Nonsense"},
       "RecordNo,AFR\n4,14.5\n5,14.5\n"},
      {"an empty range keeps the header", 3, 2, {"RPM"}, "RecordNo,RPM\n"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(LogExport::Csv(drive, c.First, c.Last, c.Columns), c.Expected) << c.Case;

  // Every column asked for: the rows of zolt-cli log.
  const QByteArray all = LogExport::Csv(drive, 0, 0, LiveCsvColumns());
  EXPECT_EQ(all, ("RecordNo," + LiveCsvHeader() + "\n1," + LiveCsvRow(drive[0]) + "\n").toLatin1());
}
