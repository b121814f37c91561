// The habits that users bring to any window: Enter presses the focused button, Esc takes a window
// back, a click beside the games keeps the selection, and the selection stays plain to see.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <ostream>
#include <tuple>

#include "program_fixture.h"

namespace vardeno::testing {
namespace {

// Adds to ProgramTest the steps that the tests on keys and focus share: reaching a window, asking
// whether it is visible and making it active, since key presses are sent to the control that holds
// the focus.
class WindowHabitsTest : public ProgramTest {
 protected:
  // Shows the window that holds the control, as a user would reach it.
  void Open(const char* opener) const {
    // A null opener stands for a control in Form1, which is already on screen after the start.
    if (opener != nullptr) {
      Click("Form1", opener);
    }
  }

  // A window that Window() does not find counts as not shown, so the tests can ask for any form by
  // name without a null check.
  bool Shown(const char* name) const {
    const QWidget* window = Window(name);
    return window != nullptr && window->isVisible();
  }

  // Activation is only requested from the window system and takes effect later, hence the wait.
  // ASSERT needs a function that returns void, and a failure leaves just this helper: the calling
  // test goes on.
  static void FocusWindowOf(QWidget* widget) {
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget->window()));
  }
};

// A button and the way to it. With the two Enter keys, the nine buttons below make 18 tests.
struct ButtonCase {
  const char* name;
  const char* opener;  // the launcher window's button that shows the button's window, if any
  const char* form;
  const char* button;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.name;
}

class EnterOnAButton : public WindowHabitsTest,
                       public ::testing::WithParamInterface<std::tuple<ButtonCase, Qt::Key>> {};

