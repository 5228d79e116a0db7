/*
 * Drives the parameters window TParamsZolt through its widgets, found by object name, against the
 * two raw blocks SParams and SParamsExt that the fixture owns and hands to it. Each test opens the
 * window over the blocks and acts as a user would, with clicks, keys or set values. It then calls
 * ShowParams or StoreParams or closes the window, and compares the 60 bytes of both blocks. Random
 * blocks check that a show followed by a store keeps valid values and every bit no control owns.
 * The field table ties each field to its edit and to the JSON document functions, so the window
 * and documents must agree.
 */
#include "model/paramfields.h"
#include "files/paramsjson.h"
#include "paramszolt.h"
#include "scriptedprompts.h"
#include "screenshot.h"
#include "tempdir.h"
#include "waitfor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <string>

namespace {

// Each test starts from value-initialised blocks and a prompt recorder. The editor is held by a
// QPointer, so it reads null once the window has deleted itself.
class ParamsEditorTest : public TTempDirTest {
protected:
  // If a test ends without Close, the window still lives and is deleted here. After Close the
  // pointer is null, and deleting null does nothing.
  void TearDown() override { delete Editor.data(); }

  TParamsZolt &Open()
  {
    // The window gets the addresses of the fixture's blocks. Tests read and write Params and Ext
    // directly and rely on ShowParams, StoreParams and closing to act on these same blocks.
    Editor = new TParamsZolt(&Params, &Ext);
    return *Editor;
  }
  void Close()
  {
    // The close must be accepted. The first test shows that RpmHH and MaxUOZHH reach the block
    // only after this call, so closing is what stores the edits.
    ASSERT_TRUE(Editor->close());
    // The window frees itself with deleteLater, which only a return to the event loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Proves the window is gone, so a later Open builds a new one that reads the blocks afresh.
    ASSERT_TRUE(Editor.isNull());
  }
  template <typename T> T *Get(const char *name) const
  {
    // Searches every descendant of the editor. A missing name records a failure that names it, and
    // the call still returns null.
    T *w = Editor->findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QCheckBox *Box(const char *name) const { return Get<QCheckBox>(name); }
  QSpinBox *Int(const char *name) const { return Get<QSpinBox>(name); }
  QDoubleSpinBox *Dec(const char *name) const { return Get<QDoubleSpinBox>(name); }
  QComboBox *List(const char *name) const { return Get<QComboBox>(name); }
  // Hidden pages keep their tab and are only made invisible, so the tab index is looked up from
  // the page widget's object name.
  bool PageVisible(const char *page) const
  {
    auto *pages = Get<QTabWidget>("PageControl");
    return pages->isTabVisible(pages->indexOf(Get<QWidget>(page)));
  }

  // Main block first, then the extra one, in memory order. Offsets used by the tests, such as 59
  // for InjVoltageCorr, count across both.
  QByteArray Bytes() const
  {
    return QByteArray(reinterpret_cast<const char *>(&Params), sizeof Params) +
           QByteArray(reinterpret_cast<const char *>(&Ext), sizeof Ext);
  }

  // Collects the messages the editor shows, so a test can count warnings through Messages and read
  // the latest one.
  TScriptedPrompts Prompts;
  SParams Params{};
  SParamsExt Ext{};
  QPointer<TParamsZolt> Editor;
};

// Types a value into a spin edit as the user would and confirms it.
void Type(QAbstractSpinBox *box, const QString &text)
{
  // Focus plus select-all makes the typed text replace the whole content. Return then confirms it,
  // so the spin box interprets and clamps the text at once.
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

}   // namespace

// A zero field counts as absent. The edits show defaults, but only four fields are written when
// the window opens, and the rest only when it closes.
TEST_F(ParamsEditorTest, AllZeroBlocksOpenWithTheDefaultsAndCloseStoringThem)
{
  Open();
  EXPECT_EQ(List("V_CylCount")->currentText(), QStringLiteral("4"));
  EXPECT_EQ(Int("V_MaxRPM")->value(), 5000);
  EXPECT_EQ(Int("V_RPMHH")->value(), 2500);
  EXPECT_DOUBLE_EQ(Dec("V_MaxUOZHH")->value(), 20.0);
  EXPECT_EQ(Int("V_DPKV_TOTAL")->value(), 132);
  EXPECT_EQ(Int("V_DPKV_NO")->value(), 20);
  EXPECT_EQ(Int("V_BuzzRPMValue")->value(), 400);
  // A zero launch period shows the top speed, 13003, which is what the largest value the window
  // stores (769) reads back as.
  EXPECT_EQ(Int("V_Launch")->value(), 13003) << "the top, as the ECU holds it";
  for (const char *box : {"C_EnableLaunch", "C_BuzzTemp", "C_BuzzNapr", "C_BuzzRPM"})
    EXPECT_FALSE(Box(box)->isChecked()) << box << ": a zero threshold is off";
  // The launch edit follows its check box, which is unchecked for a zero period.
  EXPECT_FALSE(Int("V_Launch")->isEnabled());

  // The four fixed defaults reach the block at once; nothing else does before a store.
  SParams shown{};
  shown.CylCount = 4;
  // MaxRpm is a period, like RpmHH: the 2000 written here is what V_MaxRPM shows as 5000 rpm.
  shown.MaxRpm = 2000;
  shown.DpkvTotal = 132;
  shown.DpkvNo = 20;
  EXPECT_EQ(std::memcmp(&Params, &shown, sizeof Params), 0);

  Close();
  SParams stored = shown;
  stored.RpmHH = 4000;   // 2500 rpm
  stored.MaxUOZHH = 40;  // 20 degrees
  // Launch control and the buzzer thresholds stay off (0); byte 1 stays as it was.
  EXPECT_EQ(std::memcmp(&Params, &stored, sizeof Params), 0);
  // The extra block is not written at all: its 10 bytes after offset 50 stay zero.
  EXPECT_EQ(Bytes().mid(50), QByteArray(10, '\0'));
}

// In byte 1, bits 0x01 and 0x02 enable switches 2 and 1 and show inverted on their check boxes.
// Bits 0x10 and 0x20 select LPG and curve 2. Each radio group is enabled only while its enable bit
// is set.
TEST_F(ParamsEditorTest, ExternalSwitchByteIsShownAsItIsAndChangedOnlyByItsControls)
{
  // The values cover all bits clear, all bits set, and mixes of owned and unowned bits.
  for (const std::uint8_t byte1 : {0x00, 0x03, 0x33, 0xFF, 0xCC, 0x12, 0x21}) {
    SCOPED_TRACE(byte1);
    Params = SParams{};
    Params.ExtSwitch = byte1;
    Open();
    EXPECT_EQ(Params.ExtSwitch, byte1) << "opening changed byte 1";
    EXPECT_EQ(Box("C_Ext2Check")->isChecked(), !(byte1 & 0x01));
    EXPECT_EQ(Box("C_Ext1Check")->isChecked(), !(byte1 & 0x02));
    EXPECT_EQ(Get<QRadioButton>("Ext2GroupLPG")->isChecked(), bool(byte1 & 0x10));
    EXPECT_EQ(Get<QRadioButton>("Ext1GroupCurve2")->isChecked(), bool(byte1 & 0x20));
    EXPECT_EQ(Get<QWidget>("Ext2Group")->isEnabled(), bool(byte1 & 0x01));
    EXPECT_EQ(Get<QWidget>("Ext1Group")->isEnabled(), bool(byte1 & 0x02));

    // Each click reaches the block at once, bit by bit; bits 2, 3, 6, 7 are never touched.
    Box("C_Ext2Check")->click();
    // A click toggles exactly one bit. For byte1 0x03, C_Ext2Check goes from unchecked to checked
    // and the byte becomes 0x02.
    EXPECT_EQ(Params.ExtSwitch, byte1 ^ 0x01);
    Box("C_Ext1Check")->click();
    EXPECT_EQ(Params.ExtSwitch, byte1 ^ 0x03);
    // StoreParams leaves byte 1 to the clicks. It holds what they wrote, not what the controls
    // would compute.
    Editor->StoreParams();
    EXPECT_EQ(Params.ExtSwitch, byte1 ^ 0x03) << "a store must not write byte 1";

    // With both switches unused the fixed choices are free.
    if (!Box("C_Ext2Check")->isChecked() && !Box("C_Ext1Check")->isChecked()) {
      // Each click lands on the radio that is not on, so bits 0x10 and 0x20 both flip. Together
      // with the two toggles this gives byte1 ^ 0x33.
      Get<QRadioButton>(byte1 & 0x10 ? "Ext2GroupPetrol" : "Ext2GroupLPG")->click();
      Get<QRadioButton>(byte1 & 0x20 ? "Ext1GroupCurve1" : "Ext1GroupCurve2")->click();
      EXPECT_EQ(Params.ExtSwitch, byte1 ^ 0x33);
    }
    Close();
    // Only the four bits no control touches are compared after close, since the owned bits were
    // flipped above.
    EXPECT_EQ(Params.ExtSwitch & 0xCC, byte1 & 0xCC);
  }
}

TEST_F(ParamsEditorTest, CheckBoxRulesEnableTheirControls)
{
  Open();
  auto *corr = Box("C_MaxUOZHH");
  // A zero MaxUOZHH opens with the box unchecked, so the first click enables the edit.
  corr->click();
  EXPECT_TRUE(Dec("V_MaxUOZHH")->isEnabled());
  corr->click();
  EXPECT_FALSE(Dec("V_MaxUOZHH")->isEnabled());

  // The knock page starts hidden for a zero SensorOptions. Hiding it again after a show leaves the
  // first page current.
  EXPECT_FALSE(PageVisible("KnockPage"));
  Box("C_KnockSensor")->click();
  EXPECT_TRUE(PageVisible("KnockPage"));
  Box("C_KnockSensor")->click();
  EXPECT_FALSE(PageVisible("KnockPage"));
  EXPECT_FALSE(PageVisible("InjectionPage"));
  EXPECT_EQ(Get<QTabWidget>("PageControl")->currentIndex(), 0);

  struct SSwitched {
    const char *Check, *Edit;
    double Off;   // the value unchecking leaves in the edit
  };
  // Unchecking resets the edit to zero for three thresholds. The buzzer speed goes to 400, the
  // value the zeroed block first showed it at.
  for (const SSwitched &s : {SSwitched{"C_EnableLaunch", "V_Launch", 0}, SSwitched{"C_BuzzTemp", "V_BuzzTempValue", 0},
                             SSwitched{"C_BuzzNapr", "V_BuzzNaprValue", 0}, SSwitched{"C_BuzzRPM", "V_BuzzRPMValue", 400}}) {
    auto *edit = Get<QAbstractSpinBox>(s.Edit);
    Box(s.Check)->click();
    EXPECT_TRUE(edit->isEnabled()) << s.Check;
    // Typing 7 before unchecking shows that the reset overwrites a user value rather than keeping
    // the previous one.
    Type(edit, QStringLiteral("7"));
    Box(s.Check)->click();
    EXPECT_FALSE(edit->isEnabled()) << s.Check;
    EXPECT_EQ(edit->text().toDouble(), s.Off) << s.Check;
  }
}

TEST_F(ParamsEditorTest, TemperatureSensorRules)
{
  Open();
  // "Enable DT" switches the sensor's own settings; the analog levels follow "Digital" alone.
  const char *followers[] = {"C_DigitalDT", "C_CorrHHonT", "V_DTHHon"};
  // Asserts that the cold and hot levels always share one enabled state, and returns that state.
  auto levelsEnabled = [this] {
    const bool cold = Dec("V_DTColdLevel")->isEnabled();
    EXPECT_EQ(Dec("V_DTHotLevel")->isEnabled(), cold);
    return cold;
  };
  for (const char *w : followers)
    EXPECT_FALSE(Get<QWidget>(w)->isEnabled()) << w;
  EXPECT_TRUE(levelsEnabled());
  Box("C_EnableDT")->click();
  for (const char *w : followers)
    EXPECT_TRUE(Get<QWidget>(w)->isEnabled()) << w;
  EXPECT_TRUE(levelsEnabled());

  // Digital locks both analog levels, since a digital sensor does not use them.
  Box("C_DigitalDT")->click();
  EXPECT_FALSE(levelsEnabled());

  // Turning the sensor off also clears Digital and frees the levels. Turning it back on does not
  // restore Digital.
  Box("C_EnableDT")->click();
  EXPECT_FALSE(Box("C_DigitalDT")->isChecked());
  for (const char *w : followers)
    EXPECT_FALSE(Get<QWidget>(w)->isEnabled()) << w << " stays usable without a sensor";
  EXPECT_TRUE(levelsEnabled());
  Box("C_EnableDT")->click();
  EXPECT_FALSE(Box("C_DigitalDT")->isChecked());
  EXPECT_TRUE(levelsEnabled());

  // Blocks as read: the levels are locked exactly when the sensor is digital, and the byte goes
  // back as it came.
  const struct {
    std::uint8_t Sensor, TempSensor;
  } blocks[] = {{SensorEnableDT, TempSensorDigital | 0x80}, {0, TempSensorDigital}, {SensorEnableDT, 0}, {0, 0x80}};
  for (const auto &b : blocks) {
    Params.SensorOptions = b.Sensor;
    Params.TempSensorOptions = b.TempSensor;
    // Reloads the open window from the rewritten blocks without reopening it.
    Editor->ShowParams();
    const bool digital = b.TempSensor & TempSensorDigital;
    EXPECT_EQ(Box("C_DigitalDT")->isChecked(), digital) << int(b.Sensor) << "/" << int(b.TempSensor);
    EXPECT_EQ(levelsEnabled(), !digital) << int(b.Sensor) << "/" << int(b.TempSensor);
    Editor->StoreParams();
    EXPECT_EQ(Params.TempSensorOptions, b.TempSensor);
  }
}

TEST_F(ParamsEditorTest, ChangingTheCylinderCountWarnsEachTime)
{
  Open();
  auto *count = List("V_CylCount");
  count->setFocus();
  // Key_Down moves from 4 to the next entry, 5. A keyboard change emits activated, which is what
  // raises the warning.
  QTest::keyClick(count, Qt::Key_Down);
  EXPECT_EQ(count->currentText(), QStringLiteral("5"));
  ASSERT_EQ(Prompts.Messages.size(), 1);
  EXPECT_EQ(Prompts.LastMessage(), QStringLiteral("Warning, change cylinder count."));
  // Re-emitting activated with the current index does not warn, so the warning follows a change of
  // value, not the signal alone.
  Q_EMIT count->activated(count->currentIndex());   // the same entry chosen again
  EXPECT_EQ(Prompts.Messages.size(), 1);
  QTest::keyClick(count, Qt::Key_Down);
  EXPECT_EQ(Prompts.Messages.size(), 2);
  Close();
  // The second Down moved 5 to 6, and closing stored it.
  EXPECT_EQ(Params.CylCount, 6);

  // Selecting from code (a reload) never warns.
  Params.CylCount = 2;
  Open();
  EXPECT_EQ(List("V_CylCount")->currentText(), QStringLiteral("2"));
  EXPECT_EQ(Prompts.Messages.size(), 2);
}

TEST_F(ParamsEditorTest, ConfigurableOutputRules)
{
  Open();
  for (const char *w : {"EPHHName", "EPHHOn", "EPHHOff", "AUXName", "AUXData", "AUXActive", "DH4Name", "DH4Data", "DH4Active"})
    EXPECT_FALSE(Get<QWidget>(w)->isEnabled()) << w;
  // With a zeroed block, the on and off edits show 1700 and 1900.
  EXPECT_EQ(Int("EPHHOn")->value(), 1700);
  EXPECT_EQ(Int("EPHHOff")->value(), 1900);

  // Checking the output enables both of its edits, whatever the signal.
  Box("EPHHMode")->click();
  auto *signal = List("EPHHName");
  auto *label = Get<QLabel>("L_EPHHName");
  for (const char *w : {"EPHHName", "EPHHOn", "EPHHOff"})
    EXPECT_TRUE(Get<QWidget>(w)->isEnabled()) << w;
  // Signal 0 is the strobe. Its label reads Strob, On is limited to 0 and Off to at most 4.
  signal->setCurrentIndex(0);
  EXPECT_EQ(label->text(), QStringLiteral("Strob"));
  EXPECT_TRUE(Int("EPHHOn")->isEnabled());
  EXPECT_TRUE(Int("EPHHOff")->isEnabled());
  EXPECT_EQ(Int("EPHHOff")->maximum(), 4);
  EXPECT_EQ(Int("EPHHOn")->maximum(), 0);

  struct SLimits {
    int Index, Min, Max;
  };
  // Every other signal relabels the edits Signal and gives On and Off the same range, taken from
  // this table.
  for (const SLimits &l : {SLimits{1, 400, 2500}, SLimits{2, 1, 16}, SLimits{3, -40, 125}, SLimits{4, 2, 15}}) {
    signal->setCurrentIndex(l.Index);
    EXPECT_EQ(label->text(), QStringLiteral("Signal"));
    EXPECT_TRUE(Int("EPHHOn")->isEnabled());
    for (const char *edit : {"EPHHOn", "EPHHOff"}) {
      EXPECT_EQ(Int(edit)->minimum(), l.Min) << edit << " " << l.Index;
      EXPECT_EQ(Int(edit)->maximum(), l.Max) << edit << " " << l.Index;
    }
  }

  for (const char *panel : {"AUX", "DH4"}) {
    const QByteArray p(panel);
    // The panels differ only in name prefix, so the name, data and active widgets are found by
    // joining the prefix and a suffix.
    Box(p + "Mode")->click();
    auto *data = Dec(p + "Data");
    for (const char *w : {"Name", "Data", "Active"})
      EXPECT_TRUE(Get<QWidget>(p + w)->isEnabled()) << panel << w;
    struct SRange {
      int Index;
      double Min, MaxAtLeast, MaxAtMost;
    };
    // Index 2 gives only bounds for its top, which must reach at least 20000.
    for (const SRange &r : {SRange{0, 1, 16, 16}, SRange{1, -40, 125, 125}, SRange{2, 400, 20000, 1e9}, SRange{3, 2, 15, 15}}) {
      List(p + "Name")->setCurrentIndex(r.Index);
      EXPECT_DOUBLE_EQ(data->minimum(), r.Min) << panel << r.Index;
      EXPECT_GE(data->maximum(), r.MaxAtLeast) << panel << r.Index;
      EXPECT_LE(data->maximum(), r.MaxAtMost) << panel << r.Index;
    }
    // Unchecking the mode disables the data edit again.
    Box(p + "Mode")->click();
    EXPECT_FALSE(data->isEnabled());
  }

  Box("EPHHMode")->click();
  for (const char *w : {"EPHHName", "EPHHOn", "EPHHOff"})
    EXPECT_FALSE(Get<QWidget>(w)->isEnabled()) << w;
  Box("EPHHMode")->click();

  // A language change retranslates the design but keeps the label that follows the signal.
  signal->setCurrentIndex(0);
  // A LanguageChange reapplies the design texts. The signal label is set again from the current
  // signal, so it keeps Strob.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(Editor, &change);
  EXPECT_EQ(label->text(), QStringLiteral("Strob"));
  EXPECT_EQ(signal->currentIndex(), 0);
}

TEST_F(ParamsEditorTest, ValuesAreConvertedTruncatedAndShownAgain)
{
  struct SCase {
    const char *Edit;
    double Value;
    int Offset;      // into the 60 bytes of both blocks
    int Size;
    int Stored;      // as the signed or unsigned field reads it
    double Shown;    // when the block is shown again
  };
  // Rows trace the unit steps. DHCorrection 2.5 stores 5 (half steps). InjVoltageCorr -0.55
  // truncates toward zero to -5 and shows as -0.5. CalibrVolt 9.99 stores 99 and shows 9.9.
  // DAD_Offset16 5.0 stores 1024, so DTColdLevel 1.0 gives 204 after truncation. Speeds store
  // periods, as 850 rpm gives 11764.
  const SCase cases[] = {
      {"V_DHCorrection", 2.5, 14, 1, 5, 2.5},
      {"V_DHCorrection", -0.5, 14, 1, -1, -0.5},
      {"V_InjVoltageCorr", -0.55, 59, 1, -5, -0.5},
      {"V_InjVoltageCorr", -0.5, 59, 1, -5, -0.5},   // 0xFB
      {"V_Oktan", -15.5, 2, 1, -31, -15.5},
      {"V_EPHHDelay", 2.3, 8, 1, 23, 2.3},
      {"V_CalibrVolt", 9.99, 29, 1, 99, 9.9},
      {"V_DTColdLevel", 1.0, 16, 2, 204, 1.0},
      {"V_DAD_Offset16", 5.0, 22, 2, 1024, 5.0},
      {"V_DAD_Offset1", 2.5, 24, 2, 512, 2.5},
      {"V_DD_MaxRetard", 14.5, 53, 1, 29, 14.5},
      {"V_MaxRPM", 850, 6, 2, 11764, 850},
      {"V_RPMHH", 400, 4, 2, 25000, 400},
  };
  Open();
  for (const SCase &c : cases) {
    auto *box = Get<QAbstractSpinBox>(c.Edit);
    auto *dec = qobject_cast<QDoubleSpinBox *>(box);
    auto *whole = qobject_cast<QSpinBox *>(box);
    // The value is set from code, so no key confirmation is needed before StoreParams reads it.
    if (dec)
      dec->setValue(c.Value);
    else
      whole->setValue(int(c.Value));
    Editor->StoreParams();
    const QByteArray bytes = Bytes();
    // One-byte fields are read signed. Two-byte fields are read little-endian and unsigned,
    // matching the Stored column.
    const int stored = c.Size == 1 ? int(std::int8_t(bytes[c.Offset]))
                                   : int(std::uint8_t(bytes[c.Offset])) | int(std::uint8_t(bytes[c.Offset + 1])) << 8;
    EXPECT_EQ(stored, c.Stored) << c.Edit << " " << c.Value;
    // Showing the stored bytes again gives the truncated value, not the one set.
    Editor->ShowParams();
    EXPECT_DOUBLE_EQ(dec ? dec->value() : whole->value(), c.Shown) << c.Edit << " " << c.Value;
  }
  // After the loop, byte 59 still holds the second InjVoltageCorr row, and each edit keeps its
  // last shown value.
  EXPECT_EQ(std::uint8_t(Bytes()[59]), 0xFB);
  EXPECT_DOUBLE_EQ(Dec("V_InjVoltageCorr")->value(), -0.5);
  EXPECT_DOUBLE_EQ(Dec("V_DHCorrection")->value(), -0.5);
  EXPECT_EQ(Int("V_MaxRPM")->value(), 850);
}

TEST_F(ParamsEditorTest, OutOfRangeInputIsCroppedAndPeriodsAreClampedNotWrapped)
{
  Params.MaxUOZHH = 100;    // 50 degrees, beyond 40
  Params.RpmHH = 100;       // 100000 rpm, beyond 2500
  Params.DTCold = 2000;     // 9.8 V, beyond 5
  Params.Oktan = -100;      // -50 degrees, beyond -16
  Params.CalibrVolt = 127;  // 12.7 V, beyond 10
  Ext.KnockMaxRetard = 200; // 100 degrees, beyond 15
  Open();
  // Out-of-range block values show at the edge of the range: 50 degrees becomes 40, and 100000 rpm
  // becomes 2500.
  EXPECT_DOUBLE_EQ(Dec("V_MaxUOZHH")->value(), 40.0);
  EXPECT_EQ(Int("V_RPMHH")->value(), 2500);

  // The top shown is 13003, the speed that the stored period 769 reads back as.
  Type(Int("V_MaxRPM"), QStringLiteral("30000"));
  EXPECT_EQ(Int("V_MaxRPM")->value(), 13003) << "typed beyond the top: the top, as the ECU holds it";
  Type(Int("V_DPKV_TOTAL"), QStringLiteral("1"));
  EXPECT_EQ(Int("V_DPKV_TOTAL")->value(), 2) << "typed below the bottom";
  // -45 is cut to -30, stored as -60 in half degrees.
  Type(Dec("V_DHCorrection"), QStringLiteral("-45"));
  EXPECT_DOUBLE_EQ(Dec("V_DHCorrection")->value(), -30.0);

  // Launch control at 100 rpm: the period 100000 does not fit 16 bits.
  Box("C_EnableLaunch")->click();
  Int("V_Launch")->setValue(100);
  // Typed but not confirmed when the window closes: still cropped and stored.
  auto *buzzTemp = Int("V_BuzzTempValue");
  Box("C_BuzzTemp")->click();
  // Focus and typing without Return or Tab leave the text unconfirmed when the window closes.
  buzzTemp->setFocus();
  buzzTemp->selectAll();
  QTest::keyClicks(buzzTemp, QStringLiteral("300"));
  Close();

  // Each cut value is stored at its edge in stored units. 40 degrees is 80 half steps, 5 V is
  // 1024, -16 degrees is -32, 10 V is 100, and 15 degrees is 30.
  EXPECT_EQ(Params.MaxUOZHH, 80);
  EXPECT_EQ(Params.RpmHH, 4000);
  EXPECT_EQ(Params.DTCold, 1024);
  EXPECT_EQ(Params.Oktan, -32);
  EXPECT_EQ(Params.CalibrVolt, 100);
  EXPECT_EQ(Ext.KnockMaxRetard, 30);
  // 769 is the period of 13003 rpm, the top that 30000 was cut to.
  EXPECT_EQ(Params.MaxRpm, 769);
  EXPECT_EQ(Params.DpkvTotal, 2);
  EXPECT_EQ(Params.DHCorrection, -60);
  // Cut to the largest 16-bit value, not wrapped to the remainder.
  EXPECT_EQ(Params.LaunchRpm, 65535);
  // The unconfirmed 300 is still read at close and cut to 125.
  EXPECT_EQ(Params.BuzzTemp, 125);

  // Launch control switched off stores 0, whatever the edit held.
  Open();
  // The launch period 65535 is nonzero, so the box reopens checked.
  EXPECT_TRUE(Box("C_EnableLaunch")->isChecked());
  Box("C_EnableLaunch")->click();
  Close();
  EXPECT_EQ(Params.LaunchRpm, 0);
}

namespace {

// A block every control can show exactly: values inside the ranges, periods whose speed is
// inside the range, list indexes inside the lists; reserved bytes and all bits random.
void RandomValidBlocks(std::mt19937 &rng, SParams &p, SParamsExt &x)
{
  auto any = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // The helper is applied both to speeds and to periods. A period is drawn between those of the
  // two speeds, kept to 16 bits, and drawn again until its speed reads back inside the range.
  auto period = [&](int minRpm, int maxRpm) {
    for (;;) {
      const int v = any(RpmPeriod(maxRpm), std::min(65535, RpmPeriod(minRpm)));
      if (RpmPeriod(v) >= minRpm && RpmPeriod(v) <= maxRpm)
        return std::uint16_t(v);
    }
  };
  // Every byte is randomised first, so reserved bytes and spare bits are random. The owned fields
  // are then overwritten with values their controls can show.
  auto *raw = reinterpret_cast<std::uint8_t *>(&p);
  for (std::size_t k = 0; k < sizeof p; ++k)
    raw[k] = std::uint8_t(any(0, 255));
  const int counts[] = {2, 3, 4, 5, 6, 8};
  p.CylCount = std::uint8_t(counts[any(0, 5)]);
  p.Oktan = std::int8_t(any(-32, 32));
  p.MaxUOZHH = std::uint8_t(any(40, 80));
  p.RpmHH = period(400, 2500);
  p.MaxRpm = period(400, 13000);
  p.EPHHDelay = std::uint8_t(any(0, 25));
  p.DpkvTotal = std::uint8_t(any(2, 254));
  p.DpkvNo = std::uint8_t(any(1, 127));
  p.StartAngle = std::int8_t(any(-10, 10));
  p.DHCorrection = std::int8_t(any(-60, 60));
  p.TempCorrHH = std::int8_t(any(-30, 125));
  p.DTCold = std::uint16_t(any(0, 1024));
  p.DTHot = std::uint16_t(any(0, 1024));
  p.DadAtmo = std::int16_t(any(0, 1024));
  p.DadFlow16 = std::int16_t(any(0, 1024));
  p.DadFlow1 = std::int16_t(any(0, 1024));
  p.CalibrVolt = std::int8_t(any(-100, 100));
  // Three draws in four give an enabled threshold, one in four the 0 that means off.
  p.BuzzTemp = std::int8_t(any(0, 3) ? any(1, 125) : 0);
  p.BuzzRpm = any(0, 3) ? period(400, 20000) : 0;
  p.BuzzVolt = std::uint8_t(any(0, 3) ? any(1, 150) : 0);
  // Launch periods start one above the period of 13000 rpm.
  p.LaunchRpm = any(0, 3) ? std::uint16_t(any(RpmPeriod(13000) + 1, 65535)) : 0;
  x.KnockFreq = std::uint8_t(any(0, 63));
  x.KnockGain = std::uint8_t(any(0, 63));
  x.KnockFilter = std::uint8_t(any(0, 31));
  x.KnockMaxRetard = std::uint8_t(any(0, 30));
  x.KnockRetardStep = std::uint8_t(any(0, 30));
  x.KnockRecovery = std::uint8_t(any(0, 255));
  x.AELevel = std::uint8_t(any(0, 255));
  x.AEMax = std::uint8_t(any(0, 255));
  x.AETime = std::uint8_t(any(0, 255));
  x.InjVoltageCorr = std::int8_t(any(-100, 100));
}

// Bytes and bits of SParams that no control owns.
bool Unowned(int byte, int bit)
{
  // Any bit for which this returns false is owned by a control, and the random-bytes test does not
  // check it.
  switch (byte) {
  case 1:
    return true;   // written only by a click on the external-switch controls
  case 9:
    return bit == 3 || bit >= 5;
  case 10:
  case 26:
  case 27:
  case 28:
    return true;
  case 30:
    return bit == 7;
  case 31:
    return bit >= 1;
  default:
    // A whole range of main-block bytes that no control writes.
    return byte >= 32 && byte <= 43;
  }
}

}   // namespace

TEST_F(ParamsEditorTest, ShowThenStoreOfValidBlocksChangesNoByte)
{
  // A fixed seed makes every run draw the same 300 block pairs.
  std::mt19937 rng(20240611);
  Open();
  for (int round = 0; round < 300; ++round) {
    RandomValidBlocks(rng, Params, Ext);
    const QByteArray before = Bytes();
    Editor->ShowParams();
    // A show alone must not write the blocks.
    EXPECT_EQ(Bytes(), before) << "show changed round " << round;
    Editor->StoreParams();
    const QByteArray after = Bytes();
    for (int k = 0; k < 60; ++k)
      EXPECT_EQ(std::uint8_t(after[k]), std::uint8_t(before[k])) << "byte " << k << " round " << round;
    // Stops at the first round that changed a byte, so one mismatch does not repeat over the
    // remaining rounds.
    if (after != before)
      break;
  }
  // And once through a real open and close.
  Close();
  // A fresh random pair, this time shown by opening and stored by closing.
  RandomValidBlocks(rng, Params, Ext);
  const QByteArray before = Bytes();
  Open();
  Close();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(ParamsEditorTest, ShowThenStoreOfAnyBytesKeepsWhatNoControlOwns)
{
  std::mt19937 rng(77);
  Open();
  for (int round = 0; round < 300; ++round) {
    auto *raw = reinterpret_cast<std::uint8_t *>(&Params);
    // Fills only the bytes the test compares: 50 of the main block and 10 of the extra one.
    for (int k = 0; k < 50; ++k)
      raw[k] = std::uint8_t(rng());
    auto *ext = reinterpret_cast<std::uint8_t *>(&Ext);
    for (int k = 0; k < 10; ++k)
      ext[k] = std::uint8_t(rng());
    const QByteArray before = Bytes();
    Editor->ShowParams();
    Editor->StoreParams();
    const QByteArray after = Bytes();
    for (int byte = 0; byte < 50; ++byte) {
      for (int bit = 0; bit < 8; ++bit) {
        if (Unowned(byte, bit)) {
          ASSERT_EQ(after[byte] >> bit & 1, before[byte] >> bit & 1) << "byte " << byte << " bit " << bit;
        }
      }
    }
    // A count or index without a list entry is kept, not replaced.
    if (!QList<int>{0, 2, 3, 4, 5, 6, 8}.contains(std::uint8_t(before[0]))) {
      ASSERT_EQ(after[0], before[0]);
    }
    // Offsets 50 to 52 are the first three extra bytes, knock lists of 64, 64 and 32 entries. An
    // index past the end is kept.
    for (const auto &[offset, length] : {std::pair{50, 64}, std::pair{51, 64}, std::pair{52, 32}}) {
      if (std::uint8_t(before[offset]) >= length) {
        ASSERT_EQ(after[offset], before[offset]) << "knock list byte " << offset;
      }
    }
  }
}

TEST_F(ParamsEditorTest, ReshowAfterTheBlocksWereReplacedKeepsTheNewValues)
{
  Params.MaxUOZHH = 50;
  Open();
  // This unsaved value must be replaced by the reshow, not stored at close.
  Dec("V_Oktan")->setValue(3.5);   // typed, then a file with parameters is loaded
  SParams loaded{};
  loaded.CylCount = 6;
  loaded.MaxRpm = 1000;
  loaded.Oktan = -4;
  loaded.ExtSwitch = 0x11;
  loaded.Reserved32[5] = 0xA5;
  loaded.MaxUOZHH = 61;
  loaded.RpmHH = 11765;   // 849.98 rpm, shown as 849: rewriting it would give 11778
  loaded.DTHot = 205;     // 1.0009 V, shown as 1.00: rewriting it would give 204
  Params = loaded;
  Ext.KnockGain = 200;    // beyond the list
  // The reshow must reload every edit, so fields shown with a loss, like RpmHH and DTHot, are
  // stored back as read.
  Editor->ShowParams();
  Close();
  // Both were zero in the loaded block and take their defaults, 132 and 20, as on open.
  loaded.DpkvTotal = 132;
  loaded.DpkvNo = 20;
  EXPECT_EQ(std::memcmp(&Params, &loaded, sizeof Params), 0);
  // A list index beyond the list is kept, as in the random-bytes test.
  EXPECT_EQ(Ext.KnockGain, 200);
}

TEST_F(ParamsEditorTest, KnockAndInjectionValuesPassThroughHiddenPages)
{
  Ext.KnockFreq = 63;
  Ext.AEMax = 77;
  Open();
  EXPECT_FALSE(PageVisible("KnockPage"));
  EXPECT_FALSE(PageVisible("InjectionPage"));
  // Index 63 is the last frequency entry, whose text includes its spaces.
  EXPECT_EQ(List("V_DD_Freq")->currentText(), QStringLiteral(" 19.98 "));
  // Edits on hidden pages still work and are stored at close.
  List("V_DD_Filter")->setCurrentIndex(31);
  Int("V_AE_Time")->setValue(9);
  Close();
  EXPECT_EQ(Ext.KnockFreq, 63);
  EXPECT_EQ(Ext.KnockFilter, 31);
  EXPECT_EQ(Ext.AEMax, 77);
  EXPECT_EQ(Ext.AETime, 9);

  // A SensorKnock option makes the window open with the knock page shown.
  Params.SensorOptions = SensorKnock;
  Open();
  EXPECT_TRUE(PageVisible("KnockPage"));
}

// Every field of the table has its edit, of the kind its unit needs: whole numbers for counts and
// speeds, enough decimals for one stored unit otherwise (a tenth, a half degree, a hundredth of
// a volt), so that no stored step is lost to rounding on screen.
TEST_F(ParamsEditorTest, EveryFieldOfTheTableHasAnEditThatShowsItsSteps)
{
  Open();
  for (const SParamField &f : ParamFields) {
    // Table fields with no control are skipped.
    if (!f.Control)
      continue;
    SCOPED_TRACE(f.Name);
    auto *box = Get<QAbstractSpinBox>(f.Control);
    ASSERT_NE(box, nullptr);
    if (f.Unit == EParamUnit::Count || f.Unit == EParamUnit::Rpm) {
      EXPECT_NE(qobject_cast<QSpinBox *>(box), nullptr);
      continue;
    }
    auto *dec = qobject_cast<QDoubleSpinBox *>(box);
    ASSERT_NE(dec, nullptr);
    // Volts need two decimals, for hundredths; the other fractional units need one.
    const int needed = f.Unit == EParamUnit::Volts ? 2 : 1;
    EXPECT_GE(dec->decimals(), needed);
  }
}

// The editor and a document agree: a value given in the editor and stored is the same bytes as
// the same value given in a document, and what the editor shows of those bytes is what a
// document says.
TEST_F(ParamsEditorTest, EditorAndDocumentsStoreAndShowAlike)
{
  struct SCase {
    EParamBlock Block;
    const char *Field;
    double Value;
  };
  const SCase cases[] = {
      {EParamBlock::Main, "Oktan", -15.5},        {EParamBlock::Main, "MaxUOZHH", 27.5},
      {EParamBlock::Main, "RpmHH", 850},          {EParamBlock::Main, "MaxRpm", 6000},
      {EParamBlock::Main, "EPHHDelay", 2.3},      {EParamBlock::Main, "DpkvTotal", 60},
      {EParamBlock::Main, "DpkvNo", 2},           {EParamBlock::Main, "StartAngle", -7},
      {EParamBlock::Main, "DHCorrection", -0.5},  {EParamBlock::Main, "TempCorrHH", -12},
      {EParamBlock::Main, "DTCold", 1.0},         {EParamBlock::Main, "DadFlow16", 4.99},
      {EParamBlock::Main, "CalibrVolt", -9.99},   {EParamBlock::Main, "BuzzTemp", 95},
      {EParamBlock::Main, "BuzzRpm", 6500},       {EParamBlock::Main, "BuzzVolt", 14.4},
      {EParamBlock::Main, "LaunchRpm", 4200},     {EParamBlock::Extra, "KnockMaxRetard", 14.5},
      {EParamBlock::Extra, "KnockRecovery", 17},  {EParamBlock::Extra, "AETime", 255},
      {EParamBlock::Extra, "InjVoltageCorr", -0.55},
  };
  // A base every edit shows exactly (so that only the edit changed is stored), with the switched
  // thresholds on, so that their edits are stored.
  SParams base{};
  base.CylCount = 4;
  base.MaxUOZHH = 40;
  base.RpmHH = 4000;
  base.MaxRpm = 2000;
  base.DpkvTotal = 132;
  base.DpkvNo = 20;
  base.BuzzTemp = 50;
  base.BuzzRpm = 2000;
  base.BuzzVolt = 100;
  base.LaunchRpm = 1000;
  const SParamsExt baseExt{};
  Params = base;
  Ext = baseExt;
  Open();
  for (const SCase &c : cases) {
    SCOPED_TRACE(std::string(c.Field) + " " + std::to_string(c.Value));
    const SParamField *f = FindParamField(c.Block, c.Field);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->Control, nullptr);
    auto *box = Get<QAbstractSpinBox>(f->Control);
    // The blocks are reset and reshown for each case, so nothing from the previous case is stored
    // with this one.
    Params = base;
    Ext = baseExt;
    Editor->ShowParams();
    if (auto *dec = qobject_cast<QDoubleSpinBox *>(box))
      dec->setValue(c.Value);
    else
      qobject_cast<QSpinBox *>(box)->setValue(int(c.Value));
    Editor->StoreParams();
    const QByteArray fromEditor = Bytes();

    SParams docParams = base;
    SParamsExt docExt = baseExt;
    QString error;
    // The document holds only this field, so ParamsFromJson changes just that field of the base
    // copies.
    const QJsonObject document{{QLatin1String(c.Block == EParamBlock::Main ? "params" : "paramsExt"),
                                QJsonObject{{QLatin1String(c.Field), c.Value}}}};
    ASSERT_TRUE(ParamsFromJson(document, docParams, docExt, error)) << error.toStdString();
    Params = docParams;
    Ext = docExt;
    // Comparing hex strings prints a readable difference of all 60 bytes.
    EXPECT_EQ(Bytes().toHex().toStdString(), fromEditor.toHex().toStdString());

    Editor->ShowParams();
    // ParamsToJson gives what a document would say for the stored bytes.
    const QJsonObject shown = ParamsToJson(Params, Ext);
    const double documentSays = shown.value(QLatin1String(c.Block == EParamBlock::Main ? "params" : "paramsExt"))
                                    .toObject()
                                    .value(QLatin1String(c.Field))
                                    .toDouble();
    auto *dec = qobject_cast<QDoubleSpinBox *>(box);
    const double editorShows = dec ? dec->value() : qobject_cast<QSpinBox *>(box)->value();
    // Allows half of the last shown decimal, and an exact match for whole-number edits.
    EXPECT_NEAR(editorShows, documentSays, dec ? std::pow(10.0, -dec->decimals()) / 2 : 0.0);
  }
}

TEST_F(ParamsEditorTest, EveryVisiblePageFitsItsTexts)
{
  // Screenshots for a look go to ZOLT_SHOT_DIR when it is set.
  const QString shotDir = qEnvironmentVariable("ZOLT_SHOT_DIR");
  // The knock option makes the knock page visible, so it is checked too.
  Params.SensorOptions = SensorKnock | SensorEnableDT;
  Open();
  Editor->show();
  ASSERT_TRUE(WaitFor([this] { return Editor->isVisible(); }));
  auto *pages = Get<QTabWidget>("PageControl");
  EXPECT_EQ(pages->currentIndex(), 0) << "it opens on its first page";
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(Editor->minimumSize(), Editor->maximumSize()) << "the window is not resizable";
  // Lets the shown window finish its layout before its size is read.
  QCoreApplication::processEvents();
  const QSize opened = Editor->size();
  for (int tab = 0; tab < pages->count(); ++tab) {
    if (!pages->isTabVisible(tab))
      continue;
    pages->setCurrentIndex(tab);
    QWidget *page = pages->widget(tab);
    QCoreApplication::processEvents();
    SCOPED_TRACE(page->objectName().toStdString());
    EXPECT_EQ(Editor->size(), opened) << "the window was sized for every page as it opened";
    const QList<QWidget *> all = page->findChildren<QWidget *>();
    QList<QWidget *> leaves;
    // Only visible labels, buttons, spin boxes and combos are checked. Containers would overlap
    // what they contain.
    for (QWidget *w : all)
      if (w->isVisible() && (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) ||
                             qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)))
        leaves << w;
    for (QWidget *w : leaves) {
      if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) {
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString() << " is clipped";
      }
      const QRect a(w->mapTo(page, QPoint()), w->size());
      EXPECT_TRUE(page->rect().contains(a)) << w->objectName().toStdString() << " runs off the page";
      for (QWidget *other : leaves) {
        // Nested leaves are exempt, since a child lies inside its parent by construction.
        if (other != w && !w->isAncestorOf(other) && !other->isAncestorOf(w)) {
          EXPECT_FALSE(a.intersects(QRect(other->mapTo(page, QPoint()), other->size())))
              << w->objectName().toStdString() << " overlaps " << other->objectName().toStdString();
        }
      }
    }
    // A tab must be at least as wide as its caption in the tab bar's font.
    EXPECT_GE(pages->tabBar()->tabRect(tab).width(), pages->tabBar()->fontMetrics().horizontalAdvance(pages->tabText(tab)))
        << "tab caption clipped";
    // Screenshots are taken only when ZOLT_SHOT_DIR names a directory, with one file per page
    // object name.
    if (!shotDir.isEmpty()) {
      QDir().mkpath(shotDir);
      Editor->grab().save(QDir(shotDir).filePath(QStringLiteral("params_%1.png").arg(page->objectName())));
    }
  }
}

