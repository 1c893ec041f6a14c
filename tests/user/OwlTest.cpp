/*
 * Exercises the owl window, dialog and application objects on the headless screen, above all how
 * long an object lives compared with its window. Test classes write what happens to them into one
 * shared journal, and most tests compare that journal, or its tail, with the expected order. Input
 * comes from an idle handler: each time a message loop has nothing to do it asks for a step, and
 * this also holds for loops nested inside handlers. Tests that install a dialog template finder
 * remove it again at the end.
 */
#include "Fixture.h"

#include <cstdlib>
#include <random>
#include <string>

#include "platform/bwcc/Bwcc.h"
#include "platform/owl/Application.h"
#include "platform/owl/Controls.h"
#include "platform/owl/Dialog.h"
#include "platform/user/controls/Dialog.h"

namespace win::testing {
namespace {

// Shared by all test classes in this file; the OwlTest constructor empties it, so a test sees its
// own entries only.
std::vector<std::string> journal;

class OwnedWindow : public owl::TWindow {
 public:
  explicit OwnedWindow(owl::TWindow* parent) : TWindow(parent, "Owned") {
    attr.style = WS_POPUP | WS_VISIBLE | WS_DLGFRAME;
    attr.x = 200;
    attr.y = 200;
    attr.width = 40;
    attr.height = 40;
  }
  ~OwnedWindow() override { journal.push_back("~Owned"); }
  // Destroys the window but not the object; the destructor's entry shows when the object itself
  // goes.
  void WMLButtonUp(owl::TMessage&) override { Destroy(); }
};

class TestMainWindow : public owl::TWindow {
 public:
  // Without WS_VISIBLE the window is still hidden during SetupWindow, which the journal records as
  // "visible no".
  TestMainWindow() : TWindow(nullptr, "Main") { attr.style = WS_POPUP; }
  ~TestMainWindow() override {
    // Runs before the base destructor, so the entry tells whether the window was still there when
    // deletion began.
    journal.push_back(std::string("~Main, window ") + (IsWindow(Handle()) ? "alive" : "gone"));
  }
  const char* GetClassName() override { return "main"; }
  void SetupWindow() override {
    TWindow::SetupWindow();
    journal.push_back(std::string("setup, visible ") + (IsWindowVisible(Handle()) ? "yes" : "no"));
    // The popup has no frame, so this size is also the client area and the first paint covers
    // 100x60.
    SetWindowPos(Handle(), nullptr, 30, 30, 100, 60, SWP_NOZORDER);
    SetTimer(Handle(), 264, 1000, nullptr);
    // The parent takes the new object over and deletes it in the end; nothing here does.
    owned = new OwnedWindow(this);
    owl::GetApplication()->MakeWindow(owned);
  }
  void Paint(HDC, PAINTSTRUCT& paint) override {
    journal.push_back("paint " + std::to_string(paint.rcPaint.right) + "x" + std::to_string(paint.rcPaint.bottom));
  }
  void WMTimer(owl::TMessage& message) override { journal.push_back("timer " + std::to_string(message.wParam)); }
  void WMLButtonDown(owl::TMessage& message) override {
    journal.push_back("down " + std::to_string(message.X()) + "," + std::to_string(message.Y()));
    // The leftmost 20 pixels act as a quit button: a click at (5, 5) ends the loop, one at x = 20
    // or more is just logged.
    if (message.X() < 20) PostQuitMessage(0);
  }
  OwnedWindow* owned = nullptr;
};

// InitApplication is called for a first instance only, so the flag it sets tells the later steps
// which kind of instance this is. A second instance shows a box, asks to quit with code 1 and
// makes no main window.
class TestApp : public owl::TApplication {
 public:
  TestApp() : TApplication("Owl Test App") {}
  void InitApplication() override {
    journal.push_back("first instance");
    first = true;
  }
  void InitInstance() override {
    if (!first) {
      ShowMessageBox(nullptr, "This application is already running!", "Owl Test App", MB_OK | MB_ICONEXCLAMATION);
      PostQuitMessage(1);
    }
    TApplication::InitInstance();
  }
  void InitMainWindow() override {
    if (first) SetMainWindow(new TestMainWindow);
  }
  bool first = false;
};

class OwlTest : public UserTest {
 protected:
  OwlTest() {
    // In this mode application objects within one process count as instances of each other. The
    // setting is global, so the destructor puts the file lock back for the tests that follow.
    owl::SetInstanceDetection(owl::InstanceDetection::Simulated);
    journal.clear();
  }
  ~OwlTest() override { owl::SetInstanceDetection(owl::InstanceDetection::FileLock); }

