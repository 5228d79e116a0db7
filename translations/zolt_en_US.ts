<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DataLog</name>
    <message>
        <location filename="../common/logs/datalog.cpp" line="152"/>
        <source>not a data log of this program (its signature is missing)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnlineSwitch</name>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="16"/>
        <source>Send the %1 changed points now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="31"/>
        <source>Online is off: edits stay in the program until they are written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="35"/>
        <source>Online needs a connection to Zolt: connect first (Ctrl+C).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="45"/>
        <source>Online sends only what differs from what Zolt holds, so Zolt is read first (the calibrations in the program stay as they are). Read now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="49"/>
        <source>Reading what Zolt holds…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="52"/>
        <source>Online stays off: Zolt could not be read (no answer for %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/onlineswitch.cpp" line="58"/>
        <source>Online: every edit goes to Zolt at once and is checked.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAllCalibration</name>
    <message>
        <location filename="../common/model/calibration.cpp" line="391"/>
        <source>UOZ Petrol 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="392"/>
        <source>Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="393"/>
        <source>RPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="394"/>
        <source>UOZ LPG 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="396"/>
        <source>UOZ Petrol 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="398"/>
        <source>UOZ LPG 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="400"/>
        <source>INJ 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="401"/>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="402"/>
        <source>INJ 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="407"/>
        <source>UOZ Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="409"/>
        <source>UOZ Iddle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="411"/>
        <source>UOZ Accumulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="412"/>
        <source>Volts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="413"/>
        <source>UOZ Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="414"/>
        <source>Temp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="415"/>
        <source>UOZ Knock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="416"/>
        <source>Knock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="417"/>
        <source>INJ Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="419"/>
        <source>INJ Iddle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/calibration.cpp" line="421"/>
        <source>INJ Temperature</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAutotune</name>
    <message>
        <location filename="../common/model/autotune.cpp" line="23"/>
        <source>The target AFR %1 is outside %2 … %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/autotune.cpp" line="27"/>
        <source>The target table must have 16 rows of 27 values, like an injection map.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/autotune.cpp" line="31"/>
        <source>The target table holds %1, outside %2 … %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/autotune.cpp" line="34"/>
        <source>At least one record per cell is needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/autotune.cpp" line="36"/>
        <source>The largest change must lie above 0 and at most 100 %.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/autotune.cpp" line="38"/>
        <source>Fuel corrections are for &quot;INJ 1&quot; and &quot;INJ 2&quot; only.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCalibrationFiles</name>
    <message>
        <location filename="../common/files/calibrationfiles.cpp" line="101"/>
        <source>Wrong version file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/files/calibrationfiles.cpp" line="104"/>
        <source>Wrong file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/files/calibrationfiles.cpp" line="184"/>
        <source>The file was cut off: it holds %1 of the %2 bytes of a calibration file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCalibrationTableModel</name>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="185"/>
        <source>Flow %1 holds no data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="177"/>
        <source>≈ %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="178"/>
        <source>%1 % · %2 ±%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="182"/>
        <source>· %1 ±%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="187"/>
        <source>Was %1, now %2 (%3 %): no records of its own, it follows the corrected cells around it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="191"/>
        <source>Now %1, proposed %2 (%3 %)
%4 records, mean AFR %5 (spread %7), target %6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="200"/>
        <source>Changed, not in Zolt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="203"/>
        <source>Being sent to Zolt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="206"/>
        <source>Not sent to Zolt: the next edit tries again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="209"/>
        <source>In Zolt, checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="216"/>
        <source>Reference: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="219"/>
        <source>No record of the data logs in this cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="220"/>
        <source>%1 records, mean AFR %2, mean advance %3°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="222"/>
        <location filename="../workbench/calibrationtablemodel.cpp" line="224"/>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="254"/>
        <source>Flow %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="257"/>
        <source>Holds no data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/calibrationtablemodel.cpp" line="259"/>
        <source>Locked: Ctrl+L unlocks the selected flows</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TCalibrationTransfer</name>
    <message>
        <location filename="../common/model/imagecodec.cpp" line="241"/>
        <source>map %1, flow %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/imagecodec.cpp" line="17"/>
        <location filename="../common/session/calibrationtransfer.cpp" line="27"/>
        <source>table %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/calibrationtransfer.cpp" line="19"/>
        <source>map %1, flows %2 and %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDataM</name>
    <message>
        <location filename="../workbench/datam.cpp" line="78"/>
        <source>Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/datam.cpp" line="80"/>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/datam.cpp" line="81"/>
        <source>Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/datam.cpp" line="82"/>
        <source>Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/datam.cpp" line="83"/>
        <source>Log viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/datam.cpp" line="84"/>
        <source>Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/datam.cpp" line="85"/>
        <source>Graphic calibrations</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDebug</name>
    <message>
        <location filename="../manager/debug.ui" line="6"/>
        <location filename="../manager/debug.cpp" line="63"/>
        <location filename="../manager/debug.cpp" line="103"/>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/debug.ui" line="29"/>
        <location filename="../manager/debug.cpp" line="69"/>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/debug.ui" line="42"/>
        <location filename="../manager/debug.cpp" line="70"/>
        <source>Lenght</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/debug.ui" line="44"/>
        <location filename="../manager/debug.cpp" line="71"/>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/debug.ui" line="46"/>
        <location filename="../manager/debug.cpp" line="72"/>
        <source>Type packet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/debug.ui" line="48"/>
        <location filename="../manager/debug.cpp" line="73"/>
        <source>Packet №</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/debug.ui" line="65"/>
        <location filename="../manager/debug.cpp" line="74"/>
        <source>Count packet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="64"/>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="65"/>
        <source>Prev</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="66"/>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="67"/>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="68"/>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="98"/>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/debug.cpp" line="103"/>
        <source>Error open log file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TEcuSession</name>
    <message>
        <location filename="../common/session/ecusession.cpp" line="38"/>
        <source>the extra parameter block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/ecusession.cpp" line="39"/>
        <source>the main parameter block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/ecusession.cpp" line="183"/>
        <source>the restore point could not be written</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFileErrors</name>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="41"/>
        <location filename="../common/files/fileerrors.cpp" line="69"/>
        <source>the disk is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="44"/>
        <source>permission denied: this user may not write there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="46"/>
        <source>the disk is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="48"/>
        <source>the file would be larger than the disk or the system allows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="50"/>
        <source>the disk reported an input/output error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="52"/>
        <source>the folder does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="54"/>
        <source>a part of the path is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="56"/>
        <source>a folder of that name is in the way</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="58"/>
        <source>the name is too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/files/fileerrors.cpp" line="73"/>
        <source>the file could not be written, and the system gave no reason</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFirmwareUpload</name>
    <message>
        <location filename="../common/protocol/bootloaderexchange.cpp" line="13"/>
        <source>the firmware file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/bootloaderexchange.cpp" line="14"/>
        <source>the firmware file is %1 bytes, not whole blocks of 64 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="77"/>
        <source>No answer from the bootloader: it never asked for a block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="79"/>
        <source>The bootloader stopped asking for blocks after block %1 of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="81"/>
        <source>The bootloader reported an error (&quot;E&quot;) at block %1 of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="83"/>
        <source>The bootloader finished (&quot;F&quot;) before the whole image: the image is longer than its flash (%1 of %2 bytes taken).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="88"/>
        <source>The bootloader asked for more blocks than the image holds: the image (%1 bytes) is shorter than its flash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="92"/>
        <source>The line to the ECU was lost after block %1 of %2: the cable was pulled or the adapter is gone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/firmwareupload.cpp" line="95"/>
        <source>Disconnect ended the upload after block %1 of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/bootloaderexchange.cpp" line="120"/>
        <source>the firmware file %1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/bootloaderexchange.cpp" line="122"/>
        <source>%1 is not a firmware file but a folder or a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/bootloaderexchange.cpp" line="124"/>
        <source>the firmware file is %1 bytes, more than the %2 bytes of the largest flash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/bootloaderexchange.cpp" line="134"/>
        <source>the firmware file is more than the %1 bytes of the largest flash</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFuelLoop</name>
    <message>
        <location filename="../common/model/fuelloop.cpp" line="20"/>
        <source>The period must lie from 1 to 600 s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/fuelloop.cpp" line="22"/>
        <source>The change per period must lie above 0 and at most the largest change (%1 %).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/fuelloop.cpp" line="25"/>
        <source>The weight of the neighbours must lie from 0 to 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/fuelloop.cpp" line="27"/>
        <source>The sensor&apos;s delay must lie from 0 to 2000 ms.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/fuelloop.cpp" line="29"/>
        <source>The largest spread of the AFR must lie above 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/fuelloop.cpp" line="155"/>
        <source>Fuel corrections while driving</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFuelLoopDialog</name>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="29"/>
        <source>Fuel loop settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="40"/>
        <source> ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="41"/>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="45"/>
        <source>Target AFR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="46"/>
        <source>Records a cell needs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="47"/>
        <source>Largest spread of their AFR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="48"/>
        <source>Delay of the oxygen sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="49"/>
        <source>Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="50"/>
        <source>Change per period at most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="51"/>
        <source>Change since the start at most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/fuelloopdialog.cpp" line="52"/>
        <source>Cells between corrected ones follow by</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TGraphCurve</name>
    <message>
        <location filename="../workbench/graphcurve.ui" line="7"/>
        <source>Graphic calibrations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.ui" line="64"/>
        <source>Visible  online data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="177"/>
        <source>Not sent to Zolt: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="181"/>
        <source>Work calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="186"/>
        <source>Other calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="257"/>
        <location filename="../workbench/graphcurve.cpp" line="914"/>
        <source>Autocreate flows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="258"/>
        <location filename="../workbench/graphcurve.cpp" line="937"/>
        <source>Set values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="259"/>
        <location filename="../workbench/graphcurve.cpp" line="951"/>
        <source>Change values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="260"/>
        <location filename="../workbench/graphcurve.cpp" line="964"/>
        <source>Set color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="261"/>
        <location filename="../workbench/graphcurve.cpp" line="973"/>
        <source>Clear freeze point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="262"/>
        <location filename="../workbench/graphcurve.cpp" line="981"/>
        <source>Clear values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="263"/>
        <source>Visible values on chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="264"/>
        <location filename="../workbench/graphcurve.cpp" line="1002"/>
        <source>Visible data on chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="265"/>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="266"/>
        <source>Undo the last change (Ctrl+Z)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="267"/>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="268"/>
        <source>Redo the change undone last (Ctrl+Y)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="269"/>
        <source>Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="270"/>
        <source>Online: every edit goes to Zolt at once (Ctrl+Shift+O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="403"/>
        <source>Flow </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="883"/>
        <source>Edit point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="908"/>
        <source>Attention!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="908"/>
        <source>Are you sure auto create flows?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/graphcurve.cpp" line="916"/>
        <source>Flows created</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLoadUOZ</name>
    <message>
        <location filename="../manager/loaduoz.ui" line="5"/>
        <location filename="../manager/loaduoz.cpp" line="182"/>
        <location filename="../manager/loaduoz.cpp" line="192"/>
        <source>Load calibrations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="9"/>
        <source>Select loaded data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="19"/>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="33"/>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="34"/>
        <source>Unselect all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="37"/>
        <source>Copy in calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="43"/>
        <source>Start calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="44"/>
        <source>Iddle calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="45"/>
        <source>Temperature correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="46"/>
        <source>Time accumulation igniton coil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="47"/>
        <source>Knock calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="48"/>
        <source>Time injection on start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="49"/>
        <source>Correction iddle on temperature </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="50"/>
        <source>Correction time injection on temperature </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="51"/>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.ui" line="59"/>
        <source>Load selected data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/loaduoz.cpp" line="19"/>
        <source>Flow №%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLogTrace</name>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="170"/>
        <source>not a data log (it does not start with %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="176"/>
        <source>holds no whole record</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.ui" line="47"/>
        <source>Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.ui" line="53"/>
        <source>Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.ui" line="63"/>
        <location filename="../workbench/logviewer.cpp" line="200"/>
        <source>Traces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.ui" line="85"/>
        <location filename="../workbench/logviewer.cpp" line="201"/>
        <source>Cell statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.ui" line="90"/>
        <source>Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.ui" line="92"/>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="17"/>
        <source>RPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="18"/>
        <source>Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="18"/>
        <source>deg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="20"/>
        <source>Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="22"/>
        <source>AFR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="23"/>
        <source>Time inj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="23"/>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="25"/>
        <source>Temp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="25"/>
        <location filename="../common/logs/logtrace.cpp" line="27"/>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="27"/>
        <source>Temp air</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="29"/>
        <source>Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="29"/>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="31"/>
        <source>Work mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="33"/>
        <source>Test mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="35"/>
        <source>Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="38"/>
        <source>Limit RPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="40"/>
        <source>Carb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="42"/>
        <source>Econom idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="44"/>
        <source>Aux out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="46"/>
        <source>Limit angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="48"/>
        <source>Error MAP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="50"/>
        <source>Error sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/logs/logtrace.cpp" line="52"/>
        <source>Error WDT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="43"/>
        <source>no time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="190"/>
        <source>Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="190"/>
        <source>Close log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="190"/>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="191"/>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="191"/>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="191"/>
        <source>Whole log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="192"/>
        <source>Overlay the analog channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="192"/>
        <source>Export CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="198"/>
        <source>&amp;Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="199"/>
        <source>C&amp;hannels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="202"/>
        <source>&amp;Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="203"/>
        <source>&amp;Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="204"/>
        <source>Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="205"/>
        <source>Mean AFR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="206"/>
        <source>Mean advance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="270"/>
        <source>Open data logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="271"/>
        <source>Data logs (*.zlf);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="292"/>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="305"/>
        <source>These files could not be opened as data logs:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="334"/>
        <source>%1 records, %2, from %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="338"/>
        <source>The last %1 bytes are a record cut off; they are left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="364"/>
        <source>Log viewer - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="374"/>
        <source>No log open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="379"/>
        <source>Record %1 of %2    %3    +%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="412"/>
        <source>A log plays into the displays only while Zolt is disconnected. The traces and the cursor work all the same.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="432"/>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="432"/>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="527"/>
        <source>%1 records, mean AFR %2, mean advance %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="534"/>
        <source>Records with the engine turning: %1. Open logs: %2. Rows are the flows, columns the nearest speed (rpm).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="537"/>
        <source>Open a log to see where the drive spent its time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="562"/>
        <source>Export the visible traces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="563"/>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logviewer.cpp" line="569"/>
        <source>The file %1 could not be written.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.ui" line="25"/>
        <location filename="../workbench/logging.cpp" line="213"/>
        <location filename="../workbench/logging.cpp" line="215"/>
        <location filename="../workbench/logging.cpp" line="255"/>
        <source>Directory for log files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.ui" line="38"/>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.ui" line="45"/>
        <location filename="../workbench/logging.cpp" line="214"/>
        <source>Auto file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.ui" line="84"/>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="96"/>
        <source>cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="99"/>
        <source>not a data log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="101"/>
        <source>no time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="103"/>
        <source>%1 records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="216"/>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="217"/>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="218"/>
        <source>Rewind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="219"/>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="220"/>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="221"/>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="335"/>
        <source>Record log files only connected Zolt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="342"/>
        <source>Enter filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="351"/>
        <source>The log file %1 could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="370"/>
        <source>The log file %1 could not be written; recording has stopped. The records before the error are kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="387"/>
        <source>Play log files only disconnected Zolt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/logging.cpp" line="392"/>
        <source>Please select file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <location filename="../manager/mainwindow.ui" line="6"/>
        <source>Manager Zolt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="29"/>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="32"/>
        <source>Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="35"/>
        <location filename="../manager/mainwindow.ui" line="52"/>
        <location filename="../manager/mainwindow.ui" line="119"/>
        <location filename="../manager/mainwindow.ui" line="130"/>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="43"/>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="46"/>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="60"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="71"/>
        <source>Read calibrate from Zolt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="74"/>
        <source>Ctrl+R</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="85"/>
        <source>Write calibrate to Zolt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="88"/>
        <source>Ctrl+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="99"/>
        <source>Write changes to Zolt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="102"/>
        <source>Ctrl+Shift+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="113"/>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="116"/>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="127"/>
        <location filename="../manager/mainwindow.cpp" line="475"/>
        <source>Write Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="138"/>
        <source>Read Parameters from Zolt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="141"/>
        <source>Ctrl+Alt+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="152"/>
        <source>Write Parameters to Zolt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="155"/>
        <source>Ctrl+Alt+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="166"/>
        <source>Paramerets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="169"/>
        <source>Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="172"/>
        <source>Work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="180"/>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="183"/>
        <location filename="../manager/mainwindow.ui" line="194"/>
        <location filename="../manager/mainwindow.cpp" line="332"/>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="191"/>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="202"/>
        <location filename="../manager/mainwindow.cpp" line="776"/>
        <location filename="../manager/mainwindow.cpp" line="784"/>
        <location filename="../manager/mainwindow.cpp" line="789"/>
        <source>Load file calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="205"/>
        <source>Ctrl+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="216"/>
        <location filename="../manager/mainwindow.cpp" line="718"/>
        <location filename="../manager/mainwindow.cpp" line="732"/>
        <location filename="../manager/mainwindow.cpp" line="749"/>
        <source>Save file calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="219"/>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.ui" line="230"/>
        <source>Online repozitory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="245"/>
        <location filename="../manager/mainwindow.cpp" line="945"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="331"/>
        <source>Keyboard shortcuts</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="62"/>
        <source>Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="133"/>
        <source>The packet log is in use by another Zolt. This one records no packets; the other one&apos;s log is left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="355"/>
        <location filename="../manager/mainwindow.cpp" line="376"/>
        <location filename="../manager/mainwindow.cpp" line="493"/>
        <location filename="../manager/mainwindow.cpp" line="530"/>
        <location filename="../manager/mainwindow.cpp" line="542"/>
        <source>Connection error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="367"/>
        <source>Port close error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="377"/>
        <location filename="../manager/mainwindow.cpp" line="531"/>
        <location filename="../manager/mainwindow.cpp" line="543"/>
        <source>The polling of live data did not pause; nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="421"/>
        <source>No answer from the ECU.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="469"/>
        <source>All calibration parameters Zolt will be cleared. Save data from a Zolt in the file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="471"/>
        <source>Nothing was written. Connect, read the calibrations and the parameters from Zolt and save them in a file, then write the firmware.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="475"/>
        <source>Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="493"/>
        <location filename="../manager/mainwindow.cpp" line="500"/>
        <source>Failed to load firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="503"/>
        <source>Firmware is loaded</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="562"/>
        <source>No restore point of what Zolt holds could be kept, so nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="563"/>
        <source>Write without a restore point?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="570"/>
        <location filename="../workbench/onlineswitch.cpp" line="44"/>
        <source>You are sure to load calibrations from Zolt?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="576"/>
        <source>Calibrations read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="582"/>
        <source>Reading the calibrations was cancelled. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="587"/>
        <source>The ECU stopped answering. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="588"/>
        <source>No answer for %1. Check the cable and the ECU&apos;s power, then read again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="600"/>
        <source>There are no calibrations to write. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="601"/>
        <source>Read the calibrations from Zolt or load a calibration file first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="613"/>
        <source>You are sure to write calibrations to Zolt?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="616"/>
        <source>%1 points in %2 flows differ from what Zolt held at the last read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="623"/>
        <location filename="../manager/mainwindow.cpp" line="635"/>
        <location filename="../manager/mainwindow.cpp" line="707"/>
        <location filename="../manager/mainwindow.cpp" line="864"/>
        <source>The ECU does not answer. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="651"/>
        <location filename="../manager/mainwindow.cpp" line="684"/>
        <source>Zolt holds these calibrations already. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="655"/>
        <source>You are sure to write the changes to Zolt?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="656"/>
        <source>%1 points in %2 blocks and %3 tables will change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="680"/>
        <source>Written and checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="688"/>
        <source>Writing the calibrations was cancelled. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="689"/>
        <source>The check of the written calibrations was cancelled; they were written but not checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="690"/>
        <source>Writing the calibrations was cancelled. The ECU may hold a partial write: write the calibrations again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="645"/>
        <location filename="../manager/mainwindow.cpp" line="695"/>
        <source>The ECU stopped answering. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="696"/>
        <source>The ECU stopped answering while the written calibrations were checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="697"/>
        <source>The ECU stopped answering. The ECU may hold a partial write: write the calibrations again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="646"/>
        <location filename="../manager/mainwindow.cpp" line="699"/>
        <source>No answer for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="703"/>
        <source>The ECU holds other values than were written. Write the calibrations again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="704"/>
        <source>First difference: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="720"/>
        <location filename="../manager/mainwindow.cpp" line="751"/>
        <location filename="../manager/mainwindow.cpp" line="773"/>
        <source>Commercial version Zolt 2.x </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="732"/>
        <source>The calibration file was not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="747"/>
        <source>The calibrations or parameters hold changes that are neither in Zolt nor in a file. Save them first?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="552"/>
        <source>No restore point could be kept. The transfer itself is done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="770"/>
        <source>All calibration files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="771"/>
        <source>Free version Zolt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="772"/>
        <source>Commercial version Zolt 1.x </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="809"/>
        <source>You are sure to read parameters from Zolt?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="815"/>
        <source>Parameters read successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="818"/>
        <source>The parameters in the program are as they were; nothing was changed on the ECU.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="828"/>
        <source>There are no parameters to write. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="829"/>
        <source>Read the parameters from Zolt or load a calibration file with parameters first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="832"/>
        <source>You are sure to write parameters to Zolt?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="844"/>
        <source>Parameters write successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="857"/>
        <source>The ECU may hold a partial write: write the parameters again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="861"/>
        <source>The ECU holds other parameters than were written. Write the parameters again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="850"/>
        <source>The parameters were written but could not be read back to check them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="817"/>
        <source>The parameters were not read: the ECU did not answer for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="848"/>
        <source>The ECU did not answer for %1. Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="853"/>
        <source>The main parameter block was written, the extra block was not: the ECU did not answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="854"/>
        <source>Write the parameters again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="856"/>
        <source>The parameters were not written: the ECU did not answer for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="901"/>
        <source>The settings were not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="902"/>
        <source>%1 could not be written: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="917"/>
        <source>The firmware is being written. Close the program as soon as it has been written?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="918"/>
        <source>A transfer with Zolt is running. Cancel it and close the program?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/mainwindow.cpp" line="926"/>
        <source>Close program?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMapSurface</name>
    <message>
        <location filename="../workbench/mapsurface.cpp" line="36"/>
        <source>RPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/mapsurface.cpp" line="37"/>
        <source>Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/mapsurface.cpp" line="68"/>
        <source>%1 in 3D</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TOnline</name>
    <message>
        <location filename="../workbench/online.ui" line="7"/>
        <source>Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="70"/>
        <source>Work mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="76"/>
        <source>Test mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="82"/>
        <source>Active table:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="102"/>
        <source>AUX out:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="110"/>
        <source>Limit RPM:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="118"/>
        <source>Carburator:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="126"/>
        <source>Econom iddle:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="134"/>
        <source>Limit angle:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="142"/>
        <source>MAP error:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="150"/>
        <source>Error WDT:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.ui" line="158"/>
        <source>Error sincro:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="123"/>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="123"/>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="124"/>
        <source>Iddle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="124"/>
        <source>Work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="126"/>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="126"/>
        <source>Start angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="127"/>
        <source>Forced angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="127"/>
        <source>Test cylinders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="128"/>
        <source>Auto oscillations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="128"/>
        <source>Spark dryer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="129"/>
        <source>Analyzer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/protocol/liverecord.cpp" line="129"/>
        <source>Generator info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="28"/>
        <source>RPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="29"/>
        <source>Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="30"/>
        <source>Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="31"/>
        <source>Lambda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="31"/>
        <source>AFR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="32"/>
        <source>Time inj</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="32"/>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="33"/>
        <source>Temp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="33"/>
        <location filename="../workbench/online.cpp" line="35"/>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="34"/>
        <source>Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="34"/>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="35"/>
        <source>Temp air</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="114"/>
        <source>Work mode: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="115"/>
        <source>Test mode: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/online.cpp" line="117"/>
        <source>Active table: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TOnlineWriter</name>
    <message>
        <location filename="../common/session/onlinewriter.cpp" line="34"/>
        <source>Zolt does not answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/onlinewriter.cpp" line="36"/>
        <source>No restore point could be kept (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/onlinewriter.cpp" line="38"/>
        <source>Zolt holds other values than were sent (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/onlinewriter.cpp" line="40"/>
        <source>There are no calibrations to write.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/session/onlinewriter.cpp" line="42"/>
        <source>No answer for %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TParamsZolt</name>
    <message>
        <location filename="../manager/paramszolt.ui" line="5"/>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="17"/>
        <source>Basic setting / Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="27"/>
        <source>Cylinder count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="35"/>
        <source>Limit RPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="46"/>
        <source>Enable launch control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="57"/>
        <source>Delay off econom iddle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="69"/>
        <source>Oktan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="81"/>
        <source>Voltmeter calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="103"/>
        <source>Correction iddle RPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="106"/>
        <source>Iddle RPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="117"/>
        <source>Max angle on iddle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="138"/>
        <source>Multispark mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="141"/>
        <source>Inversion switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="144"/>
        <source>Enable voltmeter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="147"/>
        <source>Static spark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="150"/>
        <source>Inversion SAI/60-2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="153"/>
        <source>Inversion SBR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="156"/>
        <source>36-1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="159"/>
        <source>Fase sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="162"/>
        <location filename="../manager/paramszolt.ui" line="436"/>
        <source>Knock sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="168"/>
        <source>Temperature / Buzzer / External switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="178"/>
        <source>Enable DT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="181"/>
        <source>Digital</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="185"/>
        <source>Cold DT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="198"/>
        <source>Hot DT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="211"/>
        <source>Correction iddle on t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="233"/>
        <source>Buzz on t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="244"/>
        <source>Buzz on V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="256"/>
        <source>Buzz on RPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="271"/>
        <source>External switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="279"/>
        <source>Ext. №1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="293"/>
        <source>Petrol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="297"/>
        <source>LPG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="304"/>
        <source>Ext. №2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="318"/>
        <source>Curve 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="322"/>
        <source>Curve 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="328"/>
        <source>CKP sensor / Hall sensor / Map sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="338"/>
        <source>Total tooth on flywheel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="349"/>
        <source>Tooth on flywheel between NO and MT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="360"/>
        <source>Start angle correction on CKP mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="371"/>
        <source>Zero angle correction hall sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="393"/>
        <source>Begin voltage MAP sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="405"/>
        <source>Voltage flow 1 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="417"/>
        <source>Voltage flow 16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="429"/>
        <source>Auto calibration MAP sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="446"/>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="453"/>
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="460"/>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="477"/>
        <source>Rollback during detonation in angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="489"/>
        <source>Maximum angle rollback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="501"/>
        <source>Recovery speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="515"/>
        <source>Injection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="521"/>
        <source>Sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="532"/>
        <source>Max  separation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="543"/>
        <source>Time separation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="554"/>
        <source>Voltage correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="569"/>
        <source>Configurable outputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="579"/>
        <source>EPHH out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="582"/>
        <location filename="../manager/paramszolt.ui" line="644"/>
        <location filename="../manager/paramszolt.ui" line="702"/>
        <location filename="../manager/paramszolt.cpp" line="385"/>
        <source>Signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="590"/>
        <source>Strob</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="592"/>
        <location filename="../manager/paramszolt.ui" line="656"/>
        <location filename="../manager/paramszolt.ui" line="714"/>
        <source>RPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="594"/>
        <location filename="../manager/paramszolt.ui" line="652"/>
        <location filename="../manager/paramszolt.ui" line="710"/>
        <source>Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="596"/>
        <location filename="../manager/paramszolt.ui" line="654"/>
        <location filename="../manager/paramszolt.ui" line="712"/>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="598"/>
        <location filename="../manager/paramszolt.ui" line="658"/>
        <location filename="../manager/paramszolt.ui" line="716"/>
        <source>Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="601"/>
        <location filename="../manager/paramszolt.ui" line="661"/>
        <location filename="../manager/paramszolt.ui" line="684"/>
        <location filename="../manager/paramszolt.ui" line="719"/>
        <location filename="../manager/paramszolt.ui" line="742"/>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="616"/>
        <location filename="../manager/paramszolt.ui" line="686"/>
        <location filename="../manager/paramszolt.ui" line="744"/>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="641"/>
        <source>Aux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="676"/>
        <location filename="../manager/paramszolt.ui" line="734"/>
        <source>Action </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.ui" line="699"/>
        <source>DH4 out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.cpp" line="269"/>
        <source>Stored as %1, the nearest the ECU can hold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.cpp" line="372"/>
        <source>Attention.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/paramszolt.cpp" line="372"/>
        <source>Warning, change cylinder count.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPlugInMan</name>
    <message>
        <location filename="../manager/pluginman.cpp" line="156"/>
        <source>Attention!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/pluginman.cpp" line="157"/>
        <source>These plug-ins did not finish loading at an earlier start and were not loaded: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/pluginman.cpp" line="159"/>
        <source>They stopped or hung the program while they started. Put a working copy into the plug-in folder to have them loaded again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/pluginman.cpp" line="251"/>
        <source>Work</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TReadLog</name>
    <message>
        <location filename="../workbench/readlog.cpp" line="62"/>
        <source>Attention.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/readlog.cpp" line="62"/>
        <source>Version of log file is not supported</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSerialPorts</name>
    <message>
        <location filename="../common/link/serialports.cpp" line="54"/>
        <source>not plugged in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/link/serialports.cpp" line="56"/>
        <source>virtual ECU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/link/serialports.cpp" line="61"/>
        <source>serial number %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/link/serialports.cpp" line="150"/>
        <source>%1: this user may not use serial ports; join the %2 group with &quot;sudo usermod -aG %2 $USER&quot;, then log in again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/link/serialports.cpp" line="155"/>
        <source>%1: another program has the port open (another Zolt, zolt-cli or a terminal program); close it and connect again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/link/serialports.cpp" line="159"/>
        <source>%1: the port is not there; plug the adapter in, check the port in the settings and connect again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSetData</name>
    <message>
        <location filename="../workbench/setdata.ui" line="25"/>
        <source>Input value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/setdata.ui" line="37"/>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/setdata.ui" line="43"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <location filename="../manager/settingsdialog.ui" line="6"/>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/settingsdialog.ui" line="11"/>
        <location filename="../manager/settingsdialog.cpp" line="40"/>
        <source>Directory for extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/settingsdialog.ui" line="31"/>
        <source>COM port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/settingsdialog.ui" line="43"/>
        <source>Auto connect after start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/settingsdialog.ui" line="48"/>
        <source>Interface language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/settingsdialog.ui" line="59"/>
        <source>Fast write calibrations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/settingsdialog.ui" line="65"/>
        <source>Lambda AFR correction</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TShortcuts</name>
    <message>
        <location filename="../manager/shortcutsdialog.cpp" line="48"/>
        <source>Keyboard shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/shortcutsdialog.cpp" line="53"/>
        <source>Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../manager/shortcutsdialog.cpp" line="53"/>
        <source>Keys</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTable</name>
    <message>
        <location filename="../workbench/table.ui" line="7"/>
        <location filename="../workbench/table.cpp" line="346"/>
        <source>Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="353"/>
        <source>Set to value…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="353"/>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="354"/>
        <source>Add value…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="354"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="355"/>
        <source>Scale by percent…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="355"/>
        <source>Scale %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="292"/>
        <source>Not sent to Zolt: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="356"/>
        <source>One step up (+; Ctrl++ ten steps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="357"/>
        <source>One step down (-; Ctrl+- ten steps)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="358"/>
        <location filename="../workbench/table.cpp" line="650"/>
        <source>Interpolate horizontally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="358"/>
        <source>Interpolate ↔</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="359"/>
        <location filename="../workbench/table.cpp" line="655"/>
        <source>Interpolate vertically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="359"/>
        <source>Interpolate ↕</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="360"/>
        <location filename="../workbench/table.cpp" line="660"/>
        <source>Interpolate from the corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="360"/>
        <source>From corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="361"/>
        <location filename="../workbench/table.cpp" line="663"/>
        <source>Smooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="362"/>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="363"/>
        <location filename="../workbench/table.cpp" line="695"/>
        <location filename="../workbench/table.cpp" line="698"/>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="364"/>
        <source>Lock or unlock the selected flows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="364"/>
        <source>Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="365"/>
        <source>Fuel corrections from data logs…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="365"/>
        <source>Fuel from logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="366"/>
        <source>Fuel corrections while driving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="366"/>
        <source>Fuel live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="367"/>
        <source>Take the fuel corrections of the selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="367"/>
        <source>Take fuel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="368"/>
        <source>Hide the fuel corrections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="368"/>
        <source>Hide fuel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="369"/>
        <source>Fuel corrections sent while driving (closed loop; Esc stops)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="369"/>
        <source>Fuel loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="370"/>
        <source>Fuel loop settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="370"/>
        <source>Loop settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="371"/>
        <source>The map as a surface in 3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="371"/>
        <source>3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="372"/>
        <source>No data log statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="372"/>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="373"/>
        <source>Records of the data logs per cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="373"/>
        <source>Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="374"/>
        <source>Mean AFR of the data logs per cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="374"/>
        <source>AFR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="375"/>
        <source>Mean advance of the data logs per cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="375"/>
        <source>Advance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="376"/>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="377"/>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="378"/>
        <source>Online: every edit goes to Zolt at once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="378"/>
        <source>Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="390"/>
        <source>No comparison</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="391"/>
        <source>Compare with Zolt at the last read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="392"/>
        <source>Compare with Zolt at the last write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="393"/>
        <source>Compare with a restore point…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="394"/>
        <source>Compare with a calibration file…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="397"/>
        <source>Fuel corrections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="399"/>
        <source>Log statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="400"/>
        <source>Where the data logs open in the log viewer ran in the map: the cells shaded by their records, a figure of them in each</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="404"/>
        <location filename="../workbench/table.cpp" line="419"/>
        <source>Maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="405"/>
        <location filename="../workbench/table.cpp" line="419"/>
        <source>Curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="561"/>
        <location filename="../workbench/table.cpp" line="576"/>
        <location filename="../workbench/table.cpp" line="919"/>
        <location filename="../workbench/table.cpp" line="969"/>
        <location filename="../workbench/table.cpp" line="979"/>
        <source>A transfer with Zolt is running: no edit until it has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="581"/>
        <source>Type value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="47"/>
        <source>No cells are selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="51"/>
        <source>Flow %1 is locked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="53"/>
        <source>Flow %1 holds no data: read the calibrations or load a file first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="133"/>
        <source>The pasted block of %1 × %2 cells does not fit here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="155"/>
        <location filename="../common/model/tableedit.cpp" line="207"/>
        <location filename="../workbench/table.cpp" line="603"/>
        <source>&quot;%1&quot; is not a number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="213"/>
        <source>The pasted rows have different lengths.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="219"/>
        <source>The clipboard holds no numbers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="616"/>
        <location filename="../workbench/table.cpp" line="624"/>
        <source>Set to value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="616"/>
        <source>Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../common/model/tableedit.cpp" line="139"/>
        <location filename="../common/model/tableedit.cpp" line="157"/>
        <location filename="../workbench/table.cpp" line="619"/>
        <location filename="../workbench/table.cpp" line="690"/>
        <source>%1 is outside %2 … %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="630"/>
        <location filename="../workbench/table.cpp" line="631"/>
        <source>Add value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="630"/>
        <source>Value to add (negative to take away):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="637"/>
        <location filename="../workbench/table.cpp" line="638"/>
        <source>Scale by percent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="637"/>
        <source>Percent (+10 is 10 % more):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="644"/>
        <source>Step up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="644"/>
        <source>Step down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="672"/>
        <source>%1 cells copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="715"/>
        <source>Unlocked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="715"/>
        <source>Locked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="765"/>
        <source>The data logs are counted over the maps, not over the curves.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="766"/>
        <source>No data log is open in the log viewer: open the logs of a drive there to see where it ran.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="788"/>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="795"/>
        <source>No cell has enough steady warm records.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../workbench/table.cpp" line="802"/>
        <source>Fuel corrections from %n log(s): select cells and take them with Ctrl+T.</source>
        <translation>
            <numerusform>Fuel corrections from %n log: select cells and take them with Ctrl+T.</numerusform>
            <numerusform>Fuel corrections from %n logs: select cells and take them with Ctrl+T.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="808"/>
        <source>Fuel corrections from data logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="809"/>
        <source>Data logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="819"/>
        <source>Fuel corrections fill as you drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="838"/>
        <source>The fuel loop stopped; what it sent stays in Zolt. Undo (Ctrl+Z) takes all of it back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="847"/>
        <source>The fuel loop needs a connection to Zolt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="873"/>
        <source>The fuel loop runs, but every flow of %1 is locked: it changes nothing until flows are unlocked (Ctrl+L).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="876"/>
        <source>The fuel loop runs: every %1 s the cells with enough steady records move toward AFR %2 (Esc stops).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="894"/>
        <source>Fuel loop: %1 cells corrected, %2 between them followed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="907"/>
        <source>The fuel loop settings could not be kept in the settings file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="909"/>
        <source>The new settings count from the next start of the fuel loop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="915"/>
        <source>Show the fuel corrections of an injection map first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="925"/>
        <source>Take fuel corrections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="929"/>
        <source>No cell of the selection has a correction to take.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../workbench/table.cpp" line="935"/>
        <source>%n point(s) corrected; Ctrl+W writes them to Zolt.</source>
        <translation>
            <numerusform>%n point corrected; Ctrl+W writes it to Zolt.</numerusform>
            <numerusform>%n points corrected; Ctrl+W writes them to Zolt.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="949"/>
        <source>The 3D view shows maps; a single curve is its one row.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="958"/>
        <source>The 3D view needs OpenGL, which this display does not offer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="1121"/>
        <source>Nothing was read from Zolt yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="1126"/>
        <source>Nothing was written to Zolt yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="1129"/>
        <source>Compare with a restore point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="1130"/>
        <location filename="../workbench/table.cpp" line="1134"/>
        <source>Calibration files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/table.cpp" line="1133"/>
        <source>Compare with a calibration file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TTraceView</name>
    <message>
        <location filename="../workbench/traceview.cpp" line="302"/>
        <source>Choose the channels to draw.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/traceview.cpp" line="302"/>
        <source>Open a data log (Ctrl+O) to see its traces.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/traceview.cpp" line="424"/>
        <source>no number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/traceview.cpp" line="426"/>
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../workbench/traceview.cpp" line="426"/>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