TEST_P(EnterOnAButton, PressesItOnce) {
  folder.AddZipRoms({"pacman.zip"});
  ProgramTest::Start();
  const auto& [place, key] = GetParam();
  Open(place.opener);
  ASSERT_TRUE(Shown(place.form));
  auto* button = Find<QPushButton>(place.form, place.button);
  button->setFocus();
  // The focus is confirmed first, because a button that cannot take it would not be the one a user
  // presses with Enter.
  ASSERT_EQ(QApplication::focusWidget(), button);
  // Counts clicked signals from here on. Exactly one is expected: zero means that Enter did
  // nothing, two that the button and a shortcut both acted on the same key.
  const QSignalSpy pressed(button, &QPushButton::clicked);

  // The Enter key of the number pad arrives with the keypad modifier on a real keyboard, so the
  // event is sent in the same form.
  QTest::keyClick(button, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

  EXPECT_EQ(pressed.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryButton, EnterOnAButton,
    ::testing::Combine(::testing::Values(ButtonCase{"Start", nullptr, "Form1", "Command1"},
                                         ButtonCase{"Quit", nullptr, "Form1", "Command2"},
                                         ButtonCase{"Refresh", nullptr, "Form1", "Command3"},
                                         ButtonCase{"AuthorInfo", nullptr, "Form1", "Command4"},
                                         ButtonCase{"Configure", nullptr, "Form1", "Command5"},
                                         ButtonCase{"Help", nullptr, "Form1", "Command6"},
                                         ButtonCase{"AuthorClose", "Command4", "Form2", "Command1"},
                                         ButtonCase{"MameApply", "Command5", "Form3", "Command2"},
                                         ButtonCase{"MameExitConfigure", "Command5", "Form3",
                                                    "Command1"}),
                       ::testing::Values(Qt::Key_Return, Qt::Key_Enter)),
    [](const auto& info) {
      // The key is part of the name, since each button occurs twice and test names must be unique:
      // "StartReturn" and "StartKeypadEnter".
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == Qt::Key_Enter ? "KeypadEnter" : "Return");
    });

// No option button is clicked, so Configure opens Form3, the panel of the emulator that is chosen
// at the start. The way there and back uses the keyboard alone.
TEST_F(WindowHabitsTest, EnterOnConfigureOpensThePanelAndEnterOnExitConfigureComesBack) {
  folder.AddZipRoms({"pacman.zip"});
  ProgramTest::Start();
  auto* configure = Find<QPushButton>("Form1", "Command5");
  configure->setFocus();
  QTest::keyClick(configure, Qt::Key_Return);
  ASSERT_TRUE(Shown("Form3"));

  auto* exit = Find<QPushButton>("Form3", "Command1");
  exit->setFocus();
  QTest::keyClick(exit, Qt::Key_Return);

  EXPECT_TRUE(Shown("Form1"));
  EXPECT_FALSE(Shown("Form3"));
}

// One window with the way to it. Where window and shownAfter are the same, as for Form1, Esc is
// expected to change nothing.
struct EscapeCase {
  const char* name;
  const char* opener;        // the launcher window's button that shows the window
  const char* optionButton;  // the emulator chosen first
  const char* window;        // where Esc is pressed
  const char* shownAfter;    // the child window shown inside the frame afterwards
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
  *os << c.name;
}

class EscapeInAWindow : public WindowHabitsTest,
                        public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeInAWindow, TakesItBackAsItsOwnCloseDoes) {
  folder.AddZipRoms({"pacman.zip"});
  ProgramTest::Start();
  const EscapeCase& c = GetParam();
  Click("Form1", c.optionButton);
  Open(c.opener);
  ASSERT_TRUE(Shown(c.window));
  QWidget* window = Window(c.window);
  QWidget* focused = QApplication::focusWidget();
  // The help window is a window of its own, while the author form and the panels lie inside the
  // frame. The focus can therefore be nowhere or in another top-level window, and the key would
  // then miss the window under test.
  if (focused == nullptr || focused->window() != window->window()) {
    FocusWindowOf(window);
    // A window that is active may still have no focused control; the key then goes to the window
    // itself.
    focused = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
  }

  QTest::keyClick(focused, Qt::Key_Escape);

  EXPECT_TRUE(Shown(c.shownAfter));
  // Comparing as std::string compares the characters; two const char pointers would be compared by
  // address.
  if (std::string(c.window) != c.shownAfter) {
    EXPECT_FALSE(window->isVisible());
  }
  // Esc must not end the program from any of these windows, Form1 included.
  EXPECT_EQ(platform.endCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EscapeInAWindow,
    ::testing::Values(EscapeCase{"Help", "Command6", "Option1(0)", "Form5", "Form1"},
                      EscapeCase{"Author", "Command4", "Option1(0)", "Form2", "Form1"},
                      EscapeCase{"MamePanel", "Command5", "Option1(0)", "Form3", "Form1"},
                      EscapeCase{"Mame32Panel", "Command5", "Option1(1)", "Form4", "Form1"},
                      EscapeCase{"LauncherDoesNothing", nullptr, "Option1(0)", "Form1", "Form1"}),
    [](const auto& info) { return info.param.name; });

TEST_F(WindowHabitsTest, EscapeClosesTheErrorWindow) {
  folder.AddZipRoms({"pacman.zip"});
  ProgramTest::Start();
  Click("Form1", "Command1");
  QWidget* error = OnlyVisibleWindow("Form6");
  ASSERT_NE(error, nullptr);
  // The error window stands apart from the frame and must be active before a key can be meant for
  // it.
  FocusWindowOf(error);

  QTest::keyClick(error, Qt::Key_Escape);

  EXPECT_FALSE(error->isVisible());
  // The launcher keeps its own note of the error window, which has to follow when the window is
  // closed by key.
  EXPECT_FALSE(launcher.ErrorWindowShown());
}

TEST_F(WindowHabitsTest, EscapeInAPanelKeepsWhatWasTypedAsExitConfigureDoes) {
  folder.AddZipRoms({"pacman.zip"});
  ProgramTest::Start();
  OpenOptionPanel("Option1(0)");
  TypeInto("Form3", "Combo2", QStringLiteral("640x480"));

  // The field is neither applied nor left through a button, so Esc alone must carry the typed text
  // into the options.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

  ASSERT_TRUE(Shown("Form1"));
  EXPECT_EQ(launcher.Options(Emulator::Mame).Text(ChoiceField::Resolution), "640x480");
}

struct DropDownCase {
  const char* name;
  const char* optionButton;
  const char* panel;
  const char* list;
};

void PrintTo(const DropDownCase& c, std::ostream* os) {
  *os << c.name;
}

class EscapeInAnOpenDropDown : public WindowHabitsTest,
                               public ::testing::WithParamInterface<DropDownCase> {};

TEST_P(EscapeInAnOpenDropDown, ClosesOnlyTheDropDownAndASecondLeavesThePanel) {
  folder.AddZipRoms({"pacman.zip"});
  ProgramTest::Start();
  const DropDownCase& c = GetParam();
  OpenOptionPanel(c.optionButton);
  auto* list = Find<QComboBox>(c.panel, c.list);
  list->setFocus();
  list->showPopup();
  ASSERT_TRUE(PollProcessingEvents([list] { return list->view()->isVisible(); }));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

  EXPECT_FALSE(list->view()->isVisible());
  EXPECT_TRUE(Shown(c.panel));
  EXPECT_EQ(QApplication::focusWidget(), list);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

  EXPECT_TRUE(Shown("Form1"));
  EXPECT_FALSE(Shown(c.panel));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, EscapeInAnOpenDropDown,
    ::testing::Values(DropDownCase{"MameResolution", "Option1(0)", "Form3", "Combo2"},
                      DropDownCase{"MameSound", "Option1(0)", "Form3", "Combo3"},
                      DropDownCase{"Mame32PixelDoubling", "Option1(1)", "Form4", "Combo4"}),
    [](const auto& info) { return info.param.name; });

// In item views a modifier changes what a click does to the selection, so each of the three clicks
// can fail in its own way.
struct BesideTheGamesCase {
  const char* name;
  Qt::KeyboardModifiers modifiers;
};

void PrintTo(const BesideTheGamesCase& c, std::ostream* os) {
  *os << c.name;
}

class ClickBelowTheGames : public WindowHabitsTest,
                           public ::testing::WithParamInterface<BesideTheGamesCase> {};

TEST_P(ClickBelowTheGames, KeepsTheSelectedGame) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip"});
  AddScreenshot("GALAGA.BMP", Qt::red);
  ProgramTest::Start();
  SelectRow(1);
  auto* list = Find<QAbstractItemView>("Form1", "List1");
  const QPoint belowTheGames(list->viewport()->width() / 2, list->viewport()->height() - 2);
  ASSERT_FALSE(list->indexAt(belowTheGames).isValid());

  QTest::mouseClick(list->viewport(), Qt::LeftButton, GetParam().modifiers, belowTheGames);

  EXPECT_EQ(SelectedGame(), "GALAGA");
  EXPECT_EQ(launcher.SelectedRomName(), "GALAGA");
  EXPECT_EQ(ShownScreenshotColour(), QColor(Qt::red));
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickBelowTheGames,
                         ::testing::Values(BesideTheGamesCase{"Plain", Qt::NoModifier},
                                           BesideTheGamesCase{"Control", Qt::ControlModifier},
                                           BesideTheGamesCase{"Shift", Qt::ShiftModifier}),
                         [](const auto& info) { return info.param.name; });

