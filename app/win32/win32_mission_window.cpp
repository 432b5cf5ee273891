/*
 * Builds the mission window from plain Win32 controls and passes events both ways between it and
 * mission_, which holds the workflow. The constructor registers the class, creates the window and
 * its controls without sizes, and then lets ApplyDpi give them fonts and places; a DPI change runs
 * that last step again. Messages enter through Procedure, which finds the object stored with the
 * window, and go on to Receive and, for clicks, to Command. In the other direction mission_ calls
 * the view methods, which look up the controls by id. focused_ carries the focus over times when
 * the window is hidden or inactive, and exitStatus_ carries the result to the quit message.
 */
#include "app/win32/win32_mission_window.h"

#include <commctrl.h>

#include <array>

#include "app/win32/dpi.h"
#include "app/win32/library_function.h"
#include "app/win32/window_layout.h"
#include "app/window_texts.h"
#include "files/utf_text.h"

namespace tarvik {
namespace {

const wchar_t* const kWindowClass = L"TarvikMission";
// A classic utility window: a title bar with its menu and minimise box, no sizing border.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Must match the number of boxes in WindowLayout::lines, because ApplyDpi indexes that array with
// it. The lines take the consecutive ids from kFirstLine to kFirstLine + 5, so no other control
// may use one of these.
constexpr int kLineCount = 6;
constexpr int kApplicationIcon = 1;

// A class name can be registered once per module, so a second window in the same process finds the
// class here and returns early.
void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, kWindowClass, &windowClass)) {
        return;
    }
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kApplicationIcon));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows takes a system colour in place of a brush when it is given as the colour's index
    // plus one; the one keeps index 0 apart from a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
}

