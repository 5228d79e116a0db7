<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DataLog</name>
    <message>
        <location filename="../common/logs/datalog.cpp" line="152"/>
        <source>not a data log of this program (its signature is missing)</source>
        <translation>kein Datenprotokoll dieses Programms (die Signatur fehlt)</translation>
    </message>
</context>
<context>
    <name>OnlineSwitch</name>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="16"/>
        <source>Send the %1 changed points now?</source>
        <translation>Die %1 geänderten Punkte jetzt senden?</translation>
    </message>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="31"/>
        <source>Online is off: edits stay in the program until they are written.</source>
        <translation>Online ist aus: Änderungen bleiben im Programm, bis sie geschrieben werden.</translation>
    </message>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="35"/>
        <source>Online needs a connection to Zolt: connect first (Ctrl+C).</source>
        <translation>Online braucht eine Verbindung zum Zolt: zuerst verbinden (Strg+C).</translation>
    </message>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="45"/>
        <source>Online sends only what differs from what Zolt holds, so Zolt is read first (the calibrations in the program stay as they are). Read now?</source>
        <translation>Online sendet nur, was vom Inhalt des Zolt abweicht; daher wird der Zolt zuerst gelesen (die Kalibrierungen im Programm bleiben, wie sie sind). Jetzt lesen?</translation>
    </message>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="49"/>
        <source>Reading what Zolt holds…</source>
        <translation>Der Inhalt des Zolt wird gelesen…</translation>
    </message>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="52"/>
        <source>Online stays off: Zolt could not be read (no answer for %1).</source>
        <translation>Online bleibt aus: der Zolt konnte nicht gelesen werden (keine Antwort für %1).</translation>
    </message>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="58"/>
        <source>Online: every edit goes to Zolt at once and is checked.</source>
        <translation>Online: jede Änderung geht sofort an den Zolt und wird geprüft.</translation>
    </message>
</context>
<context>
    <name>TAllCalibration</name>
    <message>
        <location filename="../common/model/calibration.cpp" line="391"/>
        <source>UOZ Petrol 1</source>
        <translation>ZZP Benzin 1</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="392"/>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="393"/>
        <source>RPM</source>
        <translation>1/min</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="394"/>
        <source>UOZ LPG 1</source>
        <translation>ZZP Autogas 1</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="396"/>
        <source>UOZ Petrol 2</source>
        <translation>ZZP Benzin 2</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="398"/>
        <source>UOZ LPG 2</source>
        <translation>ZZP Autogas 2</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="400"/>
        <source>INJ 1</source>
        <translation>Einspritzung 1</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="401"/>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="402"/>
        <source>INJ 2</source>
        <translation>Einspritzung 2</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="407"/>
        <source>UOZ Start</source>
        <translation>ZZP Start</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="409"/>
        <source>UOZ Iddle</source>
        <translation>ZZP Leerlauf</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="411"/>
        <source>UOZ Accumulation</source>
        <translation>Schließzeit</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="412"/>
        <source>Volts</source>
        <translation>Volt</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="413"/>
        <source>UOZ Temperature</source>
        <translation>ZZP Temperatur</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="414"/>
        <source>Temp</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="415"/>
        <source>UOZ Knock</source>
        <translation>ZZP Klopfen</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="416"/>
        <source>Knock</source>
        <translation>Klopfen</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="417"/>
        <source>INJ Start</source>
        <translation>Einspritzung Start</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="419"/>
        <source>INJ Iddle</source>
        <translation>Einspritzung Leerlauf</translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="421"/>
        <source>INJ Temperature</source>
        <translation>Einspritzung Temperatur</translation>
    </message>
</context>
<context>
    <name>TAutotune</name>
    <message>
        <location filename="../common/model/autotune.cpp" line="23"/>
        <source>The target AFR %1 is outside %2 … %3.</source>
        <translation>Das Ziel-AFR %1 liegt außerhalb von %2 … %3.</translation>
    </message>
    <message>
        <location filename="../common/model/autotune.cpp" line="27"/>
        <source>The target table must have 16 rows of 27 values, like an injection map.</source>
        <translation>Die Zieltabelle muss 16 Zeilen zu 27 Werten haben, wie ein Einspritzkennfeld.</translation>
    </message>
    <message>
        <location filename="../common/model/autotune.cpp" line="31"/>
        <source>The target table holds %1, outside %2 … %3.</source>
        <translation>Die Zieltabelle enthält %1, außerhalb von %2 … %3.</translation>
    </message>
    <message>
        <location filename="../common/model/autotune.cpp" line="34"/>
        <source>At least one record per cell is needed.</source>
        <translation>Mindestens ein Datensatz je Zelle ist nötig.</translation>
    </message>
    <message>
        <location filename="../common/model/autotune.cpp" line="36"/>
        <source>The largest change must lie above 0 and at most 100 %.</source>
        <translation>Die größte Änderung muss über 0 und höchstens 100 % liegen.</translation>
    </message>
    <message>
        <location filename="../common/model/autotune.cpp" line="38"/>
        <source>Fuel corrections are for &quot;INJ 1&quot; and &quot;INJ 2&quot; only.</source>
        <translation>Kraftstoffkorrekturen gibt es nur für „INJ 1“ und „INJ 2“.</translation>
    </message>
</context>
<context>
    <name>TCalibrationFiles</name>
    <message>
        <location filename="../common/files/calibrationfiles.cpp" line="101"/>
        <source>Wrong version file.</source>
        <translation>Falsche Dateiversion.</translation>
    </message>
    <message>
        <location filename="../common/files/calibrationfiles.cpp" line="104"/>
        <source>Wrong file.</source>
        <translation>Falsche Datei.</translation>
    </message>
    <message>
        <location filename="../common/files/calibrationfiles.cpp" line="184"/>
        <source>The file was cut off: it holds %1 of the %2 bytes of a calibration file.</source>
        <translation>Die Datei ist abgeschnitten: Sie enthält %1 der %2 Bytes einer Kalibrierungsdatei.</translation>
    </message>
</context>
<context>
    <name>TCalibrationTableModel</name>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="185"/>
        <source>Flow %1 holds no data</source>
        <translation>Lastlinie %1 enthält keine Daten</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="177"/>
        <source>≈ %1 %</source>
        <translation>≈ %1 %</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="178"/>
        <source>%1 % · %2 ±%3</source>
        <translation>%1 % · %2 ±%3</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="182"/>
        <source>· %1 ±%2</source>
        <translation>· %1 ±%2</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="187"/>
        <source>Was %1, now %2 (%3 %): no records of its own, it follows the corrected cells around it</source>
        <translation>War %1, jetzt %2 (%3 %): ohne eigene Datensätze folgt die Zelle den korrigierten Zellen um sie herum</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="191"/>
        <source>Now %1, proposed %2 (%3 %)
%4 records, mean AFR %5 (spread %7), target %6</source>
        <translation>Jetzt %1, vorgeschlagen %2 (%3 %)
%4 Datensätze, mittleres AFR %5 (Streuung %7), Ziel %6</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="200"/>
        <source>Changed, not in Zolt</source>
        <translation>Geändert, nicht im Zolt</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="203"/>
        <source>Being sent to Zolt</source>
        <translation>Wird an den Zolt gesendet</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="206"/>
        <source>Not sent to Zolt: the next edit tries again</source>
        <translation>Nicht an den Zolt gesendet: die nächste Änderung versucht es erneut</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="209"/>
        <source>In Zolt, checked</source>
        <translation>Im Zolt, geprüft</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="216"/>
        <source>Reference: %1</source>
        <translation>Vergleich: %1</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="219"/>
        <source>No record of the data logs in this cell</source>
        <translation>Kein Datensatz der Datenprotokolle in dieser Zelle</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="220"/>
        <source>%1 records, mean AFR %2, mean advance %3°</source>
        <translation>%1 Datensätze, mittleres AFR %2, mittlerer ZZP %3°</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="222"/>
        <location filename="../workbench/calibrationtablemodel.cpp" line="224"/>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="254"/>
        <source>Flow %1</source>
        <translation>Lastlinie %1</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="257"/>
        <source>Holds no data</source>
        <translation>Enthält keine Daten</translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="259"/>
        <source>Locked: Ctrl+L unlocks the selected flows</source>
        <translation>Gesperrt: Strg+L entsperrt die gewählten Lastlinien</translation>
    </message>
</context>
<context>
    <name>TCalibrationTransfer</name>
    <message>
        <location filename="../common/model/imagecodec.cpp" line="241"/>
        <source>map %1, flow %2</source>
        <translation>Kennfeld %1, Lastlinie %2</translation>
    </message>
    <message>
        <location filename="../common/model/imagecodec.cpp" line="17"/>
        <location filename="../common/session/calibrationtransfer.cpp" line="27"/>
        <source>table %1</source>
        <translation>Tabelle %1</translation>
    </message>
    <message>
        <location filename="../common/session/calibrationtransfer.cpp" line="19"/>
        <source>map %1, flows %2 and %3</source>
        <translation>Kennfeld %1, Lastlinien %2 und %3</translation>
    </message>
</context>
<context>
    <name>TDataM</name>
    <message>
        <location filename="../workbench/datam.cpp" line="78"/>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <location filename="../workbench/datam.cpp" line="80"/>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <location filename="../workbench/datam.cpp" line="81"/>
        <source>Dashboard</source>
        <translation>Armaturenbrett</translation>
    </message>
    <message>
        <location filename="../workbench/datam.cpp" line="82"/>
        <source>Logging</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <location filename="../workbench/datam.cpp" line="83"/>
        <source>Log viewer</source>
        <translation>Protokollansicht</translation>
    </message>
    <message>
        <location filename="../workbench/datam.cpp" line="84"/>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <location filename="../workbench/datam.cpp" line="85"/>
        <source>Graphic calibrations</source>
        <translation>Grafische Kalibrierung</translation>
    </message>
