// zolt-cli ports: the serial ports as the settings dialog offers them, with what each adapter
// says of itself and the stable name that the settings keep.

#include "cli.h"
#include "link/serialports.h"
#include "files/virtualports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Quotes a field only when it holds a comma or a double quote, doubling each quote inside: a"b,c
// is printed as "a""b,c", while plain text passes unchanged.
QString CsvField(const QString &text)
{
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')))
    return text;
  return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

}   // namespace

int CmdPorts(const SCliArgs &args)
{
  // With no format given the list is printed as CSV; any format other than csv or json is refused
  // before the ports are looked up.
  const QString format = args.Format.isEmpty() ? QStringLiteral("csv") : args.Format;
  if (format != QLatin1String("csv") && format != QLatin1String("json"))
    return Fail(QStringLiteral("ports prints csv or json, not \"%1\"").arg(format));
  const TSerialPorts ports;
  const QList<SSerialPort> offered = ports.Offered(ports.Present(), VirtualEcuPorts(), {});
  if (format == QLatin1String("json")) {
    QJsonArray list;
    for (const SSerialPort &p : offered)
      list.append(QJsonObject{{QStringLiteral("name"), p.Name},
                              {QStringLiteral("device"), p.Device},
                              {QStringLiteral("description"), p.Description},
                              {QStringLiteral("manufacturer"), p.Manufacturer},
                              {QStringLiteral("serial"), p.SerialNumber},
                              {QStringLiteral("virtual"), p.VirtualEcu}});
    // The JSON output wraps the list in one object under "ports" and keeps each field as it
    // stands, with the virtual flag as a boolean.
    Out() << QJsonDocument(QJsonObject{{QStringLiteral("ports"), list}}).toJson(QJsonDocument::Indented);
    return 0;
  }
  // The CSV has no virtual column, so a virtual ECU port is told apart only by its description.
  Out() << "name,device,description,manufacturer,serial\n";
  for (const SSerialPort &p : offered) {
    // A virtual ECU port with an empty description is printed as "virtual ECU"; any other empty
    // description stays an empty field.
    const QString description = p.VirtualEcu && p.Description.isEmpty() ? QStringLiteral("virtual ECU") : p.Description;
    Out() << CsvField(p.Name) << ',' << CsvField(p.Device) << ',' << CsvField(description) << ','
          << CsvField(p.Manufacturer) << ',' << CsvField(p.SerialNumber) << '\n';
  }
  return 0;
}