// A value typed that the ECU cannot hold as it is turns, as the edit is left, into the one it
// will hold, and the window says so; a value at the end of a range is shown as the ECU holds it,
// not cut to the range, so that the window and zolt-cli read-params agree.
TEST_F(ParamsEditorTest, ATypedValueBecomesTheOneTheEcuHoldsAndTheWindowSaysSo)
{
  Params.LaunchRpm = 769;   // 13003 rpm, what 13000 typed is stored as
  Open();
  Editor->show();
  // The note's visibility is only meaningful once the window is shown and active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Editor));
  EXPECT_EQ(Int("V_Launch")->value(), 13003);
  const QLabel *note = Editor->Note();
  EXPECT_FALSE(note->isVisible());

  struct SCase {
    const char *Edit;
    const char *Typed;
    double Held;
  };
  // 6500 rpm has no exact period, so it becomes 6501 and the note appears. 2000 and 850 are held
  // exactly, so it stays hidden.
  for (const SCase &c : {SCase{"V_MaxRPM", "6500", 6501}, SCase{"V_RPMHH", "2000", 2000}, SCase{"V_MaxRPM", "850", 850}}) {
    SCOPED_TRACE(std::string(c.Edit) + " " + c.Typed);
    auto *box = Int(c.Edit);
    box->setFocus();
    QTest::keySequence(box, QKeySequence::SelectAll);
    QTest::keyClicks(box, QLatin1String(c.Typed));
    // Tab leaves the edit, which is when the typed value is turned into the held one.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->value(), c.Held);
    // The note shows exactly when the held value differs from the typed one.
    EXPECT_EQ(note->isVisible(), c.Held != QByteArray(c.Typed).toDouble());
    if (note->isVisible()) {
      EXPECT_EQ(note->text(), QStringLiteral("Stored as %1, the nearest the ECU can hold.").arg(box->text()));
      SaveShot(Editor, QStringLiteral("params_held.png"));
    }
  }
  Int("V_MaxRPM")->setFocus();
  QTest::keySequence(Int("V_MaxRPM"), QKeySequence::SelectAll);
  QTest::keyClicks(Int("V_MaxRPM"), QStringLiteral("6500"));
  QTest::keyClick(Int("V_MaxRPM"), Qt::Key_Tab);
  Close();
  // 1538 is the period stored for 6501 rpm. The table's ShownValue reads it back as the same 6501
  // the edit showed.
  EXPECT_EQ(Params.MaxRpm, 1538);
  EXPECT_EQ(ShownValue(*FindParamField(EParamBlock::Main, "MaxRpm"), int(Params.MaxRpm)), 6501.0) << "as shown";
  EXPECT_EQ(Params.LaunchRpm, 769) << "shown as it is held, stored unchanged";
}