</context>
<context>
    <name>TDebug</name>
    <message>
        <location filename="../manager/debug.ui" line="6"/>
        <location filename="../manager/debug.cpp" line="63"/>
        <location filename="../manager/debug.cpp" line="103"/>
        <source>Debug</source>
        <translation>Diagnose</translation>
    </message>
    <message>
        <location filename="../manager/debug.ui" line="29"/>
        <location filename="../manager/debug.cpp" line="69"/>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <location filename="../manager/debug.ui" line="42"/>
        <location filename="../manager/debug.cpp" line="70"/>
        <source>Lenght</source>
        <translation>Länge</translation>
    </message>
    <message>
        <location filename="../manager/debug.ui" line="44"/>
        <location filename="../manager/debug.cpp" line="71"/>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <location filename="../manager/debug.ui" line="46"/>
        <location filename="../manager/debug.cpp" line="72"/>
        <source>Type packet</source>
        <translation>Pakettyp</translation>
    </message>
    <message>
        <location filename="../manager/debug.ui" line="48"/>
        <location filename="../manager/debug.cpp" line="73"/>
        <source>Packet №</source>
        <translation>Paket Nr.</translation>
    </message>
    <message>
        <location filename="../manager/debug.ui" line="65"/>
        <location filename="../manager/debug.cpp" line="74"/>
        <source>Count packet</source>
        <translation>Paketanzahl</translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="64"/>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="65"/>
        <source>Prev</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="66"/>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="67"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="68"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="98"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="103"/>
        <source>Error open log file</source>
        <translation>Fehler beim Öffnen der Protokolldatei</translation>
    </message>
</context>
<context>
    <name>TEcuSession</name>
    <message>
        <location filename="../common/session/ecusession.cpp" line="38"/>
        <source>the extra parameter block</source>
        <translation>den erweiterten Parameterblock</translation>
    </message>
    <message>
        <location filename="../common/session/ecusession.cpp" line="39"/>
        <source>the main parameter block</source>
        <translation>den Hauptparameterblock</translation>
    </message>
    <message>
        <location filename="../common/session/ecusession.cpp" line="183"/>
        <source>the restore point could not be written</source>
        <translation>der Wiederherstellungspunkt konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>TFileErrors</name>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="41"/>
        <location filename="../common/files/fileerrors.cpp" line="69"/>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="44"/>
        <source>permission denied: this user may not write there</source>
        <translation>Zugriff verweigert: dieser Benutzer darf dort nicht schreiben</translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="46"/>
        <source>the disk is read-only</source>
        <translation>der Datenträger ist schreibgeschützt</translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="48"/>
        <source>the file would be larger than the disk or the system allows</source>
        <translation>die Datei wäre größer, als Datenträger oder System erlauben</translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="50"/>
        <source>the disk reported an input/output error</source>
        <translation>der Datenträger meldete einen Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="52"/>
        <source>the folder does not exist</source>
        <translation>der Ordner existiert nicht</translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="54"/>
        <source>a part of the path is not a folder</source>
        <translation>ein Teil des Pfads ist kein Ordner</translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="56"/>
        <source>a folder of that name is in the way</source>
        <translation>ein Ordner dieses Namens steht im Weg</translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="58"/>
        <source>the name is too long</source>
        <translation>der Name ist zu lang</translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="73"/>
        <source>the file could not be written, and the system gave no reason</source>
        <translation>die Datei konnte nicht geschrieben werden, und das System nannte keinen Grund</translation>
    </message>
</context>
<context>
    <name>TFirmwareUpload</name>
    <message>
        <location filename="../common/protocol/bootloaderexchange.cpp" line="13"/>
        <source>the firmware file is empty</source>
        <translation>die Firmware-Datei ist leer</translation>
    </message>
    <message>
        <location filename="../common/protocol/bootloaderexchange.cpp" line="14"/>
        <source>the firmware file is %1 bytes, not whole blocks of 64 bytes</source>
        <translation>die Firmware-Datei hat %1 Bytes, nicht ganze Blöcke zu 64 Bytes</translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="77"/>
        <source>No answer from the bootloader: it never asked for a block.</source>
        <translation>Keine Antwort vom Bootloader: er hat keinen Block angefordert.</translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="79"/>
        <source>The bootloader stopped asking for blocks after block %1 of %2.</source>
        <translation>Der Bootloader hat nach Block %1 von %2 keine Blöcke mehr angefordert.</translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="81"/>
        <source>The bootloader reported an error (&quot;E&quot;) at block %1 of %2.</source>
        <translation>Der Bootloader meldete einen Fehler („E“) bei Block %1 von %2.</translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="83"/>
        <source>The bootloader finished (&quot;F&quot;) before the whole image: the image is longer than its flash (%1 of %2 bytes taken).</source>
        <translation>Der Bootloader beendete („F“) vor dem ganzen Abbild: das Abbild ist länger als sein Flash (%1 von %2 Bytes übernommen).</translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="88"/>
        <source>The bootloader asked for more blocks than the image holds: the image (%1 bytes) is shorter than its flash.</source>
        <translation>Der Bootloader forderte mehr Blöcke an, als das Abbild enthält: das Abbild (%1 Bytes) ist kürzer als sein Flash.</translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="92"/>
        <source>The line to the ECU was lost after block %1 of %2: the cable was pulled or the adapter is gone.</source>
        <translation>Die Verbindung zum Steuergerät ging nach Block %1 von %2 verloren: das Kabel wurde gezogen oder der Adapter ist weg.</translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="95"/>
        <source>Disconnect ended the upload after block %1 of %2.</source>
        <translation>Trennen beendete das Hochladen nach Block %1 von %2.</translation>
    </message>
    <message>
        <location filename="../common/protocol/bootloaderexchange.cpp" line="120"/>
        <source>the firmware file %1 does not exist</source>
        <translation>die Firmware-Datei %1 gibt es nicht</translation>
    </message>
    <message>
        <location filename="../common/protocol/bootloaderexchange.cpp" line="122"/>
        <source>%1 is not a firmware file but a folder or a device</source>
        <translation>%1 ist keine Firmware-Datei, sondern ein Ordner oder ein Gerät</translation>
    </message>
    <message>
        <location filename="../common/protocol/bootloaderexchange.cpp" line="124"/>
        <source>the firmware file is %1 bytes, more than the %2 bytes of the largest flash</source>
        <translation>die Firmware-Datei hat %1 Bytes, mehr als die %2 Bytes des größten Flash-Speichers</translation>
    </message>
    <message>
        <location filename="../common/protocol/bootloaderexchange.cpp" line="134"/>
        <source>the firmware file is more than the %1 bytes of the largest flash</source>
        <translation>die Firmware-Datei ist größer als die %1 Bytes des größten Flash-Speichers</translation>
    </message>
</context>
<context>
    <name>TFuelLoop</name>
    <message>
        <location filename="../common/model/fuelloop.cpp" line="20"/>
        <source>The period must lie from 1 to 600 s.</source>
        <translation>Die Periode muss zwischen 1 und 600 s liegen.</translation>
    </message>
    <message>
        <location filename="../common/model/fuelloop.cpp" line="22"/>
        <source>The change per period must lie above 0 and at most the largest change (%1 %).</source>
        <translation>Die Änderung je Periode muss über 0 und höchstens bei der größten Änderung (%1 %) liegen.</translation>
    </message>
    <message>
        <location filename="../common/model/fuelloop.cpp" line="25"/>
        <source>The weight of the neighbours must lie from 0 to 1.</source>
        <translation>Das Gewicht der Nachbarn muss zwischen 0 und 1 liegen.</translation>
    </message>
    <message>
        <location filename="../common/model/fuelloop.cpp" line="27"/>
        <source>The sensor&apos;s delay must lie from 0 to 2000 ms.</source>
        <translation>Die Verzögerung der Sonde muss zwischen 0 und 2000 ms liegen.</translation>
    </message>
    <message>
        <location filename="../common/model/fuelloop.cpp" line="29"/>
        <source>The largest spread of the AFR must lie above 0.</source>
        <translation>Die größte Streuung des AFR muss über 0 liegen.</translation>
    </message>
    <message>
        <location filename="../common/model/fuelloop.cpp" line="155"/>
        <source>Fuel corrections while driving</source>
        <translation>Kraftstoffkorrekturen während der Fahrt</translation>
    </message>
</context>
<context>
    <name>TFuelLoopDialog</name>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="29"/>
        <source>Fuel loop settings</source>
        <translation>Einstellungen des Kraftstoffregelkreises</translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="40"/>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="41"/>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="45"/>
        <source>Target AFR</source>
        <translation>Ziel-AFR</translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="46"/>
        <source>Records a cell needs</source>
        <translation>Datensätze je Zelle mindestens</translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="47"/>
        <source>Largest spread of their AFR</source>
        <translation>Größte Streuung ihres AFR</translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="48"/>
        <source>Delay of the oxygen sensor</source>
        <translation>Verzögerung der Lambdasonde</translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="49"/>
        <source>Period</source>
        <translation>Periode</translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="50"/>
        <source>Change per period at most</source>
        <translation>Änderung je Periode höchstens</translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="51"/>
        <source>Change since the start at most</source>
        <translation>Änderung seit dem Start höchstens</translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="52"/>
        <source>Cells between corrected ones follow by</source>
        <translation>Zellen zwischen korrigierten folgen mit</translation>
    </message>
