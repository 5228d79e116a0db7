#pragma once
// Runs one of our programs or scripts to its end and keeps what it printed, for the tests of
// zolt-cli and of the scripts.
//
//   const SProgramRun run = RunCli({"--port", ecu.PortName(), "info"});
//   EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();

#include "testpaths.h"

#include <QProcess>
#include <QString>
#include <QStringList>

struct SProgramRun {
  int Exit;   // -1 when the program crashed or did not end in time
  QString Out, Err;
};

inline SProgramRun RunProgram(const QString &program, const QStringList &args, int timeoutMs = 30000)
{
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return {-1, QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

inline SProgramRun RunCli(const QStringList &args, int timeoutMs = 30000)
{
  return RunProgram(TestPaths::BinDir() + QStringLiteral("/zolt-cli"), args, timeoutMs);
}
