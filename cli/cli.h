#pragma once
// zolt-cli: the headless twin of the program, over the same link, records and file code.

#include "cliargs.h"
#include "session/ecusession.h"

#include <QString>
#include <QTextStream>
#include <functional>

// The helpers every command shares (commandhelpers.cpp).
QTextStream &Out();
QTextStream &Err();
// One clear error line on stderr, on a line of its own after a progress line; returns the exit
// code 1.
int Fail(const QString &message);
// A progress line on stderr ("\r12 of 55"), each one over the last; EndProgress ends the line so
// that whatever follows starts a line of its own.
void ShowProgress(const QString &text);
void EndProgress();

class TAllCalibration;
class TCommunication;
struct SParamBlocks;
// Loads any calibration file into a fresh model with the load dialog's first choices for it, then
// enables every flow. Returns false after telling why.
bool LoadCalibrationInto(const QString &path, TAllCalibration &model, SParamBlocks &params);
struct SInfo;
// After a transfer of the session: false when it is done; otherwise tells why in one line
// (doing: what was being done) and returns true.
bool TransferFailed(const TEcuSession::SResult &result, const QString &doing);
// A restore point that could not be kept by a transfer that is done is told on stderr.
void WarnRestorePoint(const TEcuSession::SResult &result);
// Hands every whole record of the data log at path to take, one at a time, so that a long drive
// is never held whole; tells why and returns false when the log cannot be read.
bool ForEachLogRecord(const QString &path, const std::function<void(const SInfo &)> &take);
// Opens the port at the normal rate; on failure tells why and returns false.
bool OpenLink(TCommunication &link, const QString &port);
// Opens the port and waits until the ECU is heard; on failure tells why and returns false.
bool ConnectLink(TCommunication &link, const QString &port, int timeoutMs);

int CmdInfo(const SCliArgs &args);
int CmdLive(const SCliArgs &args);
int CmdRecord(const SCliArgs &args);
int CmdSetPort(const SCliArgs &args);
int CmdWriteFirmware(const SCliArgs &args);
int CmdShow(const SCliArgs &args);
int CmdConvert(const SCliArgs &args);
int CmdReadCalibration(const SCliArgs &args);
int CmdWriteCalibration(const SCliArgs &args);
int CmdLog(const SCliArgs &args);
int CmdPackets(const SCliArgs &args);
int CmdLogStats(const SCliArgs &args);
int CmdReadParams(const SCliArgs &args);
int CmdWriteParams(const SCliArgs &args);
int CmdHistory(const SCliArgs &args);
int CmdAutotune(const SCliArgs &args);
int CmdPorts(const SCliArgs &args);