</context>
<context>
    <name>TGraphCurve</name>
    <message>
        <location filename="../workbench/graphcurve.ui" line="7"/>
        <source>Graphic calibrations</source>
        <translation>Grafische Kalibrierung</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.ui" line="64"/>
        <source>Visible  online data</source>
        <translation>Live-Daten anzeigen</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="177"/>
        <source>Not sent to Zolt: %1</source>
        <translation>Nicht an den Zolt gesendet: %1</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="181"/>
        <source>Work calibration</source>
        <translation>Aktive Kalibrierung</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="186"/>
        <source>Other calibration</source>
        <translation>Andere Kalibrierung</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="257"/>
        <location filename="../workbench/graphcurve.cpp" line="914"/>
        <source>Autocreate flows</source>
        <translation>Lastlinien automatisch erzeugen</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="258"/>
        <location filename="../workbench/graphcurve.cpp" line="937"/>
        <source>Set values</source>
        <translation>Werte setzen</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="259"/>
        <location filename="../workbench/graphcurve.cpp" line="951"/>
        <source>Change values</source>
        <translation>Werte ändern</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="260"/>
        <location filename="../workbench/graphcurve.cpp" line="964"/>
        <source>Set color</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="261"/>
        <location filename="../workbench/graphcurve.cpp" line="973"/>
        <source>Clear freeze point</source>
        <translation>Fixierten Punkt lösen</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="262"/>
        <location filename="../workbench/graphcurve.cpp" line="981"/>
        <source>Clear values</source>
        <translation>Werte löschen</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="263"/>
        <source>Visible values on chart</source>
        <translation>Werte im Diagramm</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="264"/>
        <location filename="../workbench/graphcurve.cpp" line="1002"/>
        <source>Visible data on chart</source>
        <translation>Daten im Diagramm</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="265"/>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="266"/>
        <source>Undo the last change (Ctrl+Z)</source>
        <translation>Letzte Änderung rückgängig machen (Strg+Z)</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="267"/>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="268"/>
        <source>Redo the change undone last (Ctrl+Y)</source>
        <translation>Zuletzt rückgängig gemachte Änderung wiederholen (Strg+Y)</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="269"/>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="270"/>
        <source>Online: every edit goes to Zolt at once (Ctrl+Shift+O)</source>
        <translation>Online: jede Änderung geht sofort an den Zolt (Strg+Umschalt+O)</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="403"/>
        <source>Flow </source>
        <translation>Lastlinie </translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="883"/>
        <source>Edit point</source>
        <translation>Punkt bearbeiten</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="908"/>
        <source>Attention!</source>
        <translation>Achtung!</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="908"/>
        <source>Are you sure auto create flows?</source>
        <translation>Lastlinien wirklich automatisch erzeugen?</translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="916"/>
        <source>Flows created</source>
        <translation>Lastlinien erzeugt</translation>
    </message>
</context>
<context>
    <name>TLoadUOZ</name>
    <message>
        <location filename="../manager/loaduoz.ui" line="5"/>
        <location filename="../manager/loaduoz.cpp" line="182"/>
        <location filename="../manager/loaduoz.cpp" line="192"/>
        <source>Load calibrations</source>
        <translation>Kalibrierungen laden</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="9"/>
        <source>Select loaded data</source>
        <translation>Zu ladende Daten wählen</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="19"/>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="33"/>
        <source>Select all</source>
        <translation>Alle wählen</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="34"/>
        <source>Unselect all</source>
        <translation>Keine wählen</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="37"/>
        <source>Copy in calibration</source>
        <translation>In Kalibrierung kopieren</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="43"/>
        <source>Start calibration</source>
        <translation>Startkalibrierung</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="44"/>
        <source>Iddle calibration</source>
        <translation>Leerlaufkalibrierung</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="45"/>
        <source>Temperature correction</source>
        <translation>Temperaturkorrektur</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="46"/>
        <source>Time accumulation igniton coil</source>
        <translation>Schließzeit der Zündspule</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="47"/>
        <source>Knock calibration</source>
        <translation>Klopfkalibrierung</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="48"/>
        <source>Time injection on start</source>
        <translation>Einspritzzeit beim Start</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="49"/>
        <source>Correction iddle on temperature </source>
        <translation>Leerlaufkorrektur nach Temperatur</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="50"/>
        <source>Correction time injection on temperature </source>
        <translation>Einspritzkorrektur nach Temperatur</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="51"/>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="59"/>
        <source>Load selected data</source>
        <translation>Gewählte Daten laden</translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.cpp" line="19"/>
        <source>Flow №%1</source>
        <translation>Lastlinie Nr. %1</translation>
    </message>
</context>
<context>
    <name>TLogTrace</name>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="170"/>
        <source>not a data log (it does not start with %1)</source>
        <translation>kein Datenprotokoll (es beginnt nicht mit %1)</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="176"/>
        <source>holds no whole record</source>
        <translation>enthält keinen ganzen Datensatz</translation>
    </message>
</context>
<context>
    <name>TLogViewer</name>
    <message>
        <location filename="../workbench/logviewer.ui" line="7"/>
        <location filename="../workbench/logviewer.cpp" line="186"/>
        <location filename="../workbench/logviewer.cpp" line="304"/>
        <location filename="../workbench/logviewer.cpp" line="364"/>
        <location filename="../workbench/logviewer.cpp" line="411"/>
        <location filename="../workbench/logviewer.cpp" line="568"/>
        <source>Log viewer</source>
        <translation>Protokollansicht</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.ui" line="47"/>
        <source>Logs</source>
        <translation>Protokolle</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.ui" line="53"/>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.ui" line="63"/>
        <location filename="../workbench/logviewer.cpp" line="200"/>
        <source>Traces</source>
        <translation>Verläufe</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.ui" line="85"/>
        <location filename="../workbench/logviewer.cpp" line="201"/>
        <source>Cell statistics</source>
        <translation>Zellenstatistik</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.ui" line="90"/>
        <source>Map</source>
        <translation>Kennfeld</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.ui" line="92"/>
        <source>Show</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="17"/>
        <source>RPM</source>
        <translation>1/min</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="18"/>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="18"/>
        <source>deg</source>
        <translation>Grad</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="20"/>
        <source>Flow</source>
        <translation>Lastlinie</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="22"/>
        <source>AFR</source>
        <translation>AFR</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="23"/>
        <source>Time inj</source>
        <translation>Einspritzzeit</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="23"/>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="25"/>
        <source>Temp</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="25"/>
        <location filename="../common/logs/logtrace.cpp" line="27"/>
        <source>C</source>
        <translation>°C</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="27"/>
        <source>Temp air</source>
        <translation>Lufttemp.</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="29"/>
        <source>Voltage</source>
        <translation>Spannung</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="29"/>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="31"/>
        <source>Work mode</source>
        <translation>Betriebsart</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="33"/>
        <source>Test mode</source>
        <translation>Testmodus</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="35"/>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="38"/>
        <source>Limit RPM</source>
        <translation>Drehzahlbegrenzung</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="40"/>
        <source>Carb</source>
        <translation>Vergaser</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="42"/>
        <source>Econom idle</source>
        <translation>Schubabschaltung</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="44"/>
        <source>Aux out</source>
        <translation>AUX-Ausgang</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="46"/>
        <source>Limit angle</source>
        <translation>Winkelbegrenzung</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="48"/>
        <source>Error MAP</source>
        <translation>Fehler MAP</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="50"/>
        <source>Error sync</source>
        <translation>Fehler Sync</translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="52"/>
        <source>Error WDT</source>
        <translation>Fehler WDT</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="43"/>
        <source>no time</source>
        <translation>keine Zeit</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="190"/>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="190"/>
        <source>Close log</source>
        <translation>Protokoll schließen</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="190"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="191"/>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="191"/>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="191"/>
        <source>Whole log</source>
        <translation>Ganzes Protokoll</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="192"/>
        <source>Overlay the analog channels</source>
        <translation>Analogkanäle überlagern</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="192"/>
        <source>Export CSV...</source>
        <translation>CSV exportieren...</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="198"/>
        <source>&amp;Logs</source>
        <translation>&amp;Protokolle</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="199"/>
        <source>C&amp;hannels</source>
        <translation>&amp;Kanäle</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="202"/>
        <source>&amp;Map</source>
        <translation>Kenn&amp;feld</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="203"/>
        <source>&amp;Show</source>
        <translation>&amp;Anzeige</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="204"/>
        <source>Records</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="205"/>
        <source>Mean AFR</source>
        <translation>Mittleres AFR</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="206"/>
        <source>Mean advance</source>
        <translation>Mittlerer ZZP</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="270"/>
        <source>Open data logs</source>
        <translation>Datenprotokolle öffnen</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="271"/>
        <source>Data logs (*.zlf);;All files (*)</source>
        <translation>Datenprotokolle (*.zlf);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="292"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="305"/>
        <source>These files could not be opened as data logs:
%1</source>
        <translation>Diese Dateien ließen sich nicht als Datenprotokolle öffnen:
