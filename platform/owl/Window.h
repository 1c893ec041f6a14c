#pragma once
// The framework's window object. A window object exists before and after its
// window: it is constructed with its parent and caption, the framework makes
// the window (Create), calls SetupWindow, and from then on hands the window's
// messages to the object's virtual handlers. A program derives from TWindow and
// replaces, in this order, the destructor, GetClassName, GetWindowClass,
// SetupWindow and Paint, and the message handlers it needs.
//
// Ownership: a window object with a parent object is owned by that parent, which
// deletes its child objects when it is itself deleted. Deleting a window object
// destroys its window (and so the windows of its children) if it still exists.
// When the window is destroyed without the object (DestroyWindow, or the
// parent's window going), the object stays and its Handle() becomes nullptr.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/owl/Message.h"
#include "platform/user/User.h"

namespace owl {

inline constexpr int kUseDefault = static_cast<int>(0x80000000u);

// The creation attributes of a window, filled in by the constructor and free to
// change until Create.
struct TWindowAttr {
  win::DWORD style = win::WS_OVERLAPPED | win::WS_CAPTION | win::WS_SYSMENU;
  int x = kUseDefault;
  int y = 0;
  int width = kUseDefault;
  int height = 0;
  int id = 0;  // the control id of a child window
};

class TWindow {
 public:
  using Handler = std::function<void(TMessage&)>;

  TWindow(TWindow* parent, const char* title);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // ---- replaceable operations, in the framework's order ---------------------
  // The name of the window class; the framework registers it on first use.
  [[nodiscard]] virtual const char* GetClassName();
  // The class attributes. The defaults: CS_HREDRAW | CS_VREDRAW, the standard
  // arrow cursor, the platform's default icon, the window-colour background,
  // no menu. The framework fills in the procedure and the name afterwards.
  virtual void GetWindowClass(win::WNDCLASS& windowClass);
  // Runs once the window exists and before it is shown. The default makes the
  // windows of the child objects that have none yet.
  virtual void SetupWindow();
  // Paints the window; `paint.rcPaint` is the update rectangle. The default
  // paints nothing.
  virtual void Paint(win::HDC dc, win::PAINTSTRUCT& paint);

  // ---- message handlers --------------------------------------------------------
  // Each default passes the message on to DefWndProc.
  virtual void WMLButtonDown(TMessage& message);
  virtual void WMLButtonUp(TMessage& message);
  virtual void WMLButtonDblClk(TMessage& message);
  virtual void WMMouseMove(TMessage& message);
  virtual void WMTimer(TMessage& message);
  virtual void WMKeyDown(TMessage& message);
  virtual void WMChar(TMessage& message);
  virtual void WMSize(TMessage& message);
  virtual void WMMove(TMessage& message);
  // WM_COMMAND: by default runs the handler set with SetCommandHandler for the
  // id, if any.
  virtual void WMCommand(TMessage& message);
  // WM_CLOSE: CloseWindow(). A close request that comes while a handler of
  // the object or its SetupWindow is under way (through a modal loop that
  // they opened) is not handed on then: the modal loops opened since end as
  // cancelled, and once the outermost of those calls has returned the request
  // is posted again, so that the object is never deleted from under its own
  // handler.
  virtual void WMClose(TMessage& message);
  // WM_DESTROY: the main window's object asks its application to quit with
  // exit code 0 (TApplication::Quit). (The object lets go of its window at WM_NCDESTROY, the window's
  // last message.)
  virtual void WMDestroy(TMessage& message);
  // Every message that no handler above takes, and the handlers' defaults.
  virtual void DefWndProc(TMessage& message);

  // A handler for any message (checked before the virtual handlers), and a
  // handler for WM_COMMAND from the control or menu item `id`.
  void SetMessageHandler(win::UINT message, Handler handler);
  void SetCommandHandler(int id, Handler handler);

  // ---- closing -------------------------------------------------------------
  // Whether the window may close; the default asks the child objects.
  [[nodiscard]] virtual bool CanClose();
  // Closes the window when CanClose (for the main window: its application's
  // CanClose) allows it: a window with a parent object destroys its window; a
  // window without one is deleted, which destroys its window.
  virtual void CloseWindow();

  // ---- making and showing --------------------------------------------------
  // Makes the window from attr, then calls SetupWindow. False when the window
  // could not be made (the object stays without a window).
  bool Create();
  void Show(int showCommand);
  // Destroys the window (not the object).
  void Destroy();

  [[nodiscard]] win::HWND Handle() const noexcept { return handle_; }
  [[nodiscard]] TWindow* Parent() const noexcept { return parent_; }
  [[nodiscard]] const std::vector<TWindow*>& Children() const noexcept { return children_; }
  [[nodiscard]] const std::string& Title() const noexcept { return title_; }
  // Sets the caption of the object, and of the window when it exists.
  void SetCaption(const char* title);
  // The object of a window made by the framework, or nullptr.
  [[nodiscard]] static TWindow* FromHandle(win::HWND window) noexcept;

  TWindowAttr attr;

 protected:
  // Dispatches one message to the handlers; the framework's window procedure.
  virtual void WndProc(TMessage& message);
  // Binds the object to an existing window (dialogs and their controls).
  void Attach(win::HWND window);
  void Detach() noexcept;
  void RemoveChild(TWindow* child) noexcept;

 private:
  friend win::LRESULT StandardWindowProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
  friend class TDialog;
  friend class TApplication;
  friend win::BOOL StandardDialogProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);

  win::HWND handle_ = nullptr;
  TWindow* parent_ = nullptr;
  std::vector<TWindow*> children_;
  std::string title_;
  std::map<win::UINT, Handler> messageHandlers_;
  std::map<int, Handler> commandHandlers_;
};

win::BOOL StandardDialogProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

// The window procedure of every class the framework registers.
win::LRESULT StandardWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

// Unbinds every window from its object and forgets the calls under way (for
// ResetFramework).
void ForgetWindowBindings() noexcept;

}  // namespace owl
