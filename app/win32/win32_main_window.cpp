// The window in the Win32 API: its elements, shown as MainWindow tells, their clicks forwarded.
#include "app/win32/win32_main_window.h"

#include <commctrl.h>
// HDROP and the files of a drop; shell32 itself is loaded only when a file is dropped.
#include <shellapi.h>

#include <array>
#include <string_view>
#include <vector>

#include "app/path_lines.h"
#include "app/shortened_path.h"
#include "app/win32/dpi.h"
#include "app/win32/library_function.h"
#include "app/win32/window_layout.h"
#include "app/window_texts.h"
#include "files/windows/wide_text.h"

namespace tarvik {
namespace {

const wchar_t* const kWindowClass = L"TarvikMission";
// A classic utility window: a title bar with its menu and minimise box, no sizing border.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kApplicationIcon = 1;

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
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
}

// An element made where it stands, so that it need not be moved before the window is shown.
HWND Child(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, int id,
           const Box& box, DWORD extendedStyle = 0) {
    return CreateWindowExW(
        extendedStyle, windowClass, Widen(text).c_str(), WS_CHILD | WS_VISIBLE | style, box.x,
        box.y, box.width, box.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

void Place(HWND parent, int id, const Box& box) {
    SetWindowPos(GetDlgItem(parent, id), nullptr, box.x, box.y, box.width, box.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

int ControlId(MissionButton button) {
    switch (button) {
        case MissionButton::Open:
            return Win32MainWindow::kOpenB;
        case MissionButton::Massage:
            return Win32MainWindow::kMassageB;
        case MissionButton::Report:
            return Win32MainWindow::kReportB;
        case MissionButton::Write:
            return Win32MainWindow::kWriteB;
        case MissionButton::Exit:
            break;
    }
    return Win32MainWindow::kExitB;
}

bool IsButton(int id) {
    return id == Win32MainWindow::kOpenB || id == Win32MainWindow::kMassageB ||
           id == Win32MainWindow::kReportB || id == Win32MainWindow::kWriteB ||
           id == Win32MainWindow::kExitB;
}

// The system's message font at a DPI: the system gives it at its own DPI.
LOGFONTW MessageFontAt(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
    return font;
}

LOGFONTW TitleFontAt(UINT dpi) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(window_text::kTitlePointSize, static_cast<int>(dpi), 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    const std::wstring face = Widen(window_text::kTitleFont);
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

// The width in pixels of a UTF-8 text drawn with the font selected into context.
TextWidth WidthIn(HDC context) {
    return [context](std::string_view text) {
        const std::wstring wide = Widen(text);
        SIZE size{};
        GetTextExtentPoint32W(context, wide.c_str(), static_cast<int>(wide.size()), &size);
        return static_cast<int>(size.cx);
    };
}

std::wstring TextOf(HWND element) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(element)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(element, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The hint box is read, never typed in: Tab, Shift+Tab and Escape go on to the dialog manager
// from it as they do from the buttons, so the keyboard never gets stuck there.
LRESULT CALLBACK HintProcedure(HWND hint, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto edit = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hint, GWLP_USERDATA));
    const LRESULT result = CallWindowProcW(edit, hint, message, wParam, lParam);
    return message == WM_GETDLGCODE ? result & ~(DLGC_WANTTAB | DLGC_WANTALLKEYS) : result;
}

void KeepTabOutOf(HWND hint) {
    SetWindowLongPtrW(hint, GWLP_USERDATA, GetWindowLongPtrW(hint, GWLP_WNDPROC));
    SetWindowLongPtrW(hint, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HintProcedure));
}

// The files of a drop, which it then gives back to the system.
std::vector<std::filesystem::path> DroppedFiles(HDROP drop) {
    using DragQueryFileFunction = UINT(WINAPI*)(HDROP, UINT, LPWSTR, UINT);
    using DragFinishFunction = void(WINAPI*)(HDROP);
    static HMODULE shell = LoadLibraryW(L"shell32.dll");
    static const auto query = LibraryFunction<DragQueryFileFunction>(shell, "DragQueryFileW");
    static const auto finish = LibraryFunction<DragFinishFunction>(shell, "DragFinish");
    std::vector<std::filesystem::path> files;
    if (query == nullptr || finish == nullptr) {
        return files;
    }
    const UINT count = query(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
        std::wstring name(query(drop, index, nullptr, 0) + 1, L'\0');
        name.resize(query(drop, index, name.data(), static_cast<UINT>(name.size())));
        files.emplace_back(name);
    }
    finish(drop);
    return files;
}

// The tooltip's entry for the target label.
TOOLINFOW ToolOf(HWND window, HWND target) {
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

Win32MainWindow::Win32MainWindow(UserDialogs& dialogs, StartPlaces places)
    : main_(*this, dialogs, std::move(places)) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(instance, &Win32MainWindow::Procedure);
    // A mission file dragged from the Explorer is opened as Open opens one, while the window
    // accepts drops.
    CreateWindowExW(0, kWindowClass, Widen(window_text::kTitle).c_str(), kWindowStyle,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                    instance, this);
    const UINT dpi = WindowDpi(window_);
    const WindowLayout layout = LayoutAt(static_cast<int>(dpi));
    CreateElements(layout);
    SetFonts(dpi);
    FitTo(layout);
}

Win32MainWindow::~Win32MainWindow() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

void Win32MainWindow::CreateElements(const WindowLayout& layout) {
    Child(window_, WC_STATICW, window_text::kLabel1, SS_CENTER | SS_NOPREFIX, kLabel1,
          layout.Label1);
    Child(window_, WC_STATICW, window_text::kLabel2, SS_RIGHT | SS_NOPREFIX, kLabel2,
          layout.Label2);
    // The path is drawn shortened around its installation when it does not fit (DrawTarget);
    // the tooltip shows it whole, as the label's text keeps it.
    Child(window_, WC_STATICW, window_text::kTarget, SS_OWNERDRAW | SS_NOTIFY, kTarget,
          layout.ltarget);
    // The Tab order is the order of creation: Exit, Open, Write, Massage, Report, the hint.
    Child(window_, WC_BUTTONW, window_text::kExitB, BS_PUSHBUTTON | WS_TABSTOP, kExitB,
          layout.ExitB);
    Child(window_, WC_BUTTONW, window_text::kOpenB, BS_PUSHBUTTON | WS_TABSTOP, kOpenB,
          layout.OpenB);
    Child(window_, WC_BUTTONW, window_text::kWriteB, BS_PUSHBUTTON | WS_TABSTOP, kWriteB,
          layout.WriteB);
    Child(window_, WC_BUTTONW, window_text::kMassageB, BS_PUSHBUTTON | WS_TABSTOP, kMassageB,
          layout.MassageB);
    Child(window_, WC_BUTTONW, window_text::kReportB, BS_PUSHBUTTON | WS_TABSTOP, kReportB,
          layout.ReportB);
    KeepTabOutOf(Child(window_, WC_EDITW, "", ES_MULTILINE | ES_READONLY | WS_TABSTOP, kHintT,
                       layout.HintT, WS_EX_CLIENTEDGE));
}

void Win32MainWindow::SetFonts(UINT dpi) {
    const LOGFONTW title = TitleFontAt(dpi);
    const LOGFONTW message = MessageFontAt(dpi);
    titleFont_.reset(CreateFontIndirectW(&title));
    messageFont_.reset(CreateFontIndirectW(&message));
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        HFONT font = GetDlgCtrlID(child) == kLabel1 ? titleFont_.get() : messageFont_.get();
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

void Win32MainWindow::ApplyDpi(UINT dpi) {
    const WindowLayout layout = LayoutAt(static_cast<int>(dpi));
    SetFonts(dpi);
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
    FitTo(layout);
    if (tooltip_ != nullptr) {
        UpdateTooltip();
    }
}

void Win32MainWindow::FitTo(const WindowLayout& layout) {
    lines_ = layout.lines;
    InvalidateRect(window_, nullptr, TRUE);
    // The frame is measured rather than computed, so the client area gets exactly its size
    // whatever the system draws around it.
    RECT outer;
    RECT client;
    GetWindowRect(window_, &outer);
    GetClientRect(window_, &client);
    SetWindowPos(window_, nullptr, 0, 0,
                 layout.clientWidth + (outer.right - outer.left) - client.right,
                 layout.clientHeight + (outer.bottom - outer.top) - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32MainWindow::PaintLines(HDC context) const {
    // Each drawn as an etched static control is drawn, as its sunken static edge: six such
    // controls, each a child window, cost the start some 15 ms under wine.
    for (const Box& line : lines_) {
        RECT edge{line.x, line.y, line.x + line.width, line.y + line.height};
        DrawEdge(context, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
}

HWND Win32MainWindow::ButtonOf(MissionButton button) const {
    return GetDlgItem(window_, ControlId(button));
}

void Win32MainWindow::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    if (focused_ != nullptr) {
        Focus(focused_);
    }
}

void Win32MainWindow::Focus(HWND element) {
    focused_ = element;
    ShowDefaultOn(element);
    if (IsWindowVisible(window_)) {
        SetFocus(element);
    }
}

void Win32MainWindow::ShowDefaultOn(HWND focus) {
    // The dialog manager moves the default border only when Tab moves the focus; a click, or
    // the focus set by a command or brought back with the window, would leave it behind.
    for (int id : {kOpenB, kMassageB, kReportB, kWriteB, kExitB}) {
        HWND button = GetDlgItem(window_, id);
        const bool isDefault = button == focus;
        const bool shownDefault =
            (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        if (isDefault != shownDefault) {
            SendMessageW(button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        }
    }
}

bool Win32MainWindow::HandleKeys(MSG& message) {
    return window_ != nullptr && IsDialogMessageW(window_, &message);
}

void Win32MainWindow::SetEnabled(MissionButton button, bool enabled) {
    EnableWindow(ButtonOf(button), enabled ? TRUE : FALSE);
}

void Win32MainWindow::SetTarget(const std::string& caption, const std::string& installation) {
    installation_ = installation;
    HWND target = GetDlgItem(window_, kTarget);
    SetWindowTextW(target, Widen(caption).c_str());
    InvalidateRect(target, nullptr, TRUE);
    UpdateTooltip();
}

std::wstring Win32MainWindow::ShownTarget() const {
    HWND target = GetDlgItem(window_, kTarget);
    RECT box;
    GetClientRect(target, &box);
    HDC context = GetDC(target);
    const HGDIOBJ previous = SelectObject(context, messageFont_.get());
    const std::string shown =
        ShortenedPath(Narrow(TextOf(target)), installation_, box.right, WidthIn(context));
    SelectObject(context, previous);
    ReleaseDC(target, context);
    return Widen(shown);
}

void Win32MainWindow::DrawTarget(const DRAWITEMSTRUCT& item) const {
    const std::wstring shown = ShownTarget();
    RECT box = item.rcItem;
    FillRect(item.hDC, &box, GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ previous = SelectObject(item.hDC, messageFont_.get());
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(item.hDC, shown.c_str(), static_cast<int>(shown.size()), &box,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, previous);
}

void Win32MainWindow::UpdateTooltip() {
    HWND target = GetDlgItem(window_, kTarget);
    // The tooltip comes with the first path, so the start of the program need not load the
    // common controls for it.
    if (tooltip_ == nullptr) {
        tooltip_ = CreateTooltip(window_, target);
    }
    SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont_.get()), TRUE);
    // The whole path, in lines no wider than the window, so that it stays on the screen.
    RECT client;
    GetClientRect(window_, &client);
    const int maxWidth = client.right;
    HDC context = GetDC(tooltip_);
    const HGDIOBJ previous = SelectObject(context, messageFont_.get());
    const std::vector<std::string> lines =
        PathLines(Narrow(TextOf(target)), maxWidth, WidthIn(context));
    SelectObject(context, previous);
    ReleaseDC(tooltip_, context);
    std::wstring tip;
    for (const std::string& line : lines) {
        tip += (tip.empty() ? L"" : L"\r\n") + Widen(line);
    }
    // A width of its own lets the tooltip show more than one line.
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, maxWidth);
    TOOLINFOW tool = ToolOf(window_, target);
    tool.lpszText = tip.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32MainWindow::ShowHint(const std::string& text) {
    SetWindowTextW(GetDlgItem(window_, kHintT), Widen(text).c_str());
}

void Win32MainWindow::MoveFocus(MissionButton button) {
    Focus(ButtonOf(button));
}

void Win32MainWindow::AcceptDrops(bool accept) {
    // What DragAcceptFiles does, without loading the shell for it: without the style, the
    // Explorer shows at the cursor that the window refuses the file.
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_EXSTYLE);
    SetWindowLongPtrW(window_, GWL_EXSTYLE,
                      accept ? style | WS_EX_ACCEPTFILES : style & ~LONG_PTR{WS_EX_ACCEPTFILES});
}

void Win32MainWindow::EndProgram(int exitStatus) {
    exitStatus_ = exitStatus;
    DestroyWindow(window_);
}

void Win32MainWindow::Command(int id) {
    if (IsButton(id)) {
        ShowDefaultOn(GetFocus());  // a click has moved the focus to its button
    }
    switch (id) {
        case kOpenB:
            main_.OpenB_Click();
            break;
        case kMassageB:
            main_.MassageB_Click();
            break;
        case kReportB:
            main_.ReportB_Click();
            break;
        case kWriteB:
            main_.WriteB_Click();
            break;
        case kExitB:
            main_.ExitB_Click();
            break;
        case IDOK:
            // Enter: the dialog manager names no button, so the focused one is pressed.
            if (HWND focus = GetFocus(); IsChild(window_, focus) && IsButton(GetDlgCtrlID(focus))) {
                SendMessageW(focus, BM_CLICK, 0, 0);
            }
            break;
        default:
            break;
    }
}

LRESULT CALLBACK Win32MainWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<Win32MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->Receive(message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32MainWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {
                Command(LOWORD(wParam));
            }
            return 0;
        case WM_CLOSE:
            // Closing the window, Alt+F4 included, is the exit command.
            main_.ExitB_Click();
            return 0;
        case WM_ACTIVATE:
            // The focus leaves with the window (to a message box, say) and comes back with it.
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (HWND focus = GetFocus(); IsChild(window_, focus)) {
                    focused_ = focus;
                }
            } else if (focused_ != nullptr) {
                Focus(focused_);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            PaintLines(BeginPaint(window_, &paint));
            EndPaint(window_, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            PaintLines(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlID != kTarget) {
                return FALSE;
            }
            DrawTarget(*item);
            return TRUE;
        }
        case WM_DROPFILES:
            main_.DropFiles(DroppedFiles(reinterpret_cast<HDROP>(wParam)));
            return 0;
        case WM_DPICHANGED: {
            ApplyDpi(HIWORD(wParam));
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_DESTROY:
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            window_ = nullptr;
            PostQuitMessage(exitStatus_.value_or(0));
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace tarvik