%1</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="334"/>
        <source>%1 records, %2, from %3</source>
        <translation>%1 Datensätze, %2, ab %3</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="338"/>
        <source>The last %1 bytes are a record cut off; they are left out.</source>
        <translation>Die letzten %1 Bytes sind ein abgeschnittener Datensatz; sie werden ausgelassen.</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="364"/>
        <source>Log viewer - %1</source>
        <translation>Protokollansicht - %1</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="374"/>
        <source>No log open.</source>
        <translation>Kein Protokoll geöffnet.</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="379"/>
        <source>Record %1 of %2    %3    +%4</source>
        <translation>Datensatz %1 von %2    %3    +%4</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="412"/>
        <source>A log plays into the displays only while Zolt is disconnected. The traces and the cursor work all the same.</source>
        <translation>Ein Protokoll spielt nur in die Anzeigen, solange Zolt getrennt ist. Verläufe und Cursor funktionieren trotzdem.</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="432"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="432"/>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="527"/>
        <source>%1 records, mean AFR %2, mean advance %3</source>
        <translation>%1 Datensätze, mittleres AFR %2, mittlerer ZZP %3</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="534"/>
        <source>Records with the engine turning: %1. Open logs: %2. Rows are the flows, columns the nearest speed (rpm).</source>
        <translation>Datensätze bei laufendem Motor: %1. Offene Protokolle: %2. Zeilen sind die Lastlinien, Spalten die nächste Drehzahl (1/min).</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="537"/>
        <source>Open a log to see where the drive spent its time.</source>
        <translation>Öffnen Sie ein Protokoll, um zu sehen, wo die Fahrt ihre Zeit verbrachte.</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="562"/>
        <source>Export the visible traces</source>
        <translation>Sichtbare Verläufe exportieren</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="563"/>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="569"/>
        <source>The file %1 could not be written.</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>TLogging</name>
    <message>
        <location filename="../workbench/logging.ui" line="7"/>
        <location filename="../workbench/logging.cpp" line="212"/>
        <location filename="../workbench/logging.cpp" line="335"/>
        <location filename="../workbench/logging.cpp" line="351"/>
        <location filename="../workbench/logging.cpp" line="369"/>
        <location filename="../workbench/logging.cpp" line="387"/>
        <location filename="../workbench/logging.cpp" line="392"/>
        <source>Logging</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <location filename="../workbench/logging.ui" line="25"/>
        <location filename="../workbench/logging.cpp" line="213"/>
        <location filename="../workbench/logging.cpp" line="215"/>
        <location filename="../workbench/logging.cpp" line="255"/>
        <source>Directory for log files</source>
        <translation>Ordner für Protokolldateien</translation>
    </message>
    <message>
        <location filename="../workbench/logging.ui" line="38"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../workbench/logging.ui" line="45"/>
        <location filename="../workbench/logging.cpp" line="214"/>
        <source>Auto file name</source>
        <translation>Automatischer Dateiname</translation>
    </message>
    <message>
        <location filename="../workbench/logging.ui" line="84"/>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="96"/>
        <source>cannot be read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="99"/>
        <source>not a data log</source>
        <translation>kein Datenprotokoll</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="101"/>
        <source>no time</source>
        <translation>keine Zeit</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="103"/>
        <source>%1 records</source>
        <translation>%1 Datensätze</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="216"/>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="217"/>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="218"/>
        <source>Rewind</source>
        <translation>Zurückspulen</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="219"/>
        <source>Forward</source>
        <translation>Vorspulen</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="220"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="221"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="335"/>
        <source>Record log files only connected Zolt.</source>
        <translation>Aufzeichnen nur bei verbundenem Zolt.</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="342"/>
        <source>Enter filename</source>
        <translation>Dateiname eingeben</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="351"/>
        <source>The log file %1 could not be created.</source>
        <translation>Die Protokolldatei %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="370"/>
        <source>The log file %1 could not be written; recording has stopped. The records before the error are kept.</source>
        <translation>Die Protokolldatei %1 konnte nicht geschrieben werden; die Aufzeichnung wurde beendet. Die Datensätze vor dem Fehler bleiben erhalten.</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="387"/>
        <source>Play log files only disconnected Zolt.</source>
        <translation>Abspielen nur bei getrenntem Zolt.</translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="392"/>
        <source>Please select file.</source>
        <translation>Bitte eine Datei wählen.</translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <location filename="../manager/mainwindow.ui" line="6"/>
        <source>Manager Zolt</source>
        <translation>Zolt-Manager</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="29"/>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="32"/>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="35"/>
        <location filename="../manager/mainwindow.ui" line="52"/>
        <location filename="../manager/mainwindow.ui" line="119"/>
        <location filename="../manager/mainwindow.ui" line="130"/>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="43"/>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="46"/>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="60"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="71"/>
        <source>Read calibrate from Zolt</source>
        <translation>Kalibrierung aus Zolt lesen</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="74"/>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="77"/>
        <location filename="../manager/mainwindow.ui" line="91"/>
        <location filename="../manager/mainwindow.ui" line="105"/>
        <location filename="../manager/mainwindow.ui" line="144"/>
        <location filename="../manager/mainwindow.ui" line="158"/>
        <location filename="../manager/mainwindow.ui" line="208"/>
        <location filename="../manager/mainwindow.ui" line="222"/>
        <location filename="../manager/mainwindow.ui" line="233"/>
        <source>Load/Save</source>
        <translation>Laden/Speichern</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="85"/>
        <source>Write calibrate to Zolt</source>
        <translation>Kalibrierung in Zolt schreiben</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="88"/>
        <source>Ctrl+W</source>
        <translation>Ctrl+W</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="99"/>
        <source>Write changes to Zolt</source>
        <translation>Änderungen in den Zolt schreiben</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="102"/>
        <source>Ctrl+Shift+W</source>
        <translation>Ctrl+Shift+W</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="113"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="116"/>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="127"/>
        <location filename="../manager/mainwindow.cpp" line="475"/>
        <source>Write Firmware</source>
        <translation>Firmware schreiben</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="138"/>
        <source>Read Parameters from Zolt</source>
        <translation>Parameter aus Zolt lesen</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="141"/>
        <source>Ctrl+Alt+R</source>
        <translation>Ctrl+Alt+R</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="152"/>
        <source>Write Parameters to Zolt</source>
        <translation>Parameter in Zolt schreiben</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="155"/>
        <source>Ctrl+Alt+W</source>
        <translation>Ctrl+Alt+W</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="166"/>
        <source>Paramerets</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="169"/>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="172"/>
        <source>Work</source>
        <translation>Arbeit</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="180"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="183"/>
        <location filename="../manager/mainwindow.ui" line="194"/>
        <location filename="../manager/mainwindow.cpp" line="332"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="191"/>
        <source>Debug</source>
        <translation>Diagnose</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="202"/>
        <location filename="../manager/mainwindow.cpp" line="776"/>
        <location filename="../manager/mainwindow.cpp" line="784"/>
        <location filename="../manager/mainwindow.cpp" line="789"/>
        <source>Load file calibration</source>
        <translation>Kalibrierdatei laden</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="205"/>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="216"/>
        <location filename="../manager/mainwindow.cpp" line="718"/>
        <location filename="../manager/mainwindow.cpp" line="732"/>
        <location filename="../manager/mainwindow.cpp" line="749"/>
        <source>Save file calibration</source>
        <translation>Kalibrierdatei speichern</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="219"/>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="230"/>
        <source>Online repozitory</source>
        <translation>Online-Archiv</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="245"/>
        <location filename="../manager/mainwindow.cpp" line="945"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="331"/>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="132"/>
        <location filename="../manager/mainwindow.cpp" line="355"/>
        <location filename="../manager/mainwindow.cpp" line="367"/>
        <location filename="../manager/mainwindow.cpp" line="376"/>
        <location filename="../manager/mainwindow.cpp" line="426"/>
        <location filename="../manager/mainwindow.cpp" line="530"/>
        <location filename="../manager/mainwindow.cpp" line="542"/>
        <location filename="../manager/mainwindow.cpp" line="901"/>
        <source>Zolt</source>
        <translation>Zolt</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="62"/>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="133"/>
        <source>The packet log is in use by another Zolt. This one records no packets; the other one&apos;s log is left as it is.</source>
        <translation>Das Paketprotokoll wird von einem anderen Zolt benutzt. Dieses zeichnet keine Pakete auf; das Protokoll des anderen bleibt, wie es ist.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="355"/>
        <location filename="../manager/mainwindow.cpp" line="376"/>
        <location filename="../manager/mainwindow.cpp" line="493"/>
        <location filename="../manager/mainwindow.cpp" line="530"/>
        <location filename="../manager/mainwindow.cpp" line="542"/>
        <source>Connection error.</source>
        <translation>Verbindungsfehler.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="367"/>
        <source>Port close error.</source>
        <translation>Fehler beim Schließen des Ports.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="377"/>
        <location filename="../manager/mainwindow.cpp" line="531"/>
        <location filename="../manager/mainwindow.cpp" line="543"/>
        <source>The polling of live data did not pause; nothing was sent.</source>
        <translation>Die Abfrage der Live-Daten hielt nicht an; nichts wurde gesendet.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="421"/>
        <source>No answer from the ECU.</source>
        <translation>Keine Antwort vom Steuergerät.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="468"/>
        <location filename="../manager/mainwindow.cpp" line="470"/>
        <location filename="../manager/mainwindow.cpp" line="493"/>
        <location filename="../manager/mainwindow.cpp" line="500"/>
        <location filename="../manager/mainwindow.cpp" line="503"/>
        <location filename="../manager/mainwindow.cpp" line="746"/>
        <location filename="../manager/mainwindow.cpp" line="916"/>
        <location filename="../manager/mainwindow.cpp" line="926"/>
        <source>Attention!</source>
        <translation>Achtung!</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="469"/>
        <source>All calibration parameters Zolt will be cleared. Save data from a Zolt in the file?</source>
        <translation>Alle Kalibrierungen und Parameter des Zolt werden gelöscht. Daten des Zolt in einer Datei sichern?</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="471"/>
        <source>Nothing was written. Connect, read the calibrations and the parameters from Zolt and save them in a file, then write the firmware.</source>
        <translation>Nichts wurde geschrieben. Verbinden, Kalibrierungen und Parameter aus Zolt lesen und in einer Datei sichern, dann die Firmware schreiben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="475"/>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="493"/>
        <location filename="../manager/mainwindow.cpp" line="500"/>
        <source>Failed to load firmware</source>
        <translation>Firmware konnte nicht geladen werden</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="503"/>
        <source>Firmware is loaded</source>
        <translation>Firmware ist geladen</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="552"/>
        <location filename="../manager/mainwindow.cpp" line="561"/>
        <location filename="../manager/mainwindow.cpp" line="570"/>
        <location filename="../manager/mainwindow.cpp" line="582"/>
        <location filename="../manager/mainwindow.cpp" line="587"/>
        <location filename="../manager/mainwindow.cpp" line="600"/>
        <location filename="../manager/mainwindow.cpp" line="620"/>
        <location filename="../manager/mainwindow.cpp" line="623"/>
        <location filename="../manager/mainwindow.cpp" line="635"/>
        <location filename="../manager/mainwindow.cpp" line="645"/>
        <location filename="../manager/mainwindow.cpp" line="651"/>
        <location filename="../manager/mainwindow.cpp" line="654"/>
        <location filename="../manager/mainwindow.cpp" line="684"/>
        <location filename="../manager/mainwindow.cpp" line="687"/>
        <location filename="../manager/mainwindow.cpp" line="694"/>
        <location filename="../manager/mainwindow.cpp" line="702"/>
        <location filename="../manager/mainwindow.cpp" line="707"/>
        <location filename="../manager/mainwindow.cpp" line="809"/>
        <location filename="../manager/mainwindow.cpp" line="815"/>
        <location filename="../manager/mainwindow.cpp" line="817"/>
        <location filename="../manager/mainwindow.cpp" line="828"/>
        <location filename="../manager/mainwindow.cpp" line="832"/>
        <location filename="../manager/mainwindow.cpp" line="844"/>
        <location filename="../manager/mainwindow.cpp" line="848"/>
        <location filename="../manager/mainwindow.cpp" line="850"/>
        <location filename="../manager/mainwindow.cpp" line="852"/>
        <location filename="../manager/mainwindow.cpp" line="856"/>
        <location filename="../manager/mainwindow.cpp" line="860"/>
        <location filename="../manager/mainwindow.cpp" line="864"/>
        <location filename="../workbench/onlineswitch.cpp" line="16"/>
        <location filename="../workbench/onlineswitch.cpp" line="47"/>
        <source>Attention.</source>
        <translation>Achtung.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="562"/>
        <source>No restore point of what Zolt holds could be kept, so nothing was written.</source>
        <translation>Vom Inhalt des Zolt konnte kein Wiederherstellungspunkt angelegt werden, daher wurde nichts geschrieben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="563"/>
        <source>Write without a restore point?</source>
        <translation>Ohne Wiederherstellungspunkt schreiben?</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="570"/>
        <location filename="../workbench/onlineswitch.cpp" line="44"/>
        <source>You are sure to load calibrations from Zolt?</source>
        <translation>Kalibrierungen wirklich aus Zolt laden?</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="576"/>
        <source>Calibrations read</source>
        <translation>Kalibrierungen gelesen</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="582"/>
        <source>Reading the calibrations was cancelled. Nothing was changed.</source>
        <translation>Das Lesen der Kalibrierungen wurde abgebrochen. Nichts wurde geändert.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="587"/>
        <source>The ECU stopped answering. Nothing was changed.</source>
        <translation>Das Steuergerät antwortet nicht mehr. Nichts wurde geändert.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="588"/>
        <source>No answer for %1. Check the cable and the ECU&apos;s power, then read again.</source>
        <translation>Keine Antwort für %1. Kabel und Stromversorgung des Steuergeräts prüfen, dann erneut lesen.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="600"/>
        <source>There are no calibrations to write. Nothing was written.</source>
        <translation>Es gibt keine Kalibrierungen zu schreiben. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="601"/>
        <source>Read the calibrations from Zolt or load a calibration file first.</source>
        <translation>Zuerst die Kalibrierungen aus Zolt lesen oder eine Kalibrierdatei laden.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="613"/>
        <source>You are sure to write calibrations to Zolt?</source>
        <translation>Kalibrierungen wirklich in Zolt schreiben?</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="616"/>
        <source>%1 points in %2 flows differ from what Zolt held at the last read.</source>
        <translation>%1 Punkte in %2 Lastlinien weichen vom zuletzt aus Zolt Gelesenen ab.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="623"/>
        <location filename="../manager/mainwindow.cpp" line="635"/>
        <location filename="../manager/mainwindow.cpp" line="707"/>
        <location filename="../manager/mainwindow.cpp" line="864"/>
        <source>The ECU does not answer. Nothing was written.</source>
        <translation>Das Steuergerät antwortet nicht. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="651"/>
        <location filename="../manager/mainwindow.cpp" line="684"/>
        <source>Zolt holds these calibrations already. Nothing was written.</source>
        <translation>Der Zolt enthält diese Kalibrierungen bereits. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="655"/>
        <source>You are sure to write the changes to Zolt?</source>
        <translation>Sind Sie sicher, dass die Änderungen in den Zolt geschrieben werden sollen?</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="656"/>
        <source>%1 points in %2 blocks and %3 tables will change.</source>
        <translation>%1 Punkte in %2 Blöcken und %3 Tabellen werden geändert.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="680"/>
        <source>Written and checked</source>
        <translation>Geschrieben und geprüft</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="688"/>
        <source>Writing the calibrations was cancelled. Nothing was written.</source>
        <translation>Das Schreiben der Kalibrierungen wurde abgebrochen. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="689"/>
        <source>The check of the written calibrations was cancelled; they were written but not checked.</source>
        <translation>Die Prüfung der geschriebenen Kalibrierungen wurde abgebrochen; sie wurden geschrieben, aber nicht geprüft.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="690"/>
        <source>Writing the calibrations was cancelled. The ECU may hold a partial write: write the calibrations again.</source>
        <translation>Das Schreiben der Kalibrierungen wurde abgebrochen. Das Steuergerät kann teilweise beschrieben sein: Kalibrierungen erneut schreiben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="645"/>
        <location filename="../manager/mainwindow.cpp" line="695"/>
        <source>The ECU stopped answering. Nothing was written.</source>
        <translation>Das Steuergerät antwortet nicht mehr. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="696"/>
        <source>The ECU stopped answering while the written calibrations were checked.</source>
        <translation>Das Steuergerät antwortete während der Prüfung der geschriebenen Kalibrierungen nicht mehr.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="697"/>
        <source>The ECU stopped answering. The ECU may hold a partial write: write the calibrations again.</source>
        <translation>Das Steuergerät antwortet nicht mehr. Es kann teilweise beschrieben sein: Kalibrierungen erneut schreiben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="646"/>
        <location filename="../manager/mainwindow.cpp" line="699"/>
        <source>No answer for %1.</source>
        <translation>Keine Antwort für %1.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="703"/>
        <source>The ECU holds other values than were written. Write the calibrations again.</source>
        <translation>Das Steuergerät enthält andere Werte als geschrieben. Kalibrierungen erneut schreiben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="704"/>
        <source>First difference: %1.</source>
        <translation>Erster Unterschied: %1.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="720"/>
        <location filename="../manager/mainwindow.cpp" line="751"/>
        <location filename="../manager/mainwindow.cpp" line="773"/>
        <source>Commercial version Zolt 2.x </source>
        <translation>Kommerzielle Version Zolt 2.x </translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="732"/>
        <source>The calibration file was not saved.</source>
        <translation>Die Kalibrierdatei wurde nicht gespeichert.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="747"/>
        <source>The calibrations or parameters hold changes that are neither in Zolt nor in a file. Save them first?</source>
        <translation>Kalibrierungen oder Parameter enthalten Änderungen, die weder im Zolt noch in einer Datei sind. Zuerst speichern?</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="552"/>
        <source>No restore point could be kept. The transfer itself is done.</source>
        <translation>Es konnte kein Wiederherstellungspunkt angelegt werden. Die Übertragung selbst ist erledigt.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="770"/>
        <source>All calibration files</source>
        <translation>Alle Kalibrierdateien</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="771"/>
        <source>Free version Zolt</source>
        <translation>Freie Version Zolt</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="772"/>
        <source>Commercial version Zolt 1.x </source>
        <translation>Kommerzielle Version Zolt 1.x </translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="809"/>
        <source>You are sure to read parameters from Zolt?</source>
        <translation>Parameter wirklich aus Zolt lesen?</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="815"/>
        <source>Parameters read successfully</source>
        <translation>Parameter erfolgreich gelesen</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="818"/>
        <source>The parameters in the program are as they were; nothing was changed on the ECU.</source>
        <translation>Die Parameter im Programm sind unverändert; am Steuergerät wurde nichts geändert.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="828"/>
        <source>There are no parameters to write. Nothing was written.</source>
        <translation>Es gibt keine Parameter zu schreiben. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="829"/>
        <source>Read the parameters from Zolt or load a calibration file with parameters first.</source>
        <translation>Zuerst die Parameter aus Zolt lesen oder eine Kalibrierdatei mit Parametern laden.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="832"/>
        <source>You are sure to write parameters to Zolt?</source>
        <translation>Parameter wirklich in Zolt schreiben?</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="844"/>
        <source>Parameters write successfully</source>
        <translation>Parameter erfolgreich geschrieben</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="857"/>
        <source>The ECU may hold a partial write: write the parameters again.</source>
        <translation>Das Steuergerät kann teilweise beschrieben sein: Parameter erneut schreiben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="861"/>
        <source>The ECU holds other parameters than were written. Write the parameters again.</source>
        <translation>Das Steuergerät enthält andere Parameter als geschrieben. Parameter erneut schreiben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="850"/>
        <source>The parameters were written but could not be read back to check them.</source>
        <translation>Die Parameter wurden geschrieben, ließen sich aber zur Prüfung nicht zurücklesen.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="817"/>
        <source>The parameters were not read: the ECU did not answer for %1.</source>
        <translation>Die Parameter wurden nicht gelesen: das Steuergerät hat für %1 nicht geantwortet.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="848"/>
        <source>The ECU did not answer for %1. Nothing was written.</source>
        <translation>Das Steuergerät hat für %1 nicht geantwortet. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="853"/>
        <source>The main parameter block was written, the extra block was not: the ECU did not answer.</source>
        <translation>Der Hauptparameterblock wurde geschrieben, der erweiterte Block nicht: das Steuergerät hat nicht geantwortet.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="854"/>
        <source>Write the parameters again.</source>
        <translation>Parameter erneut schreiben.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="856"/>
        <source>The parameters were not written: the ECU did not answer for %1.</source>
        <translation>Die Parameter wurden nicht geschrieben: das Steuergerät hat für %1 nicht geantwortet.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="901"/>
        <source>The settings were not saved.</source>
        <translation>Die Einstellungen wurden nicht gespeichert.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="902"/>
        <source>%1 could not be written: %2.</source>
        <translation>%1 konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="917"/>
        <source>The firmware is being written. Close the program as soon as it has been written?</source>
        <translation>Die Firmware wird geschrieben. Das Programm schließen, sobald sie geschrieben ist?</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="918"/>
        <source>A transfer with Zolt is running. Cancel it and close the program?</source>
        <translation>Eine Übertragung mit Zolt läuft. Abbrechen und das Programm schließen?</translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="926"/>
        <source>Close program?</source>
        <translation>Programm schließen?</translation>
    </message>