// A system palette as Windows has it: a pale grey selection in a window that is not active.
class PaleInactiveSelection : public WindowHabitsTest {
 protected:
  // Set before the program starts. The active and inactive groups get clearly different colours,
  // so a list that merely follows the system palette turns pale as soon as its window is inactive.
  void SetUp() override {
    QPalette pale = QApplication::palette();
    pale.setColor(QPalette::Active, QPalette::Highlight, kStrong);
    pale.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    pale.setColor(QPalette::Inactive, QPalette::Highlight, QColor(240, 240, 240));
    pale.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    QApplication::setPalette(pale);
  }
  // The palette belongs to the whole application and would otherwise stay for the tests that
  // follow.
  void TearDown() override { QApplication::setPalette(system_); }

  // The colour in the selected row's left margin, as drawn now.
  QColor SelectedRowColour() const {
    auto* list = Find<QAbstractItemView>("Form1", "List1");
    const QRect row = list->visualRect(list->selectionModel()->currentIndex());
    return list->viewport()->grab().toImage().pixelColor(row.left() + 1, row.center().y());
  }

  // The style may shade it a little (Fusion's focus rectangle), never pale it.
  ::testing::AssertionResult IsStrong(const QColor& colour) const {
    // Adds up the differences of the three channels. The pale (240, 240, 240) is 240 + 240 + 112 =
    // 592 away from the strong colour and fails; (4, 4, 132) is 12 away and just passes.
    const int distance = std::abs(colour.red() - kStrong.red()) +
                         std::abs(colour.green() - kStrong.green()) +
                         std::abs(colour.blue() - kStrong.blue());
    if (distance <= 12) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the selection is " << qPrintable(colour.name());
  }

  const QColor kStrong{0, 0, 128};
  // Read while the test object is built, before SetUp replaces the palette, so TearDown has the
  // original to put back.
  const QPalette system_ = QApplication::palette();
};

TEST_F(PaleInactiveSelection, TheSelectedGameKeepsTheStrongColourWithoutTheFocus) {
  folder.AddZipRoms({"dkong.zip", "galaga.zip"});
  ProgramTest::Start();
  EXPECT_TRUE(IsStrong(SelectedRowColour())) << "focus on the list";

  Find<QPushButton>("Form1", "Command1")->setFocus();
  EXPECT_TRUE(IsStrong(SelectedRowColour())) << "focus on START";

  // An emulator that was started takes the focus from the whole program.
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  // If the frame were still active, the last check would only repeat the one before it.
  ASSERT_FALSE(frame->isActiveWindow());
  EXPECT_TRUE(IsStrong(SelectedRowColour())) << "another window active";
}

TEST_F(WindowHabitsTest, TheGameListsFrameShowsTheFocusInTheSelectionColour) {
  folder.AddZipRoms({"dkong.zip"});
  ProgramTest::Start();
  auto* list = Find<QAbstractItemView>("Form1", "List1");
  const auto frameColour = [list] {
    return list->grab().toImage().pixelColor(0, list->height() / 2);
  };
  ASSERT_TRUE(list->hasFocus());
  const QColor focused = frameColour();

  Find<QPushButton>("Form1", "Command1")->setFocus();
  const QColor unfocused = frameColour();

  EXPECT_EQ(focused, list->palette().color(QPalette::Active, QPalette::Highlight));
  EXPECT_NE(unfocused, focused);
}

}  // namespace
}  // namespace vardeno::testing
