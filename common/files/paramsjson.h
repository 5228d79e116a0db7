#pragma once
// The parameter blocks as a text document a technician can keep beside a car's calibration:
// every field by name in the unit the editor shows, and the raw bytes, which keep the reserved
// bytes and unlisted bits.

#include "protocol/params.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

QJsonObject ParamsToJson(const SParams &params, const SParamsExt &paramsExt);
// Whether the document can be written as it stands, before any block is read: the parts are of
// the right types, the raw bytes are bytes, every named field is known and its value is a number
// the field holds in the editor's units. False with the field and what it holds otherwise.
bool CheckParamsDocument(const QJsonObject &document, QString &error);
// Fills the blocks from a document: the raw bytes first when present (else the blocks as given
// stay the base), then every named field whose value differs from what the base shows. Such a
// value must be one the parameter editor lets a technician set (EditorAccepts); one the base
// already shows is left as it is, as the editor leaves a field nobody touched. False with a reason
// for a document that is not one or a value the editor would not take; the blocks are then
// unchanged. notes gets, per value the ECU cannot hold as given, what it will hold instead.
bool ParamsFromJson(const QJsonObject &document, SParams &params, SParamsExt &paramsExt, QString &error,
                    QStringList *notes = nullptr);