</context>
<context>
    <name>TMapSurface</name>
    <message>
        <location filename="../workbench/mapsurface.cpp" line="36"/>
        <source>RPM</source>
        <translation>1/min</translation>
    </message>
    <message>
        <location filename="../workbench/mapsurface.cpp" line="37"/>
        <source>Flow</source>
        <translation>Lastlinie</translation>
    </message>
    <message>
        <location filename="../workbench/mapsurface.cpp" line="68"/>
        <source>%1 in 3D</source>
        <translation>%1 in 3D</translation>
    </message>
</context>
<context>
    <name>TOnline</name>
    <message>
        <location filename="../workbench/online.ui" line="7"/>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="70"/>
        <source>Work mode:</source>
        <translation>Betriebsart:</translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="76"/>
        <source>Test mode:</source>
        <translation>Testmodus:</translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="82"/>
        <source>Active table:</source>
        <translation>Aktive Tabelle:</translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="102"/>
        <source>AUX out:</source>
        <translation>AUX-Ausgang:</translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="110"/>
        <source>Limit RPM:</source>
        <translation>Drehzahlbegrenzung:</translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="118"/>
        <source>Carburator:</source>
        <translation>Vergaser:</translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="126"/>
        <source>Econom iddle:</source>
        <translation>Schubabschaltung:</translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="134"/>
        <source>Limit angle:</source>
        <translation>Winkelbegrenzung:</translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="142"/>
        <source>MAP error:</source>
        <translation>Fehler MAP:</translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="150"/>
        <source>Error WDT:</source>
        <translation>Fehler WDT:</translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="158"/>
        <source>Error sincro:</source>
        <translation>Fehler Sync:</translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="123"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="123"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="124"/>
        <source>Iddle</source>
        <translation>Leerlauf</translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="124"/>
        <source>Work</source>
        <translation>Arbeit</translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="126"/>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="126"/>
        <source>Start angle</source>
        <translation>Grundzündwinkel</translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="127"/>
        <source>Forced angle</source>
        <translation>Fester Winkel</translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="127"/>
        <source>Test cylinders</source>
        <translation>Zylindertest</translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="128"/>
        <source>Auto oscillations</source>
        <translation>Eigenschwingung</translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="128"/>
        <source>Spark dryer</source>
        <translation>Kerzentrocknung</translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="129"/>
        <source>Analyzer</source>
        <translation>Analysator</translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="129"/>
        <source>Generator info</source>
        <translation>Generatordaten</translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="28"/>
        <source>RPM</source>
        <translation>Drehzahl</translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="29"/>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="30"/>
        <source>Flow</source>
        <translation>Lastlinie</translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="31"/>
        <source>Lambda</source>
        <translation>Lambda</translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="31"/>
        <source>AFR</source>
        <translation>AFR</translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="32"/>
        <source>Time inj</source>
        <translation>Einspritzzeit</translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="32"/>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="33"/>
        <source>Temp</source>
        <translation>Temp.</translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="33"/>
        <location filename="../workbench/online.cpp" line="35"/>
        <source>C</source>
        <translation>°C</translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="34"/>
        <source>Voltage</source>
        <translation>Spannung</translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="34"/>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="35"/>
        <source>Temp air</source>
        <translation>Lufttemp.</translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="114"/>
        <source>Work mode: </source>
        <translation>Betriebsart: </translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="115"/>
        <source>Test mode: </source>
        <translation>Testmodus: </translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="117"/>
        <source>Active table: </source>
        <translation>Aktive Tabelle: </translation>
    </message>
