// Windows deleted while their threads run: the polling thread of a connected main window and the
// playback of a logging window are joined with them, and nothing they posted or queued touches
// what is gone (run under AddressSanitizer in CI).

#include "link/communication.h"
#include "logs/datalog.h"
#include "protocol/liverecord.h"
#include "logging.h"
#include "mainwindow.h"
#include "link/messages.h"
#include "scriptedprompts.h"
#include "tempdir.h"
#include "virtualecu.h"
#include "waitfor.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// Everything queued before it has been delivered once it arrives.
bool QueueDrained()
{
  bool delivered = false;
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&delivered] { delivered = true; }, Qt::QueuedConnection);
  return WaitFor([&delivered] { return delivered; });
}

using LifetimeE2E = TTempDirTest;

}   // namespace

TEST_F(LifetimeE2E, AConnectedMainWindowDeletedWhilePollingLeavesNothingBehind)
{
  TScriptedPrompts prompts;
  TVirtualEcu ecu;
  ASSERT_TRUE(ecu.Start(TVirtualEcu::StateArgs(TempDir.path())));
  auto *main = new TMain(TempDir.path(), {});
  main->Communication()->SetPortName(ecu.PortName());
  main->A_ConnectExecute();
  ASSERT_TRUE(WaitFor([main] { return !main->PanelText(1).isEmpty(); }, 3000));
  ASSERT_TRUE(main->IsPolling());
  delete main;   // while records are on their way to it
  EXPECT_TRUE(QueueDrained());
}

TEST_F(LifetimeE2E, ALoggingWindowDeletedWhilePlayingLeavesNothingBehind)
{
  TScriptedPrompts prompts;
  {
    DataLog::TWriter writer;
    ASSERT_TRUE(writer.Open(Path(QStringLiteral("drive.zlf"))));
    for (int k = 1; k <= 50; ++k) {
      SInfo record = MakeZeroInfo();
      record.RPM = 800 + k;
      record.Valid = 1;
      ASSERT_TRUE(writer.Append(record));
    }
  }
  TMessages messages;
  TCommunication link;   // never opened: playback is for a disconnected program
  auto *logging = new TLogging(nullptr, &link, &messages);
  logging->SetLogDirectory(TempDir.path());
  auto *files = logging->findChild<QListWidget *>(QStringLiteral("FLBox"));
  ASSERT_EQ(files->count(), 1);
  files->setCurrentRow(0);
  logging->findChild<QAction *>(QStringLiteral("A_Play"))->trigger();
  ASSERT_TRUE(logging->IsPlaying());
  auto *counter = logging->findChild<QLabel *>(QStringLiteral("PacketCV"));
  ASSERT_TRUE(WaitFor([counter] { return counter->text() != QLatin1String("0"); })) << "the playback is under way";
  delete logging;
  EXPECT_TRUE(QueueDrained());
}
