#pragma once
// The Preferences dialog: the typing layout, font, size, alignment and digit form of the typing
// area, the export target and its digit conversion, ligatures, wrapping and the weekly update
// check. Every editing control is bound to a live settings dictionary and writes each change at
// once; the dialog adds the font list, the size limits and the save of each mode:
//   document mode (SaveGlobally false): OK writes the open document's settings and refreshes the
//   main window; "Save Settings as Default" stores the live settings as the defaults;
//   default mode (SaveGlobally true): OK stores the settings as the defaults for new documents.
// Cancel, and any close that is not a successful OK, puts back the settings as they were when
// the window opened. There is one window at a time; a closed one is destroyed.
#include <QDialog>
#include <optional>

#include "preferences/PreferencesRules.h"

class LocalSettingsCheckBoxClass;
class LocalSettingsTabPanelClass;
class OKCancelControlSmall;
class PreferencesCheckBoxClass;
class PreferencesExportMenuClass;
class PreferencesFontSizeClass;
class PreferencesPopupClass;
class PreferencesPopupNameMatchClass;
class QLabel;
class QPushButton;

class PreferencesWindow : public QDialog {
  Q_OBJECT

 public:
  // The open window, or a new one whose controls have loaded the live settings (hidden, in
  // document mode).
  static PreferencesWindow* instance();
  // The window of the Preferences command, shown modally in the given mode; returns once it has
  // closed: true when it closed with OK.
  static bool showModal(bool saveGlobally);
  // The preferences as the last window showed them when it opened, written the way its OK
  // writes them (the choices shown, over the settings as they were): what OK stores when the
  // user changes nothing. None before the first window.
  static std::optional<SettingsDict> preferencesAsShown();

  // Default mode on or off, with the note shown and the "Save Settings as Default" button hidden
  // in default mode: what the caller sets before showing the window.
  void setSaveGlobally(bool saveGlobally);
  bool SaveGlobally = false;

  bool SavePreferences();
  bool SavePreferencesGlobally();

  LocalSettingsTabPanelClass* PreferecesTabPanel() const { return tabs_; }
  QLabel* Label2() const { return label2_; }
  PreferencesFontSizeClass* DisplayFontSizeField() const { return sizeField_; }
  QLabel* Label3() const { return label3_; }
  QLabel* Label4() const { return label4_; }
  QLabel* Label1() const { return label1_; }
  PreferencesPopupClass* InputMethodPopupMenu() const { return inputMethod_; }
  PreferencesPopupNameMatchClass* TextFontPopupMenu() const { return fontMenu_; }
  PreferencesPopupClass* AlignmentPopupMenu() const { return alignment_; }
  LocalSettingsCheckBoxClass* CheckUpdateweeklyCheck() const { return weeklyCheck_; }
  PreferencesExportMenuClass* EXPORTPopupMenu() const { return exportMenu_; }
  QLabel* Label5() const { return label5_; }
  PreferencesCheckBoxClass* WrapCheckBox() const { return wrapBox_; }
  PreferencesPopupClass* NumberConvertPopupMenu() const { return numberConvert_; }
  QLabel* Label6() const { return label6_; }
  PreferencesPopupClass* NumberPopupMenu() const { return numberMenu_; }
  QLabel* Label8() const { return label8_; }
  PreferencesCheckBoxClass* LigatureCheckBox() const { return ligatureBox_; }
  OKCancelControlSmall* OKCancelControlSmall1() const { return okCancel_; }
  QPushButton* GlobalPrefsBevelButton() const { return saveDefaultsButton_; }
  QLabel* Label7() const { return label7_; }

  // Escape and the window's own close take the Cancel path.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  PreferencesWindow();
  // Keeps what OK would store with nothing changed, and puts the live preferences back.
  void takePreferencesAsShown();

  void TextFontPopupMenu_LoadMenus();
  void OKCancelControlSmall1_OKAction();
  void OKCancelControlSmall1_CancelAction();
  void GlobalPrefsBevelButton_Action();
  void Event_Open();
  void UpdateControltoDictionary();
  // False, and the user told why while the window is open, when the typing area cannot take its
  // text at the size and font now in the live preferences.
  bool typingSizeApplies();

  // Closes the window once: the controls run their close work, then, unless it closed after a
  // successful save, the settings are put back.
  void finish(bool saved);
  // Places a control on a tab page by its position in the window's content area.
  void placeOnPage(QWidget* control, const QRect& windowBox);
  void applyPlacements();

  PreferencesRules::SettingsSnapshot snapshot_;
  bool finished_ = false;

  LocalSettingsTabPanelClass* tabs_;
  QWidget* pages_[3];
  QLabel* label2_;
  PreferencesFontSizeClass* sizeField_;
  QLabel* label3_;
  QLabel* label4_;
  QLabel* label1_;
  PreferencesPopupClass* inputMethod_;
  PreferencesPopupNameMatchClass* fontMenu_;
  PreferencesPopupClass* alignment_;
  LocalSettingsCheckBoxClass* weeklyCheck_;
  PreferencesExportMenuClass* exportMenu_;
  QLabel* label5_;
  PreferencesCheckBoxClass* wrapBox_;
  PreferencesPopupClass* numberConvert_;
  QLabel* label6_;
  PreferencesPopupClass* numberMenu_;
  QLabel* label8_;
  PreferencesCheckBoxClass* ligatureBox_;
  OKCancelControlSmall* okCancel_;
  QPushButton* saveDefaultsButton_;
  QLabel* label7_;

  struct Placement {
    QWidget* control;
    QRect windowBox;
  };
  std::vector<Placement> placements_;
};