</context>
<context>
    <name>TOnlineWriter</name>
    <message>
        <location filename="../common/session/onlinewriter.cpp" line="34"/>
        <source>Zolt does not answer.</source>
        <translation>Der Zolt antwortet nicht.</translation>
    </message>
    <message>
        <location filename="../common/session/onlinewriter.cpp" line="36"/>
        <source>No restore point could be kept (%1).</source>
        <translation>Es konnte kein Wiederherstellungspunkt angelegt werden (%1).</translation>
    </message>
    <message>
        <location filename="../common/session/onlinewriter.cpp" line="38"/>
        <source>Zolt holds other values than were sent (%1).</source>
        <translation>Der Zolt enthält andere Werte als gesendet (%1).</translation>
    </message>
    <message>
        <location filename="../common/session/onlinewriter.cpp" line="40"/>
        <source>There are no calibrations to write.</source>
        <translation>Es gibt keine Kalibrierungen zum Schreiben.</translation>
    </message>
    <message>
        <location filename="../common/session/onlinewriter.cpp" line="42"/>
        <source>No answer for %1.</source>
        <translation>Keine Antwort für %1.</translation>
    </message>
</context>
<context>
    <name>TParamsZolt</name>
    <message>
        <location filename="../manager/paramszolt.ui" line="5"/>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="17"/>
        <source>Basic setting / Options</source>
        <translation>Grundeinstellung / Optionen</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="27"/>
        <source>Cylinder count</source>
        <translation>Zylinderzahl</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="35"/>
        <source>Limit RPM</source>
        <translation>Drehzahlbegrenzung</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="46"/>
        <source>Enable launch control</source>
        <translation>Launch Control ein</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="57"/>
        <source>Delay off econom iddle</source>
        <translation>Verzögerung Schubabschaltung aus</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="69"/>
        <source>Oktan</source>
        <translation>Oktankorrektur</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="81"/>
        <source>Voltmeter calibration</source>
        <translation>Voltmeterkalibrierung</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="103"/>
        <source>Correction iddle RPM</source>
        <translation>Leerlaufdrehzahlkorrektur</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="106"/>
        <source>Iddle RPM</source>
        <translation>Leerlaufdrehzahl</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="117"/>
        <source>Max angle on iddle</source>
        <translation>Max. Winkel im Leerlauf</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="138"/>
        <source>Multispark mode</source>
        <translation>Mehrfachfunken</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="141"/>
        <source>Inversion switch</source>
        <translation>Schalter invertieren</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="144"/>
        <source>Enable voltmeter</source>
        <translation>Voltmeter ein</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="147"/>
        <source>Static spark</source>
        <translation>Statischer Funke</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="150"/>
        <source>Inversion SAI/60-2</source>
        <translation>SAI/60-2 invertieren</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="153"/>
        <source>Inversion SBR</source>
        <translation>SBR invertieren</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="156"/>
        <source>36-1</source>
        <translation>36-1</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="159"/>
        <source>Fase sensor</source>
        <translation>Phasengeber</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="162"/>
        <location filename="../manager/paramszolt.ui" line="436"/>
        <source>Knock sensor</source>
        <translation>Klopfsensor</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="168"/>
        <source>Temperature / Buzzer / External switch</source>
        <translation>Temperatur / Summer / Externer Schalter</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="178"/>
        <source>Enable DT</source>
        <translation>Temperaturgeber ein</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="181"/>
        <source>Digital</source>
        <translation>Digital</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="185"/>
        <source>Cold DT</source>
        <translation>Temperaturgeber kalt</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="198"/>
        <source>Hot DT</source>
        <translation>Temperaturgeber warm</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="211"/>
        <source>Correction iddle on t</source>
        <translation>Leerlaufkorrektur nach t</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="233"/>
        <source>Buzz on t</source>
        <translation>Summer bei t</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="244"/>
        <source>Buzz on V</source>
        <translation>Summer bei U</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="256"/>
        <source>Buzz on RPM</source>
        <translation>Summer bei Drehzahl</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="271"/>
        <source>External switch</source>
        <translation>Externer Schalter</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="279"/>
        <source>Ext. №1</source>
        <translation>Ext. Nr. 1</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="293"/>
        <source>Petrol</source>
        <translation>Benzin</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="297"/>
        <source>LPG</source>
        <translation>Autogas</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="304"/>
        <source>Ext. №2</source>
        <translation>Ext. Nr. 2</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="318"/>
        <source>Curve 1</source>
        <translation>Kurve 1</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="322"/>
        <source>Curve 2</source>
        <translation>Kurve 2</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="328"/>
        <source>CKP sensor / Hall sensor / Map sensor</source>
        <translation>Kurbelwellengeber / Hallgeber / MAP-Sensor</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="338"/>
        <source>Total tooth on flywheel</source>
        <translation>Zähne am Schwungrad</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="349"/>
        <source>Tooth on flywheel between NO and MT</source>
        <translation>Zähne zwischen Lücke und OT</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="360"/>
        <source>Start angle correction on CKP mode</source>
        <translation>Korrektur Grundwinkel (Kurbelwellengeber)</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="371"/>
        <source>Zero angle correction hall sensor</source>
        <translation>Nullpunktkorrektur Hallgeber</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="393"/>
        <source>Begin voltage MAP sensor</source>
        <translation>Anfangsspannung MAP-Sensor</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="405"/>
        <source>Voltage flow 1 </source>
        <translation>Spannung Lastlinie 1</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="417"/>
        <source>Voltage flow 16</source>
        <translation>Spannung Lastlinie 16</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="429"/>
        <source>Auto calibration MAP sensor</source>
        <translation>MAP-Sensor automatisch kalibrieren</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="446"/>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="453"/>
        <source>Gain</source>
        <translation>Verstärkung</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="460"/>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="477"/>
        <source>Rollback during detonation in angle</source>
        <translation>Rücknahme bei Klopfen</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="489"/>
        <source>Maximum angle rollback</source>
        <translation>Maximale Winkelrücknahme</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="501"/>
        <source>Recovery speed</source>
        <translation>Erholgeschwindigkeit</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="515"/>
        <source>Injection</source>
        <translation>Einspritzung</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="521"/>
        <source>Sensitivity</source>
        <translation>Empfindlichkeit</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="532"/>
        <source>Max  separation</source>
        <translation>Max. Aufteilung</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="543"/>
        <source>Time separation</source>
        <translation>Zeitaufteilung</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="554"/>
        <source>Voltage correction</source>
        <translation>Spannungskorrektur</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="569"/>
        <source>Configurable outputs</source>
        <translation>Konfigurierbare Ausgänge</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="579"/>
        <source>EPHH out</source>
        <translation>Ausgang Schubabschaltung</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="582"/>
        <location filename="../manager/paramszolt.ui" line="644"/>
        <location filename="../manager/paramszolt.ui" line="702"/>
        <location filename="../manager/paramszolt.cpp" line="385"/>
        <source>Signal</source>
        <translation>Signal</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="590"/>
        <source>Strob</source>
        <translation>Strobe</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="592"/>
        <location filename="../manager/paramszolt.ui" line="656"/>
        <location filename="../manager/paramszolt.ui" line="714"/>
        <source>RPM</source>
        <translation>1/min</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="594"/>
        <location filename="../manager/paramszolt.ui" line="652"/>
        <location filename="../manager/paramszolt.ui" line="710"/>
        <source>Flow</source>
        <translation>Lastlinie</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="596"/>
        <location filename="../manager/paramszolt.ui" line="654"/>
        <location filename="../manager/paramszolt.ui" line="712"/>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="598"/>
        <location filename="../manager/paramszolt.ui" line="658"/>
        <location filename="../manager/paramszolt.ui" line="716"/>
        <source>Voltage</source>
        <translation>Spannung</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="601"/>
        <location filename="../manager/paramszolt.ui" line="661"/>
        <location filename="../manager/paramszolt.ui" line="684"/>
        <location filename="../manager/paramszolt.ui" line="719"/>
        <location filename="../manager/paramszolt.ui" line="742"/>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="616"/>
        <location filename="../manager/paramszolt.ui" line="686"/>
        <location filename="../manager/paramszolt.ui" line="744"/>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="641"/>
        <source>Aux</source>
        <translation>AUX</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="676"/>
        <location filename="../manager/paramszolt.ui" line="734"/>
        <source>Action </source>
        <translation>Aktion</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="699"/>
        <source>DH4 out</source>
        <translation>Ausgang DH4</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.cpp" line="269"/>
        <source>Stored as %1, the nearest the ECU can hold.</source>
        <translation>Gespeichert als %1, der nächste Wert, den das Steuergerät halten kann.</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.cpp" line="372"/>
        <source>Attention.</source>
        <translation>Achtung.</translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.cpp" line="372"/>
        <source>Warning, change cylinder count.</source>
        <translation>Achtung, Zylinderzahl geändert.</translation>
    </message>