  // Runs `steps` one per wait of the loop, then ends the input.
  void Script(std::vector<std::function<void()>> steps) {
    // The handler outlives this call, so it shares ownership of the steps.
    auto remaining = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
    screen->SetIdleHandler([remaining] {
      if (remaining->empty()) return false;
      // The step is copied and taken off the list before it runs. A step may open a modal loop,
      // which calls this handler again and must find the next step and not the same one.
      const auto step = remaining->front();
      remaining->erase(remaining->begin());
      step();
      return true;
    });
  }

  static HWND WindowCaptioned(const char* caption) {
    for (const user::WindowInfo& info : user::TopLevelWindows()) {
      if (info.caption == caption) return info.window;
    }
    return nullptr;
  }
};

TEST_F(OwlTest, StartRunsInTheFrameworkOrderAndAQuitEndsTheLoop) {
  TestApp app;
  // The first step lets the 1000 ms timer set in SetupWindow fall due; the second clicks in the
  // quitting strip.
  Script({[&] { screen->AdvanceTime(1000); }, [&] { screen->Click(WindowCaptioned("Main"), {5, 5}); }});
  EXPECT_EQ(app.Run(), 0);
  const std::vector<std::string> expected{"first instance", "setup, visible no", "paint 100x60", "timer 264",
                                          "down 5,5"};
  // The whole journal is compared, so any destructor entry before this point would fail the test.
  EXPECT_EQ(journal, expected);
  EXPECT_NE(app.MainWindow(), nullptr) << "a quit request leaves the main window object as it was";
  EXPECT_NE(WindowCaptioned("Owned"), nullptr);
}

TEST_F(OwlTest, SystemCloseDeletesTheMainWindowObjectWhileItsWindowExists) {
  TestApp app;
  Script({[&] { PostMessage(WindowCaptioned("Main"), WM_CLOSE, 0, 0); }});
  EXPECT_EQ(app.Run(), 0);
  ASSERT_GE(journal.size(), 2u);
  // The parent's own destructor body writes first and its base part deletes the children
  // afterwards, hence this order of the last two entries.
  EXPECT_EQ(journal[journal.size() - 2], "~Main, window alive");
  EXPECT_EQ(journal.back(), "~Owned") << "child objects go with their parent";
  EXPECT_EQ(app.MainWindow(), nullptr);
  EXPECT_TRUE(user::TopLevelWindows().empty());
}

TEST_F(OwlTest, ASecondInstanceShowsItsMessageAndEndsWithoutAWindow) {
  TestApp first;
  // Both objects are alive at once, and the later one sees the earlier although that one never
  // runs.
  TestApp second;
  EXPECT_TRUE(second.HasEarlierInstance());
  EXPECT_EQ(second.Run(), 1);
  EXPECT_TRUE(journal.empty()) << "no first-instance initialisation, no window";
  EXPECT_TRUE(user::TopLevelWindows().empty());
  ASSERT_EQ(screen->MessageBoxes().size(), 1u);
  EXPECT_EQ(screen->MessageBoxes()[0].text, "This application is already running!");
  // Run must have consumed the quit with code 1; left in the queue, it would end the next loop at
  // once.
  EXPECT_FALSE(user::TakePostedQuit().has_value()) << "its quit request must not end anything else";
}

TEST_F(OwlTest, AChildObjectOutlivesItsWindowUntilTheParentGoes) {
  TestApp app;
  OwnedWindow* owned = nullptr;
  Script({[&] {
            // The first step runs when the loop first waits, so the main window and its owned
            // window exist by then.
            owned = static_cast<TestMainWindow*>(app.MainWindow())->owned;
            screen->Click(owned->Handle(), {1, 1});
          },
          [&] {
            // A separate step, because the click is only queued by the one before and needs the
            // loop to deliver it. The object pointer stays valid here since the parent still lists
            // the child.
            journal.push_back(owned->Handle() == nullptr ? "owned window gone" : "owned window still there");
            journal.push_back("children " + std::to_string(app.MainWindow()->Children().size()));
            PostMessage(app.MainWindow()->Handle(), WM_CLOSE, 0, 0);
          }});
  EXPECT_EQ(app.Run(), 0);
  const std::vector<std::string> tail(journal.end() - 4, journal.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"owned window gone", "children 1", "~Main, window alive", "~Owned"}));
}

