#include "platform/owl/Window.h"

#include <algorithm>
#include <unordered_map>

#include "platform/owl/Application.h"
#include "platform/user/controls/Dialog.h"

namespace owl {

namespace {

std::unordered_map<win::HWND, TWindow*>& Bound() {
  static std::unordered_map<win::HWND, TWindow*> bound;
  return bound;
}

// The object whose window CreateWindow is making: its first message binds it,
// so that WM_CREATE already reaches the object.
TWindow* creating = nullptr;

// A window object while one of its handlers, or its SetupWindow, runs. A
// handler may open a modal loop (a dialog, a message box) that delivers the
// system's close request to the same object; closing a main window deletes
// its object, which would pull it from under that handler.
struct Activity {
  int depth = 0;                // calls of the object under way
  std::size_t modalDepth = 0;   // the modal loops that ran when the outermost began
  bool closeRequested = false;  // a close request waits for the outermost to end
};

// Keyed by object; an entry lives while a call is under way and goes with the
// object, so that a call that finds no entry afterwards knows the object is gone.
std::unordered_map<const TWindow*, Activity>& Activities() {
  static std::unordered_map<const TWindow*, Activity> activities;
  return activities;
}

// Marks a call of `object` under way for its lifetime. When the outermost call
// ends and a close request came meanwhile, the request is posted again, to be
// carried out from the message loop with nothing of the object on the stack.
class BusyScope {
 public:
  explicit BusyScope(const TWindow* object) : object_(object) {
    Activity& activity = Activities()[object];
    if (activity.depth++ == 0) activity.modalDepth = win::ModalLoopDepth();
  }
  ~BusyScope() {
    const auto found = Activities().find(object_);
    if (found == Activities().end()) return;  // the object was deleted meanwhile
    if (--found->second.depth > 0) return;
    const bool closeRequested = found->second.closeRequested;
    Activities().erase(found);
    if (closeRequested && object_->Handle() != nullptr) {
      (void)win::PostMessage(object_->Handle(), win::WM_CLOSE, 0, 0);
    }
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  const TWindow* object_;
};

// A close request for an object with a call under way waits: the modal loops
// opened since that call began end (dialogs cancelled, boxes dismissed), so
// that the calls return, and the outermost posts the request again.
bool PostponeClose(const TWindow* object) {
  const auto found = Activities().find(object);
  if (found == Activities().end() || found->second.depth == 0) return false;
  found->second.closeRequested = true;
  win::EndModalLoopsFrom(found->second.modalDepth);
  return true;
}

}  // namespace

void ForgetWindowBindings() noexcept {
  Bound().clear();
  Activities().clear();
  creating = nullptr;
}

TWindow::TWindow(TWindow* parent, const char* title) : parent_(parent), title_(title != nullptr ? title : "") {
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

TWindow::~TWindow() {
  // The handlers may refer to the derived object, which is gone by now.
  messageHandlers_.clear();
  commandHandlers_.clear();
  // A call of this object still under way must not touch it once it returns.
  Activities().erase(this);
  if (handle_ != nullptr) win::DestroyWindow(handle_);
  Detach();
  const std::vector<TWindow*> children = children_;
  for (TWindow* child : children) delete child;
  if (parent_ != nullptr) parent_->RemoveChild(this);
  ForgetMainWindow(this);
}

const char* TWindow::GetClassName() { return "OwlWindow"; }

void TWindow::GetWindowClass(win::WNDCLASS& windowClass) {
  windowClass.style = win::CS_HREDRAW | win::CS_VREDRAW;
  windowClass.hInstance = win::GetProgramInstance();
  windowClass.hIcon = win::LoadIcon(nullptr, win::IDI_APPLICATION);
  windowClass.hCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<win::HBRUSH>(static_cast<std::uintptr_t>(win::COLOR_WINDOW + 1));
  windowClass.lpszMenuName = nullptr;
}

void TWindow::SetupWindow() {
  const std::vector<TWindow*> children = children_;
  for (TWindow* child : children) {
    if (child->handle_ == nullptr) child->Create();
  }
}

void TWindow::Paint(win::HDC, win::PAINTSTRUCT&) {}

void TWindow::WMLButtonDown(TMessage& message) { DefWndProc(message); }
void TWindow::WMLButtonUp(TMessage& message) { DefWndProc(message); }
void TWindow::WMLButtonDblClk(TMessage& message) { DefWndProc(message); }
void TWindow::WMMouseMove(TMessage& message) { DefWndProc(message); }
void TWindow::WMTimer(TMessage& message) { DefWndProc(message); }
void TWindow::WMKeyDown(TMessage& message) { DefWndProc(message); }
void TWindow::WMChar(TMessage& message) { DefWndProc(message); }
void TWindow::WMSize(TMessage& message) { DefWndProc(message); }
void TWindow::WMMove(TMessage& message) { DefWndProc(message); }

void TWindow::WMCommand(TMessage& message) {
  const auto found = commandHandlers_.find(message.Id());
  if (found == commandHandlers_.end()) {
    DefWndProc(message);
    return;
  }
  // The handler may delete this object; it runs from a copy.
  const Handler handler = found->second;
  handler(message);
}

void TWindow::WMClose(TMessage&) { CloseWindow(); }

void TWindow::WMDestroy(TMessage& message) {
  if (TApplication* application = ApplicationOfMainWindow(this)) application->Quit(0);
  DefWndProc(message);
}

void TWindow::DefWndProc(TMessage& message) {
  message.result = win::DefWindowProc(message.receiver, message.message, message.wParam, message.lParam);
}

void TWindow::SetMessageHandler(win::UINT message, Handler handler) { messageHandlers_[message] = std::move(handler); }

void TWindow::SetCommandHandler(int id, Handler handler) { commandHandlers_[id] = std::move(handler); }

bool TWindow::CanClose() {
  return std::all_of(children_.begin(), children_.end(), [](TWindow* child) { return child->CanClose(); });
}

void TWindow::CloseWindow() {
  TApplication* application = ApplicationOfMainWindow(this);
  if (!(application != nullptr ? application->CanClose() : CanClose())) return;
  if (parent_ != nullptr) {
    Destroy();
  } else {
    delete this;
  }
}

bool TWindow::Create() {
  if (handle_ != nullptr) return true;
  const char* className = GetClassName();
  win::WNDCLASS windowClass;
  if (win::GetClassInfo(win::GetProgramInstance(), className, &windowClass) == win::FALSE) {
    GetWindowClass(windowClass);
    windowClass.lpfnWndProc = &StandardWindowProc;
    windowClass.lpszClassName = className;
    if (win::RegisterClass(&windowClass) == win::FALSE) return false;
  }
  const win::HWND parentWindow = parent_ != nullptr ? parent_->handle_ : nullptr;
  const bool isChild = (attr.style & win::WS_CHILD) != 0;
  const auto menuOrId = isChild ? reinterpret_cast<win::HMENU>(static_cast<std::uintptr_t>(attr.id)) : nullptr;
  TWindow* const outer = creating;
  creating = this;
  const win::HWND made = win::CreateWindow(className, title_.c_str(), attr.style, attr.x, attr.y, attr.width,
                                           attr.height, parentWindow, menuOrId, win::GetProgramInstance(), this);
  creating = outer;
  if (made == nullptr) return false;
  if (handle_ != made) {
    // The class belongs to someone else's procedure: the window would never
    // reach this object, so it is not kept.
    win::DestroyWindow(made);
    return false;
  }
  {
    // SetupWindow may open a message box whose loop delivers a close request.
    BusyScope busy(this);
    SetupWindow();
  }
  return handle_ != nullptr;
}

void TWindow::Show(int showCommand) {
  if (handle_ != nullptr) win::ShowWindow(handle_, showCommand);
}

void TWindow::Destroy() {
  if (handle_ != nullptr) win::DestroyWindow(handle_);
}

void TWindow::SetCaption(const char* title) {
  title_ = title != nullptr ? title : "";
  if (handle_ != nullptr) win::SetWindowText(handle_, title_.c_str());
}

TWindow* TWindow::FromHandle(win::HWND window) noexcept {
  const auto found = Bound().find(window);
  return found == Bound().end() ? nullptr : found->second;
}

void TWindow::WndProc(TMessage& message) {
  if (const auto found = messageHandlers_.find(message.message); found != messageHandlers_.end()) {
    const Handler handler = found->second;
    handler(message);
    return;
  }
  switch (message.message) {
    case win::WM_PAINT: {
      win::PAINTSTRUCT paint;
      win::HDC dc = win::BeginPaint(message.receiver, &paint);
      Paint(dc, paint);
      win::EndPaint(message.receiver, &paint);
      return;
    }
    case win::WM_LBUTTONDOWN:
      WMLButtonDown(message);
      return;
    case win::WM_LBUTTONUP:
      WMLButtonUp(message);
      return;
    case win::WM_LBUTTONDBLCLK:
      WMLButtonDblClk(message);
      return;
    case win::WM_MOUSEMOVE:
      WMMouseMove(message);
      return;
    case win::WM_TIMER:
      WMTimer(message);
      return;
    case win::WM_KEYDOWN:
      WMKeyDown(message);
      return;
    case win::WM_CHAR:
      WMChar(message);
      return;
    case win::WM_SIZE:
      WMSize(message);
      return;
    case win::WM_MOVE:
      WMMove(message);
      return;
    case win::WM_COMMAND:
      WMCommand(message);
      return;
    case win::WM_CLOSE:
      WMClose(message);
      return;
    case win::WM_DESTROY:
      WMDestroy(message);
      return;
    default:
      DefWndProc(message);
      return;
  }
}

void TWindow::Attach(win::HWND window) {
  Detach();
  handle_ = window;
  if (window != nullptr) Bound()[window] = this;
}

void TWindow::Detach() noexcept {
  if (handle_ == nullptr) return;
  const auto found = Bound().find(handle_);
  if (found != Bound().end() && found->second == this) Bound().erase(found);
  handle_ = nullptr;
}

void TWindow::RemoveChild(TWindow* child) noexcept {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

win::LRESULT StandardWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  TWindow* object = TWindow::FromHandle(window);
  if (object == nullptr && creating != nullptr && creating->handle_ == nullptr) {
    object = creating;
    object->Attach(window);
  }
  if (object == nullptr) return win::DefWindowProc(window, message, wParam, lParam);
  if (message == win::WM_NCDESTROY) {
    object->Detach();
    return win::DefWindowProc(window, message, wParam, lParam);
  }
  if (message == win::WM_CLOSE && PostponeClose(object)) return 0;
  BusyScope busy(object);
  TMessage received{window, message, wParam, lParam};
  object->WndProc(received);  // may delete the object: nothing of it is used after
  return received.result;
}

}  // namespace owl