</context>
<context>
    <name>TPlugInMan</name>
    <message>
        <location filename="../manager/pluginman.cpp" line="156"/>
        <source>Attention!</source>
        <translation>Achtung!</translation>
    </message>
    <message>
        <location filename="../manager/pluginman.cpp" line="157"/>
        <source>These plug-ins did not finish loading at an earlier start and were not loaded: %1.</source>
        <translation>Diese Plug-ins wurden bei einem früheren Start nicht fertig geladen und nicht geladen: %1.</translation>
    </message>
    <message>
        <location filename="../manager/pluginman.cpp" line="159"/>
        <source>They stopped or hung the program while they started. Put a working copy into the plug-in folder to have them loaded again.</source>
        <translation>Sie haben das Programm beim Start beendet oder blockiert. Legen Sie eine funktionierende Kopie in den Plug-in-Ordner, damit sie wieder geladen werden.</translation>
    </message>
    <message>
        <location filename="../manager/pluginman.cpp" line="251"/>
        <source>Work</source>
        <translation>Arbeit</translation>
    </message>
</context>
<context>
    <name>TReadLog</name>
    <message>
        <location filename="../workbench/readlog.cpp" line="62"/>
        <source>Attention.</source>
        <translation>Achtung.</translation>
    </message>
    <message>
        <location filename="../workbench/readlog.cpp" line="62"/>
        <source>Version of log file is not supported</source>
        <translation>Diese Version der Protokolldatei wird nicht unterstützt</translation>
    </message>
</context>
<context>
    <name>TSerialPorts</name>
    <message>
        <location filename="../common/link/serialports.cpp" line="54"/>
        <source>not plugged in</source>
        <translation>nicht eingesteckt</translation>
    </message>
    <message>
        <location filename="../common/link/serialports.cpp" line="56"/>
        <source>virtual ECU</source>
        <translation>virtuelles Steuergerät</translation>
    </message>
    <message>
        <location filename="../common/link/serialports.cpp" line="61"/>
        <source>serial number %1</source>
        <translation>Seriennummer %1</translation>
    </message>
    <message>
        <location filename="../common/link/serialports.cpp" line="150"/>
        <source>%1: this user may not use serial ports; join the %2 group with &quot;sudo usermod -aG %2 $USER&quot;, then log in again</source>
        <translation>%1: Dieser Benutzer darf keine seriellen Schnittstellen verwenden; mit „sudo usermod -aG %2 $USER“ der Gruppe %2 beitreten, dann neu anmelden</translation>
    </message>
    <message>
        <location filename="../common/link/serialports.cpp" line="155"/>
        <source>%1: another program has the port open (another Zolt, zolt-cli or a terminal program); close it and connect again</source>
        <translation>%1: Ein anderes Programm hat die Schnittstelle geöffnet (ein anderes Zolt, zolt-cli oder ein Terminalprogramm); es schließen und erneut verbinden</translation>
    </message>
    <message>
        <location filename="../common/link/serialports.cpp" line="159"/>
        <source>%1: the port is not there; plug the adapter in, check the port in the settings and connect again</source>
        <translation>%1: Die Schnittstelle ist nicht vorhanden; Adapter einstecken, Schnittstelle in den Einstellungen prüfen und erneut verbinden</translation>
    </message>
</context>
<context>
    <name>TSetData</name>
    <message>
        <location filename="../workbench/setdata.ui" line="25"/>
        <source>Input value</source>
        <translation>Wert eingeben</translation>
    </message>
    <message>
        <location filename="../workbench/setdata.ui" line="37"/>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <location filename="../workbench/setdata.ui" line="43"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <location filename="../manager/settingsdialog.ui" line="6"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location filename="../manager/settingsdialog.ui" line="11"/>
        <location filename="../manager/settingsdialog.cpp" line="40"/>
        <source>Directory for extension</source>
        <translation>Ordner für Erweiterungen</translation>
    </message>
    <message>
        <location filename="../manager/settingsdialog.ui" line="31"/>
        <source>COM port</source>
        <translation>Serielle Schnittstelle</translation>
    </message>
    <message>
        <location filename="../manager/settingsdialog.ui" line="43"/>
        <source>Auto connect after start</source>
        <translation>Nach dem Start verbinden</translation>
    </message>
    <message>
        <location filename="../manager/settingsdialog.ui" line="48"/>
        <source>Interface language</source>
        <translation>Sprache der Oberfläche</translation>
    </message>
    <message>
        <location filename="../manager/settingsdialog.ui" line="59"/>
        <source>Fast write calibrations</source>
        <translation>Kalibrierungen schnell schreiben</translation>
    </message>
    <message>
        <location filename="../manager/settingsdialog.ui" line="65"/>
        <source>Lambda AFR correction</source>
        <translation>Lambda-AFR-Korrektur</translation>
    </message>
</context>
<context>
    <name>TShortcuts</name>
    <message>
        <location filename="../manager/shortcutsdialog.cpp" line="48"/>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <location filename="../manager/shortcutsdialog.cpp" line="53"/>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <location filename="../manager/shortcutsdialog.cpp" line="53"/>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