TEST(InstanceLockNames, KeepLettersAndDigits) {
  EXPECT_EQ(owl::LockFileName("Vantor CD"), "Vantor_CD.lock");
  // Each character other than a letter or digit becomes one underscore: two dots and a slash give
  // three. No separator is left that could lead to another directory.
  EXPECT_EQ(owl::LockFileName("../a/b"), "___a_b.lock");
  EXPECT_EQ(owl::LockFileName(""), ".lock");
}

TEST(InstanceLockFile, TheSecondHolderIsNotFirstUntilTheFirstLetsGo) {
  const std::string directory = ::testing::TempDir() + "owl-lock-test";
  std::system(("mkdir -p '" + directory + "'").c_str());
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string previous = saved != nullptr ? saved : "";
  setenv("XDG_RUNTIME_DIR", directory.c_str(), 1);
  // This test does not use the OwlTest fixture, so it selects the file lock itself.
  owl::SetInstanceDetection(owl::InstanceDetection::FileLock);
  {
    // Held by pointer so that it can let go before the others in this block.
    auto first = std::make_unique<owl::InstanceLock>("Lock Test");
    owl::InstanceLock second("Lock Test");
    owl::InstanceLock other("Other Program");
    EXPECT_TRUE(first->IsFirst());
    EXPECT_FALSE(second.IsFirst());
    EXPECT_TRUE(other.IsFirst());
    first.reset();
    // The second lock still exists here, but it never got the file, so it does not stand in the
    // way of a new one.
    owl::InstanceLock third("Lock Test");
    EXPECT_TRUE(third.IsFirst());
  }
  if (saved != nullptr) {
    setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}

// ---- dialog objects ---------------------------------------------------------

const DialogItemTemplate kItems[] = {
    {110, "EDIT", "", 4, 4, 80, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {112, "LISTBOX", "", 4, 20, 80, 40, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOTIFY},
    {IDOK, "BUTTON", "OK", 90, 4, 30, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};
const DialogTemplate kTemplate{"owltest",
                               nullptr,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                               "Owl Dialog",
                               10,
                               10,
                               130,
                               70,
                               nullptr,
                               0,
                               kItems};

// Stands in for the program's template lookup. A null name is tested first, as std::string cannot
// be built from one.
const DialogTemplate* FindTestTemplate(const char* name) {
  return name != nullptr && std::string(name) == "owltest" ? &kTemplate : nullptr;
}

// Pairs control objects with the template's items through the ids 110 and 112. The control objects
// exist from the constructor on, their windows only while the dialog is open, so texts are put in
// during SetupWindow and read out in Ok.
class NameDialog : public owl::TDialog {
 public:
  explicit NameDialog(owl::TWindow* parent) : TDialog(parent, "owltest") {
    edit = new owl::TEdit(this, 110, 10);
    list = new owl::TListBox(this, 112);
    SetCommandHandler(112, [this](owl::TMessage& message) {
      if (message.Code() == LBN_SELCHANGE) picked = list->GetSelIndex();
    });
  }
  void SetupWindow() override {
    // The base call comes first; the controls can take text only once they are tied to their
    // windows.
    TDialog::SetupWindow();
    list->AddString("01. One");
    list->AddString("02. Two");
    edit->SetText("typed");
  }
  void Ok(owl::TMessage& message) override {
    // Read before the base handler ends the dialog, because the control has no text to give once
    // its window is gone.
    text = edit->GetText();
    TDialog::Ok(message);
  }
  owl::TEdit* edit;
  owl::TListBox* list;
  std::string text;
  // Starts at -2 since -1 is what GetSelIndex answers without a selection; a value of -1 thus
  // proves that the handler ran.
  int picked = -2;
};

TEST_F(OwlTest, ADialogObjectRunsModallyWithItsControls) {
  SetDialogTemplateFinder(&FindTestTemplate);
  struct Case {
    const char* name;
    UINT key;
    int expected;
  };
  const Case cases[] = {{"Enter", VK_RETURN, IDOK}, {"Escape", VK_ESCAPE, IDCANCEL}};
  for (const Case& c : cases) {
    NameDialog dialog(nullptr);
    // Runs inside the loop of Execute, the only time the dialog has a window. The notification is
    // sent by hand with nothing selected, and the key then ends the dialog.
    Script({[&] {
      SendMessage(dialog.Handle(), WM_COMMAND, MAKELONG(112, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(dialog.list->Handle()));
      screen->Key(c.key);
    }});
    EXPECT_EQ(dialog.Execute(), c.expected) << c.name;
    EXPECT_EQ(dialog.picked, -1) << c.name << ": the per-control handler ran";
    // Escape does not pass through Ok, so the text is never fetched and stays empty.
    EXPECT_EQ(dialog.text, c.expected == IDOK ? "typed" : "") << c.name;
    EXPECT_EQ(dialog.Handle(), nullptr) << c.name;
    EXPECT_EQ(dialog.list->GetCount(), static_cast<int>(LB_ERR)) << c.name << ": controls let go with the window";
  }
  NameDialog unknown(nullptr);
  // Removed after construction, which shows that the template is looked up by Execute and not by
  // the constructor.
  SetDialogTemplateFinder(nullptr);
  EXPECT_EQ(unknown.Execute(), -1);
}

TEST_F(OwlTest, ListBoxTextIsCutToTheCallersBuffer) {
  SetDialogTemplateFinder(&FindTestTemplate);
  NameDialog dialog(nullptr);
  std::string cut;
  int copied = 0;
  Script({[&] {
    // Four bytes hold three characters and the terminator, so "02. Two" at index 1 is cut to "02."
    // and the count leaves out the terminator.
    char buffer[4];
    copied = dialog.list->GetString(buffer, sizeof buffer, 1);
    cut = buffer;
    screen->Key(VK_ESCAPE);
  }});
  dialog.Execute();
  EXPECT_EQ(copied, 3);
  EXPECT_EQ(cut, "02.");
  SetDialogTemplateFinder(nullptr);
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

class HandledWindow : public owl::TWindow {
 public:
  HandledWindow() : TWindow(nullptr, "Handled") {
    attr.style = WS_POPUP | WS_VISIBLE;
    attr.x = attr.y = 0;
    attr.width = attr.height = 20;
  }
  void WMTimer(owl::TMessage&) override { heard.push_back("virtual timer"); }
  std::vector<std::string> heard;
};

TEST_F(OwlTest, HandlerTablesRunBeforeTheVirtualHandlersAndCommandsGoById) {
  HandledWindow window;
  // Works without an application object: Create makes the window directly and no loop runs, as the
  // messages below are sent and not posted.
  ASSERT_TRUE(window.Create());
  window.SetCommandHandler(
      7, [&](owl::TMessage& message) { window.heard.push_back("command 7 code " + std::to_string(message.Code())); });
  SendMessage(window.Handle(), WM_TIMER, 1, 0);
  // From here the table entry takes the timer alone; a handler that also passed it on would add a
  // second "virtual timer" to the list.
  window.SetMessageHandler(WM_TIMER, [&](owl::TMessage&) { window.heard.push_back("table timer"); });
  SendMessage(window.Handle(), WM_TIMER, 1, 0);
  // The low word, 7, picks the handler and the high word, 3, is the code it reads. The next
  // command, with id 8, has no handler and must leave no entry.
  SendMessage(window.Handle(), WM_COMMAND, MAKELONG(7, 3), 0);
  SendMessage(window.Handle(), WM_COMMAND, MAKELONG(8, 0), 0);
  EXPECT_EQ(window.heard, (std::vector<std::string>{"virtual timer", "table timer", "command 7 code 3"}));

  window.SetCaption("Renamed");
  char caption[16];
  GetWindowText(window.Handle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Renamed");
  EXPECT_EQ(owl::TWindow::FromHandle(window.Handle()), &window);
  // Kept aside because Handle() is null after Destroy, while the lookup must be tried with the old
  // value.
  const HWND handle = window.Handle();
  window.Destroy();
  EXPECT_EQ(window.Handle(), nullptr);
  EXPECT_EQ(owl::TWindow::FromHandle(handle), nullptr);
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

// Window objects that close, destroy or delete one another from inside their
// handlers, in seeded order: the framework must never touch an object after
// it is gone (AddressSanitizer watches).
class RestlessWindow : public owl::TWindow {
 public:
  RestlessWindow(owl::TWindow* parent, std::mt19937* rng, int depth)
      : TWindow(parent, "restless"), rng_(rng), depth_(depth) {
    // The main window has no parent and is a popup without a draw; each other window is a child or
    // a popup with even chance.
    attr.style = parent != nullptr && (*rng)() % 2 == 0 ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
    attr.x = static_cast<int>((*rng)() % 300);
    attr.y = static_cast<int>((*rng)() % 200);
    attr.width = 40 + static_cast<int>((*rng)() % 80);
    attr.height = 40 + static_cast<int>((*rng)() % 80);
  }
  void SetupWindow() override {
    TWindow::SetupWindow();
    // Two children per window down to depth 2, so a run starts with 1 + 2 + 4 = 7 windows.
    if (depth_ < 2) {
      for (int i = 0; i < 2; ++i) owl::GetApplication()->MakeWindow(new RestlessWindow(this, rng_, depth_ + 1));
    }
    SetTimer(Handle(), 1, 100 + (*rng_)() % 300, nullptr);
  }
  void WMTimer(owl::TMessage& message) override { Act(message); }
  void WMLButtonDown(owl::TMessage& message) override { Act(message); }

 private:
  // Called from timer and click handlers. At depths below the main window, half of the draws
  // destroy or delete something and the rest do the default handling. After CloseWindow no member
  // may be touched, so each branch returns at once.
  void Act(owl::TMessage& message) {
    if (depth_ == 0) {
      // The main window stays and keeps its family going.
      if (Children().size() < 3) owl::GetApplication()->MakeWindow(new RestlessWindow(this, rng_, 1));
      if (!Children().empty() && (*rng_)() % 3 == 0) delete Children()[(*rng_)() % Children().size()];
      DefWndProc(message);
      return;
    }
    switch ((*rng_)() % 6) {
      case 0:
        CloseWindow();
        return;  // may delete this object
      case 1:
        Destroy();
        return;
      case 2:
        if (!Children().empty()) delete Children()[(*rng_)() % Children().size()];
        return;
      default:
        DefWndProc(message);
        return;
    }
  }
  std::mt19937* rng_;
  int depth_;
};

// Passes the test's generator to the main window, and through it to every window below, so one
// seed decides the whole run.
class RestlessApp : public owl::TApplication {
 public:
  explicit RestlessApp(std::mt19937* rng) : TApplication("Restless"), rng_(rng) {}
  void InitMainWindow() override { SetMainWindow(new RestlessWindow(nullptr, rng_, 0)); }

 private:
  std::mt19937* rng_;
};

TEST_F(OwlTest, ObjectsThatDeleteEachOtherInTheirHandlersLeaveNoDanglingUse) {
  for (const unsigned seed : {3u, 11u, 99u}) {
    std::mt19937 rng(seed);
    RestlessApp app(&rng);
    int steps = 0;
    screen->SetIdleHandler([&] {
      // The 201st wait ends the input, after 200 steps of 50 ms, or 10 seconds of simulated time.
      // The longest timer, 399 ms, comes round many times in that span.
      if (++steps > 200) return false;
      screen->AdvanceTime(50);
      screen->PressAt({static_cast<std::int32_t>(rng() % 400), static_cast<std::int32_t>(rng() % 300)});
      screen->ReleaseAt({0, 0});
      return true;
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_GT(steps, 200) << "seed " << seed << ": the main window stays to the end";
    user::ResetWindowManager();
    // The handler refers to locals of this loop body and must not outlast them.
    screen->SetIdleHandler(nullptr);
  }
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

// ---- the system's close through a modal loop of the window's own ----------------

// The notification code, sent to the dialog by the test, that opens the box.
constexpr WORD kOpenBox = 77;

// A main window whose operations open modal loops: its SetupWindow a message
// box, a click a dialog, and a command of that dialog a box inside it. Each
// operation goes on using the object once its loop has returned.
class BusyWindow : public owl::TWindow {
 public:
  explicit BusyWindow(bool boxInSetup) : TWindow(nullptr, "Busy"), boxInSetup_(boxInSetup) {
    attr.style = WS_POPUP | WS_VISIBLE;
    attr.x = attr.y = 0;
    attr.width = attr.height = 30;
  }
  ~BusyWindow() override { journal.push_back(std::string("~Busy, window ") + (IsWindow(Handle()) ? "alive" : "gone")); }
  void SetupWindow() override {
    TWindow::SetupWindow();
    // The box runs its own message loop inside SetupWindow. Report uses the object afterwards, so
    // it must not have been deleted while that loop was running.
    if (boxInSetup_) Report("setup box", ShowMessageBox(Handle(), "Setting up", "Notice", MB_OK));
  }
  void WMLButtonDown(owl::TMessage&) override {
    // The dialog lives on this stack frame and has this window as its parent. The parent must
    // therefore outlast Execute, even when the system closes it meanwhile.
    NameDialog dialog(this);
    dialog.SetCommandHandler(110, [&](owl::TMessage& message) {
      if (message.Code() == kOpenBox) Report("inner box", ShowMessageBox(dialog.Handle(), "Inside", "Notice", MB_OK));
    });
    Report("dialog", dialog.Execute());
  }

 private:
  void Report(const char* what, int result) { journal.push_back(Title() + ": " + what + " " + std::to_string(result)); }
  bool boxInSetup_;
};

class BusyApp : public owl::TApplication {
 public:
  explicit BusyApp(bool boxInSetup) : TApplication("Busy App"), boxInSetup_(boxInSetup) {}
  void InitMainWindow() override { SetMainWindow(new BusyWindow(boxInSetup_)); }

 private:
  bool boxInSetup_;
};

TEST_F(OwlTest, TheSystemsCloseUnderAModalLoopOfTheWindowWaitsForItsOperationToReturn) {
  SetDialogTemplateFinder(&FindTestTemplate);
  // With this presenter a box is a real window with a loop of its own, so steps of the script run
  // while it is open.
  screen->SetMessageBoxPresenter(&bwcc::MessageBox);
  const auto close = [] { PostMessage(WindowCaptioned("Busy"), WM_CLOSE, 0, 0); };
  const auto click = [&] { screen->Click(WindowCaptioned("Busy"), {5, 5}); };
  const auto innerBox = [] {
    const HWND dialog = WindowCaptioned("Owl Dialog");
    // Sent and not posted, so this step returns only when the inner box has closed. The closing
    // step that follows runs inside the loop of that box.
    SendMessage(dialog, WM_COMMAND, MAKELONG(110, kOpenBox), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 110)));
  };
  struct Case {
    const char* name;
    bool boxInSetup;
    std::vector<std::function<void()>> steps;
    std::vector<std::string> expected;
  };
  // The result 2 is IDCANCEL. The entries show the loops unwinding from the inside out, with the
  // destructor last, after each operation has used the object again.
  const Case cases[] = {
      {"a box of SetupWindow", true, {close}, {"Busy: setup box 2", "~Busy, window alive"}},
      {"a dialog of a click", false, {click, close}, {"Busy: dialog 2", "~Busy, window alive"}},
      {"a box inside that dialog",
       false,
       {click, innerBox, close},
       {"Busy: inner box 2", "Busy: dialog 2", "~Busy, window alive"}},
  };
  for (const Case& c : cases) {
    journal.clear();
    BusyApp app(c.boxInSetup);
    Script(c.steps);
    EXPECT_EQ(app.Run(), 0) << c.name;
    EXPECT_EQ(journal, c.expected) << c.name << ": the loops end cancelled, then the object goes with its window";
    EXPECT_EQ(app.MainWindow(), nullptr) << c.name;
    EXPECT_TRUE(user::TopLevelWindows().empty()) << c.name;
    user::ResetWindowManager();
  }
  SetDialogTemplateFinder(nullptr);
}

// A second instance started from the first's loop shows its box; the system
// closes the first meanwhile. The first's main window belongs to the first
// application, whose run ends once the second's has.
TEST_F(OwlTest, ClosingTheFirstInstanceUnderTheSecondsBoxEndsTheFirstsRun) {
  screen->SetMessageBoxPresenter(&bwcc::MessageBox);
  TestApp first;
  int secondResult = -1;
  // The first step does not return until the second application has ended. The remaining steps are
  // therefore called from the loop of its message box, nested in the loop of the first.
  Script({[&] {
            TestApp second;
            secondResult = second.Run();
          },
          [&] { PostMessage(WindowCaptioned("Main"), WM_CLOSE, 0, 0); },
          [&] {
            // By now the first application's main window has been deleted, yet the box belongs to
            // the second and must still be there.
            journal.push_back(std::string("box ") + (WindowCaptioned("Owl Test App") != nullptr ? "up" : "gone"));
            screen->Key(VK_RETURN);
          },
          [&] { journal.push_back("the first still runs"); }});
  // The first ends with 0 although the second asked to quit with 1, so the two requests are kept
  // apart.
  EXPECT_EQ(first.Run(), 0);
  EXPECT_EQ(secondResult, 1);
  const std::vector<std::string> tail(journal.end() - 3, journal.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"~Main, window alive", "~Owned", "box up"}))
      << "the box stays until answered, and the first's loop ends right after";
  EXPECT_EQ(first.MainWindow(), nullptr);
  EXPECT_TRUE(user::TopLevelWindows().empty());
}

}  // namespace
}  // namespace win::testing