// Creates a control with no size or position, since Place sets both later from the layout. For a
// child window the menu parameter carries the control id, by which GetDlgItem finds it again.
HWND Child(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, int id,
           DWORD extendedStyle = 0) {
    return CreateWindowExW(
        extendedStyle, windowClass, Widen(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

// The z-order must stay as it is: among sibling controls it is also the Tab order.
void Place(HWND parent, int id, const Box& box) {
    SetWindowPos(GetDlgItem(parent, id), nullptr, box.x, box.y, box.width, box.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Exit leaves the switch by break and shares the final return, so the function returns an id on
// every path.
int ControlId(MissionButton button) {
    switch (button) {
        case MissionButton::Open:
            return Win32MissionWindow::kOpenB;
        case MissionButton::Massage:
            return Win32MissionWindow::kMassageB;
        case MissionButton::Report:
            return Win32MissionWindow::kReportB;
        case MissionButton::Write:
            return Win32MissionWindow::kWriteB;
        case MissionButton::Exit:
            break;
    }
    return Win32MissionWindow::kExitB;
}

bool IsButton(int id) {
    return id == Win32MissionWindow::kOpenB || id == Win32MissionWindow::kMassageB ||
           id == Win32MissionWindow::kReportB || id == Win32MissionWindow::kWriteB ||
           id == Win32MissionWindow::kExitB;
}

// The system's message font at a DPI: the system gives it at its own DPI.
LOGFONTW MessageFontAt(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    // Rescales from the system DPI to the wanted one. A height of -12 at a system DPI of 96
    // becomes -18 at 144; the sign is kept, and with it the meaning of the height.
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
    return font;
}

LOGFONTW TitleFontAt(UINT dpi) {
    LOGFONTW font{};
    // A point is 1/72 inch, so 24 points are 32 pixels at 96 DPI and 48 at 144. The negative sign
    // asks for that character height rather than a cell height that includes internal leading.
    font.lfHeight = -MulDiv(window_text::kTitlePointSize, static_cast<int>(dpi), 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    const std::wstring face = Widen(window_text::kTitleFont);
    // Copies at most LF_FACESIZE - 1 characters into a zeroed array, so the name stays terminated
    // even when it is cut.
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

// The tooltip's entry for the target label.
TOOLINFOW ToolOf(HWND window, HWND target) {
    // hwnd and uId together identify the entry, so adding and updating must both build it here.
    // TTF_IDISHWND says that uId is a window handle, and TTF_SUBCLASS lets the tooltip watch the
    // label's mouse messages without any relaying by the window.
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(target);
    return tool;
}

// A tooltip that shows the target label's text when the mouse rests on it.
HWND CreateTooltip(HWND window, HWND target) {
    using InitCommonControlsExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const auto initCommonControls = LibraryFunction<InitCommonControlsExFunction>(
        LoadLibraryW(L"comctl32.dll"), "InitCommonControlsEx");
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    if (initCommonControls != nullptr) {
        initCommonControls(&controls);
    }
    // The main window owns this popup, so the system destroys it along with that window.
    // TTS_NOPREFIX keeps an ampersand in a path visible, and TTS_ALWAYSTIP shows the tip even
    // while the window is inactive.
    HWND tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    TOOLINFOW tool = ToolOf(window, target);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return tooltip;
}

}  // namespace

Win32MissionWindow::Win32MissionWindow(UserDialogs& dialogs, std::filesystem::path currentDirectory)
    : mission_(*this, dialogs, std::move(currentDirectory)) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(instance, &Win32MissionWindow::Procedure);
    // The returned handle is not needed: Procedure receives this pointer in WM_NCCREATE and sets
    // window_ before the call returns.
    CreateWindowExW(0, kWindowClass, Widen(window_text::kTitle).c_str(), kWindowStyle,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                    instance, this);
    // The controls must exist before ApplyDpi, which reaches them by walking the children and by
    // id.
    CreateElements();
    ApplyDpi(WindowDpi(window_));
}

Win32MissionWindow::~Win32MissionWindow() {
    // After WM_DESTROY window_ is null, so a window already ended by EndProgram is not destroyed
    // twice.
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

// SS_NOPREFIX keeps ampersands in the labels literal. SS_NOTIFY on the target label matters for
// the tooltip: without it a static control lets the mouse through to its parent.
void Win32MissionWindow::CreateElements() {
    Child(window_, WC_STATICW, window_text::kLabel1, SS_CENTER | SS_NOPREFIX, kLabel1);
    Child(window_, WC_STATICW, window_text::kLabel2, SS_RIGHT | SS_NOPREFIX, kLabel2);
    // The path is shortened in its middle when it does not fit; the tooltip shows it whole.
    Child(window_, WC_STATICW, window_text::kTarget,
          SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS | SS_NOTIFY, kTarget);
    for (int line = 0; line < kLineCount; ++line) {
        Child(window_, WC_STATICW, "", SS_ETCHEDHORZ, kFirstLine + line);
    }
    // The Tab order is the order of creation: Exit, Open, Write, Massage, Report, the hint.
    Child(window_, WC_BUTTONW, window_text::kExitB, BS_PUSHBUTTON | WS_TABSTOP, kExitB);
    Child(window_, WC_BUTTONW, window_text::kOpenB, BS_PUSHBUTTON | WS_TABSTOP, kOpenB);
    Child(window_, WC_BUTTONW, window_text::kWriteB, BS_PUSHBUTTON | WS_TABSTOP, kWriteB);
    Child(window_, WC_BUTTONW, window_text::kMassageB, BS_PUSHBUTTON | WS_TABSTOP, kMassageB);
    Child(window_, WC_BUTTONW, window_text::kReportB, BS_PUSHBUTTON | WS_TABSTOP, kReportB);
    Child(window_, WC_EDITW, "", ES_MULTILINE | ES_READONLY | WS_TABSTOP, kHintT, WS_EX_CLIENTEDGE);
}

// Controls do not take ownership of a font sent with WM_SETFONT, so titleFont_ and messageFont_
// must hold the fonts while the controls use them. Replacing them therefore goes together with
// sending the new handles to the children.
void Win32MissionWindow::ApplyDpi(UINT dpi) {
    const LOGFONTW title = TitleFontAt(dpi);
    const LOGFONTW message = MessageFontAt(dpi);
    titleFont_.reset(CreateFontIndirectW(&title));
    messageFont_.reset(CreateFontIndirectW(&message));
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        HFONT font = GetDlgCtrlID(child) == kLabel1 ? titleFont_.get() : messageFont_.get();
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    // The tooltip is an owned popup, not a child, so the loop above does not reach it.
    if (tooltip_ != nullptr) {
        SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont_.get()), TRUE);
    }

    const WindowLayout layout = LayoutAt(static_cast<int>(dpi));
    for (const auto& [id, box] : {std::pair{kLabel1, layout.Label1},
                                  {kLabel2, layout.Label2},
                                  {kOpenB, layout.OpenB},
                                  {kTarget, layout.ltarget},
                                  {kMassageB, layout.MassageB},
                                  {kReportB, layout.ReportB},
                                  {kWriteB, layout.WriteB},
                                  {kHintT, layout.HintT},
                                  {kExitB, layout.ExitB}}) {
        Place(window_, id, box);
    }
    for (int line = 0; line < kLineCount; ++line) {
        Place(window_, kFirstLine + line, layout.lines[static_cast<std::size_t>(line)]);
    }
    // The frame is measured rather than computed, so the client area gets exactly its size
    // whatever the system draws around it.
    RECT outer;
    RECT client;
    GetWindowRect(window_, &outer);
    // The client rectangle starts at 0,0, so right and bottom are its size, while the window
    // rectangle is in screen coordinates and needs the subtraction. With an outer width of 300 and
    // a client width of 284 the frame takes 16, and a layout 520 wide gives a window of 536.
    GetClientRect(window_, &client);
    SetWindowPos(window_, nullptr, 0, 0,
                 layout.clientWidth + (outer.right - outer.left) - client.right,
                 layout.clientHeight + (outer.bottom - outer.top) - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND Win32MissionWindow::ButtonOf(MissionButton button) const {
    return GetDlgItem(window_, ControlId(button));
}

void Win32MissionWindow::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    // MoveFocus only remembers the button while the window is hidden; the focus is set here once
    // it is shown.
    if (focused_ != nullptr) {
        SetFocus(focused_);
    }
}

bool Win32MissionWindow::HandleKeys(MSG& message) {
    // IsDialogMessageW dispatches a message that it handles, so after true the message loop must
    // not dispatch it again. window_ is null once the window is destroyed, though messages may
    // still be queued.
    return window_ != nullptr && IsDialogMessageW(window_, &message);
}

void Win32MissionWindow::SetEnabled(MissionButton button, bool enabled) {
    EnableWindow(ButtonOf(button), enabled ? TRUE : FALSE);
}

void Win32MissionWindow::SetTarget(const std::string& caption) {
    std::wstring text = Widen(caption);
    HWND target = GetDlgItem(window_, kTarget);
    SetWindowTextW(target, text.c_str());
    // The tooltip comes with the first path, so the start of the program need not load the
    // common controls for it.
    if (tooltip_ == nullptr) {
        tooltip_ = CreateTooltip(window_, target);
        // ApplyDpi last ran before this tooltip existed, so it gets the current font here.
        SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont_.get()), TRUE);
    }
    TOOLINFOW tool = ToolOf(window_, target);
    tool.lpszText = text.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32MissionWindow::ShowHint(const std::string& text) {
    SetWindowTextW(GetDlgItem(window_, kHintT), Widen(text).c_str());
}

void Win32MissionWindow::MoveFocus(MissionButton button) {
    focused_ = ButtonOf(button);
    if (IsWindowVisible(window_)) {
        SetFocus(focused_);
    }
}

void Win32MissionWindow::EndProgram(int exitStatus) {
    // Must come before DestroyWindow, which delivers WM_DESTROY before it returns; the handler
    // reads this status for the quit message.
    exitStatus_ = exitStatus;
    DestroyWindow(window_);
}

void Win32MissionWindow::Command(int id) {
    switch (id) {
        case kOpenB:
            mission_.OpenB_Click();
            break;
        case kMassageB:
            mission_.MassageB_Click();
            break;
        case kReportB:
            mission_.ReportB_Click();
            break;
        case kWriteB:
            mission_.WriteB_Click();
            break;
        case kExitB:
            mission_.ExitB_Click();
            break;
        case IDOK:
            // Enter: the dialog manager names no button, so the focused one is pressed.
            if (HWND focus = GetFocus(); IsChild(window_, focus) && IsButton(GetDlgCtrlID(focus))) {
                // The button answers with an ordinary BN_CLICKED, which comes back through Receive
                // into Command under its own id. With the focus in the hint, IsButton is false and
                // Enter presses nothing.
                SendMessageW(focus, BM_CLICK, 0, 0);
            }
            break;
        // Escape, which the dialog manager turns into IDCANCEL, and clicks on the target label end
        // here without effect.
        default:
            break;
    }
}

LRESULT CALLBACK Win32MissionWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32MissionWindow*>(
            reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set this early because the messages that follow during creation already go to Receive,
        // which passes window_ on.
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32MissionWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The pointer is null for messages that arrive before WM_NCCREATE and after WM_DESTROY, and
    // these get the default handling.
    return self != nullptr ? self->Receive(message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32MissionWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {
                Command(LOWORD(wParam));
            }
            return 0;
        case WM_CLOSE:
            // Closing the window, Alt+F4 included, is the exit command.
            mission_.ExitB_Click();
            // The default handling would destroy the window at once; returning here leaves that to
            // EndProgram.
            return 0;
        case WM_ACTIVATE:
            // The focus leaves with the window (to a message box, say) and comes back with it.
            if (LOWORD(wParam) == WA_INACTIVE) {
                // Only a focus inside this window is remembered; otherwise the earlier choice in
                // focused_ stands.
                if (HWND focus = GetFocus(); IsChild(window_, focus)) {
                    focused_ = focus;
                }
            } else if (focused_ != nullptr) {
                SetFocus(focused_);
            }
            return 0;
        case WM_DPICHANGED: {
            ApplyDpi(HIWORD(wParam));
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            // Takes only the position from the suggested rectangle, as ApplyDpi has already set
            // the size from the layout.
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_DESTROY:
            // Cleared first, so that the messages still to come during destruction no longer reach
            // this object.
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            window_ = nullptr;
            // Ends the message loop, with status 0 when the window goes without a call of
            // EndProgram.
            PostQuitMessage(exitStatus_.value_or(0));
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace tarvik