</context>
<context>
    <name>TTable</name>
    <message>
        <location filename="../workbench/table.ui" line="7"/>
        <location filename="../workbench/table.cpp" line="346"/>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="353"/>
        <source>Set to value…</source>
        <translation>Auf Wert setzen…</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="353"/>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="354"/>
        <source>Add value…</source>
        <translation>Wert addieren…</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="354"/>
        <source>Add</source>
        <translation>Addieren</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="355"/>
        <source>Scale by percent…</source>
        <translation>Prozentual skalieren…</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="355"/>
        <source>Scale %</source>
        <translation>Skalieren %</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="292"/>
        <source>Not sent to Zolt: %1</source>
        <translation>Nicht an den Zolt gesendet: %1</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="356"/>
        <source>One step up (+; Ctrl++ ten steps)</source>
        <translation>Einen Schritt höher (+; Strg++ zehn Schritte)</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="357"/>
        <source>One step down (-; Ctrl+- ten steps)</source>
        <translation>Einen Schritt tiefer (-; Strg+- zehn Schritte)</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="358"/>
        <location filename="../workbench/table.cpp" line="650"/>
        <source>Interpolate horizontally</source>
        <translation>Waagrecht interpolieren</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="358"/>
        <source>Interpolate ↔</source>
        <translation>Interpolieren ↔</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="359"/>
        <location filename="../workbench/table.cpp" line="655"/>
        <source>Interpolate vertically</source>
        <translation>Senkrecht interpolieren</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="359"/>
        <source>Interpolate ↕</source>
        <translation>Interpolieren ↕</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="360"/>
        <location filename="../workbench/table.cpp" line="660"/>
        <source>Interpolate from the corners</source>
        <translation>Aus den Ecken interpolieren</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="360"/>
        <source>From corners</source>
        <translation>Aus Ecken</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="361"/>
        <location filename="../workbench/table.cpp" line="663"/>
        <source>Smooth</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="362"/>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="363"/>
        <location filename="../workbench/table.cpp" line="695"/>
        <location filename="../workbench/table.cpp" line="698"/>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="364"/>
        <source>Lock or unlock the selected flows</source>
        <translation>Gewählte Lastlinien sperren oder entsperren</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="364"/>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="365"/>
        <source>Fuel corrections from data logs…</source>
        <translation>Kraftstoffkorrekturen aus Datenprotokollen…</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="365"/>
        <source>Fuel from logs</source>
        <translation>Kraftstoff aus Protokollen</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="366"/>
        <source>Fuel corrections while driving</source>
        <translation>Kraftstoffkorrekturen während der Fahrt</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="366"/>
        <source>Fuel live</source>
        <translation>Kraftstoff live</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="367"/>
        <source>Take the fuel corrections of the selection</source>
        <translation>Kraftstoffkorrekturen der Auswahl übernehmen</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="367"/>
        <source>Take fuel</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="368"/>
        <source>Hide the fuel corrections</source>
        <translation>Kraftstoffkorrekturen ausblenden</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="368"/>
        <source>Hide fuel</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="369"/>
        <source>Fuel corrections sent while driving (closed loop; Esc stops)</source>
        <translation>Kraftstoffkorrekturen während der Fahrt senden (Regelkreis; Esc hält an)</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="369"/>
        <source>Fuel loop</source>
        <translation>Kraftstoffregelkreis</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="370"/>
        <source>Fuel loop settings…</source>
        <translation>Einstellungen des Kraftstoffregelkreises…</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="370"/>
        <source>Loop settings</source>
        <translation>Regelkreis</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="371"/>
        <source>The map as a surface in 3D</source>
        <translation>Das Kennfeld als Fläche in 3D</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="371"/>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="372"/>
        <source>No data log statistics</source>
        <translation>Keine Protokollstatistik</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="372"/>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="373"/>
        <source>Records of the data logs per cell</source>
        <translation>Datensätze der Protokolle je Zelle</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="373"/>
        <source>Records</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="374"/>
        <source>Mean AFR of the data logs per cell</source>
        <translation>Mittleres AFR der Protokolle je Zelle</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="374"/>
        <source>AFR</source>
        <translation>AFR</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="375"/>
        <source>Mean advance of the data logs per cell</source>
        <translation>Mittlerer ZZP der Protokolle je Zelle</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="375"/>
        <source>Advance</source>
        <translation>ZZP</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="376"/>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="377"/>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="378"/>
        <source>Online: every edit goes to Zolt at once</source>
        <translation>Online: jede Änderung geht sofort an den Zolt</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="378"/>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="390"/>
        <source>No comparison</source>
        <translation>Kein Vergleich</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="391"/>
        <source>Compare with Zolt at the last read</source>
        <translation>Mit Zolt beim letzten Lesen vergleichen</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="392"/>
        <source>Compare with Zolt at the last write</source>
        <translation>Mit Zolt beim letzten Schreiben vergleichen</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="393"/>
        <source>Compare with a restore point…</source>
        <translation>Mit einem Wiederherstellungspunkt vergleichen…</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="394"/>
        <source>Compare with a calibration file…</source>
        <translation>Mit einer Kalibrierdatei vergleichen…</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="397"/>
        <source>Fuel corrections</source>
        <translation>Kraftstoffkorrekturen</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="399"/>
        <source>Log statistics</source>
        <translation>Protokollstatistik</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="400"/>
        <source>Where the data logs open in the log viewer ran in the map: the cells shaded by their records, a figure of them in each</source>
        <translation>Wo die in der Protokollansicht geöffneten Datenprotokolle im Kennfeld lagen: die Zellen nach ihren Datensätzen schattiert, mit einer Zahl in jeder</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="404"/>
        <location filename="../workbench/table.cpp" line="419"/>
        <source>Maps</source>
        <translation>Kennfelder</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="405"/>
        <location filename="../workbench/table.cpp" line="419"/>
        <source>Curves</source>
        <translation>Kennlinien</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="561"/>
        <location filename="../workbench/table.cpp" line="576"/>
        <location filename="../workbench/table.cpp" line="919"/>
        <location filename="../workbench/table.cpp" line="969"/>
        <location filename="../workbench/table.cpp" line="979"/>
        <source>A transfer with Zolt is running: no edit until it has ended.</source>
        <translation>Eine Übertragung mit Zolt läuft: Bis zu ihrem Ende sind keine Änderungen möglich.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="581"/>
        <source>Type value</source>
        <translation>Wert eingeben</translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="47"/>
        <source>No cells are selected.</source>
        <translation>Keine Zellen ausgewählt.</translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="51"/>
        <source>Flow %1 is locked.</source>
        <translation>Lastlinie %1 ist gesperrt.</translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="53"/>
        <source>Flow %1 holds no data: read the calibrations or load a file first.</source>
        <translation>Lastlinie %1 enthält keine Daten: zuerst die Kalibrierungen lesen oder eine Datei laden.</translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="133"/>
        <source>The pasted block of %1 × %2 cells does not fit here.</source>
        <translation>Der eingefügte Block aus %1 × %2 Zellen passt hier nicht.</translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="155"/>
        <location filename="../common/model/tableedit.cpp" line="207"/>
        <location filename="../workbench/table.cpp" line="603"/>
        <source>&quot;%1&quot; is not a number.</source>
        <translation>„%1“ ist keine Zahl.</translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="213"/>
        <source>The pasted rows have different lengths.</source>
        <translation>Die eingefügten Zeilen sind unterschiedlich lang.</translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="219"/>
        <source>The clipboard holds no numbers.</source>
        <translation>Die Zwischenablage enthält keine Zahlen.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="616"/>
        <location filename="../workbench/table.cpp" line="624"/>
        <source>Set to value</source>
        <translation>Auf Wert setzen</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="616"/>
        <source>Value:</source>
        <translation>Wert:</translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="139"/>
        <location filename="../common/model/tableedit.cpp" line="157"/>
        <location filename="../workbench/table.cpp" line="619"/>
        <location filename="../workbench/table.cpp" line="690"/>
        <source>%1 is outside %2 … %3.</source>
        <translation>%1 liegt außerhalb von %2 … %3.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="630"/>
        <location filename="../workbench/table.cpp" line="631"/>
        <source>Add value</source>
        <translation>Wert addieren</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="630"/>
        <source>Value to add (negative to take away):</source>
        <translation>Zu addierender Wert (negativ zum Abziehen):</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="637"/>
        <location filename="../workbench/table.cpp" line="638"/>
        <source>Scale by percent</source>
        <translation>Prozentual skalieren</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="637"/>
        <source>Percent (+10 is 10 % more):</source>
        <translation>Prozent (+10 heißt 10 % mehr):</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="644"/>
        <source>Step up</source>
        <translation>Schritt höher</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="644"/>
        <source>Step down</source>
        <translation>Schritt tiefer</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="672"/>
        <source>%1 cells copied.</source>
        <translation>%1 Zellen kopiert.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="715"/>
        <source>Unlocked.</source>
        <translation>Entsperrt.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="715"/>
        <source>Locked.</source>
        <translation>Gesperrt.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="765"/>
        <source>The data logs are counted over the maps, not over the curves.</source>
        <translation>Die Datenprotokolle werden über die Kennfelder gezählt, nicht über die Kennlinien.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="766"/>
        <source>No data log is open in the log viewer: open the logs of a drive there to see where it ran.</source>
        <translation>In der Protokollansicht ist kein Datenprotokoll geöffnet: Dort die Protokolle einer Fahrt öffnen, um zu sehen, wo sie lag.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="788"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="795"/>
        <source>No cell has enough steady warm records.</source>
        <translation>Keine Zelle hat genug gleichmäßige Datensätze bei warmem Motor.</translation>
    </message>
    <message numerus="yes">
        <location filename="../workbench/table.cpp" line="802"/>
        <source>Fuel corrections from %n log(s): select cells and take them with Ctrl+T.</source>
        <translation>
            <numerusform>Kraftstoffkorrekturen aus %n Protokoll: Zellen wählen und mit Strg+T übernehmen.</numerusform>
            <numerusform>Kraftstoffkorrekturen aus %n Protokollen: Zellen wählen und mit Strg+T übernehmen.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="808"/>
        <source>Fuel corrections from data logs</source>
        <translation>Kraftstoffkorrekturen aus Datenprotokollen</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="809"/>
        <source>Data logs</source>
        <translation>Datenprotokolle</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="819"/>
        <source>Fuel corrections fill as you drive.</source>
        <translation>Die Kraftstoffkorrekturen füllen sich während der Fahrt.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="838"/>
        <source>The fuel loop stopped; what it sent stays in Zolt. Undo (Ctrl+Z) takes all of it back.</source>
        <translation>Der Kraftstoffregelkreis hat angehalten; was er gesendet hat, bleibt im Zolt. Rückgängig (Strg+Z) nimmt alles zurück.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="847"/>
        <source>The fuel loop needs a connection to Zolt.</source>
        <translation>Der Kraftstoffregelkreis braucht eine Verbindung zum Zolt.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="873"/>
        <source>The fuel loop runs, but every flow of %1 is locked: it changes nothing until flows are unlocked (Ctrl+L).</source>
        <translation>Der Kraftstoffregelkreis läuft, aber jede Lastlinie von %1 ist gesperrt: Er ändert nichts, bis Lastlinien entsperrt sind (Strg+L).</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="876"/>
        <source>The fuel loop runs: every %1 s the cells with enough steady records move toward AFR %2 (Esc stops).</source>
        <translation>Der Kraftstoffregelkreis läuft: Alle %1 s gehen die Zellen mit genug stetigen Datensätzen auf AFR %2 zu (Esc hält an).</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="894"/>
        <source>Fuel loop: %1 cells corrected, %2 between them followed.</source>
        <translation>Kraftstoffregelkreis: %1 Zellen korrigiert, %2 dazwischen nachgezogen.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="907"/>
        <source>The fuel loop settings could not be kept in the settings file.</source>
        <translation>Die Einstellungen des Kraftstoffregelkreises konnten nicht in der Einstellungsdatei gespeichert werden.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="909"/>
        <source>The new settings count from the next start of the fuel loop.</source>
        <translation>Die neuen Einstellungen gelten ab dem nächsten Start des Kraftstoffregelkreises.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="915"/>
        <source>Show the fuel corrections of an injection map first.</source>
        <translation>Zuerst die Kraftstoffkorrekturen eines Einspritzkennfelds anzeigen.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="925"/>
        <source>Take fuel corrections</source>
        <translation>Kraftstoffkorrekturen übernehmen</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="929"/>
        <source>No cell of the selection has a correction to take.</source>
        <translation>Keine Zelle der Auswahl hat eine Korrektur zum Übernehmen.</translation>
    </message>
    <message numerus="yes">
        <location filename="../workbench/table.cpp" line="935"/>
        <source>%n point(s) corrected; Ctrl+W writes them to Zolt.</source>
        <translation>
            <numerusform>%n Punkt korrigiert; Strg+W schreibt ihn in Zolt.</numerusform>
            <numerusform>%n Punkte korrigiert; Strg+W schreibt sie in Zolt.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="949"/>
        <source>The 3D view shows maps; a single curve is its one row.</source>
        <translation>Die 3D-Ansicht zeigt Kennfelder; eine einzelne Kennlinie ist ihre einzige Zeile.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="958"/>
        <source>The 3D view needs OpenGL, which this display does not offer.</source>
        <translation>Die 3D-Ansicht braucht OpenGL, das diese Anzeige nicht bietet.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="1121"/>
        <source>Nothing was read from Zolt yet.</source>
        <translation>Aus Zolt wurde noch nichts gelesen.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="1126"/>
        <source>Nothing was written to Zolt yet.</source>
        <translation>In Zolt wurde noch nichts geschrieben.</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="1129"/>
        <source>Compare with a restore point</source>
        <translation>Mit einem Wiederherstellungspunkt vergleichen</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="1130"/>
        <location filename="../workbench/table.cpp" line="1134"/>
        <source>Calibration files</source>
        <translation>Kalibrierdateien</translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="1133"/>
        <source>Compare with a calibration file</source>
        <translation>Mit einer Kalibrierdatei vergleichen</translation>
    </message>
</context>
<context>
    <name>TTraceView</name>
    <message>
        <location filename="../workbench/traceview.cpp" line="302"/>
        <source>Choose the channels to draw.</source>
        <translation>Die zu zeichnenden Kanäle wählen.</translation>
    </message>
    <message>
        <location filename="../workbench/traceview.cpp" line="302"/>
        <source>Open a data log (Ctrl+O) to see its traces.</source>
        <translation>Ein Datenprotokoll öffnen (Strg+O), um seine Verläufe zu sehen.</translation>
    </message>
    <message>
        <location filename="../workbench/traceview.cpp" line="424"/>
        <source>no number</source>
        <translation>keine Zahl</translation>
    </message>
    <message>
        <location filename="../workbench/traceview.cpp" line="426"/>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <location filename="../workbench/traceview.cpp" line="426"/>
        <source>off</source>
        <translation>aus</translation>
    </message>
</context>
</TS>
