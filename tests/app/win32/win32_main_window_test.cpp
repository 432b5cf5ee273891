// Tests of the Win32 window's own wiring (elements, keys, drops, DPI), its start, and wmain.
#include "app/win32/win32_main_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/start_arguments.h"
#include "app/win32/program.h"
#include "app/win32/window_layout.h"
#include "campaign/companion_file.h"
#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "files/windows/wide_text.h"
#include "scripted_dialogs.h"
#include "support/sample_install.h"
#include "support/temporary_folder.h"
#include "tarvik_version.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

using Window = Win32MainWindow;

// Gives the short names that the expected strings of these tests are made of. Label2 and Target
// have no case and come out as "?", which the test of the rows uses to leave them out.
const char* NameOf(int id) {
    switch (id) {
        case Window::kOpenB:
            return "OpenB";
        case Window::kMassageB:
            return "MassageB";
        case Window::kReportB:
            return "ReportB";
        case Window::kWriteB:
            return "WriteB";
        case Window::kExitB:
            return "ExitB";
        case Window::kHintT:
            return "HintT";
        case Window::kLabel1:
            return "Label1";
        default:
            return "?";
    }
}

// The buffer has room for the terminating null that GetWindowTextW writes. The call returns the
// length without it, so the second resize cuts the null off, and an empty element gives an empty
// string.
std::wstring TextOf(HWND element) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(element)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(element, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The font handle still belongs to the element, so it is read here and not deleted.
LOGFONTW FontOf(HWND element) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(element, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

// A client rectangle starts at 0, 0, so right and bottom can be used as its width and height.
RECT ClientRectOf(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

// The etched lines the window draws, top to bottom in its client area, as the window paints
// itself into a bitmap: the row of each line's shadow, and the row of the highlight below it
// (-1 when there is none).
std::vector<std::pair<LONG, LONG>> EtchedLines(HWND window) {
    const RECT client = ClientRectOf(window);
    HDC screen = GetDC(window);
    // The bitmap is made to match the window's context and not the memory one. A new memory
    // context holds a monochrome bitmap, and a bitmap made to match that would lose the colours
    // compared below.
    HDC picture = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ previous = SelectObject(picture, bitmap);
    // The face colour goes in first, so that rows the window leaves unpainted hold a known colour
    // instead of whatever the new bitmap contains.
    FillRect(picture, &client, GetSysColorBrush(COLOR_BTNFACE));
    // PRF_CLIENT without PRF_CHILDREN asks for the window's own drawing, so the child elements do
    // not cover the column that is read.
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture), PRF_CLIENT);
    std::vector<std::pair<LONG, LONG>> lines;
    // One column in the middle is enough, because a line is recognised by its colour there.
    const int x = client.right / 2;
    for (int y = 0; y < client.bottom; ++y) {
        const COLORREF color = GetPixel(picture, x, y);
        // A shadow row starts a new entry, and the first highlight row after it completes that
        // entry. Shadow at row 40 and highlight at row 41 give (40, 41). A highlight with no open
        // entry before it is ignored.
        if (color == GetSysColor(COLOR_BTNSHADOW)) {
            lines.emplace_back(y, -1);
        } else if (color == GetSysColor(COLOR_BTNHIGHLIGHT) && !lines.empty() &&
                   lines.back().second == -1) {
            lines.back().second = y;
        }
    }
    // A bitmap cannot be deleted while it is selected into a context, so the previous one is put
    // back first.
    SelectObject(picture, previous);
    DeleteObject(bitmap);
    DeleteDC(picture);
    ReleaseDC(window, screen);
    return lines;
}

// Runs the window's queue as the program's loop does, without waiting.
void RunQueue(Window& window) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is taken off the queue and dropped, so that closing one window does not end the
        // loop of a later test. HandleKeys comes before the dispatch, and a key it has used must
        // not reach the element a second time.
        if (message.message != WM_QUIT && !window.HandleKeys(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// The real window started on a sample installation, with scripted dialogs.
struct Session {
    // The settings shape the sample installation, whose start folder then becomes the window's
    // current folder.
    explicit Session(const InstallSettings& settings = InstallSettings())
        : install(settings), window(dialogs, {.currentFolder = install.StartDir()}) {}
    // The body runs before the members are destroyed, so messages still waiting are handled while
    // the window object exists and do not leak into the next test.
    ~Session() { RunQueue(window); }

    // The window is shown even if Form_Load fails, and its result is returned after the queue is
    // empty. By then the posted messages of the start have been handled, and the focus can be
    // checked at once.
    bool Start() {
        const bool started = window.Main().Form_Load();
        window.Show(SW_SHOWNORMAL);
        RunQueue(window);
        return started;
    }
    HWND Element(int id) const { return GetDlgItem(window.Handle(), id); }
    // BM_CLICK is sent, so the button's command runs before the call returns. Running the queue
    // then settles what the command has posted.
    void Press(int id) {
        SendMessageW(Element(id), BM_CLICK, 0, 0);
        RunQueue(window);
    }
    // The answer has to be waiting before the press, because the dialog asks for it while the
    // click is being handled.
    void Open(const fs::path& file) {
        dialogs.openAnswers.push_back(file);
        Press(Window::kOpenB);
    }
    // The enabled buttons, the target label and the hint, as the player sees them.
    std::string Shown() const {
        // A name is followed by a blank, so the start state reads "OpenB ExitB | Target:  | " and
        // then the hint. Tests that compare with StartsWith rely on this order of the three parts.
        std::string enabled;
        for (int id : {Window::kOpenB, Window::kMassageB, Window::kReportB, Window::kWriteB,
                       Window::kExitB}) {
            if (IsWindowEnabled(Element(id))) {
                enabled += std::string(NameOf(id)) + " ";
            }
        }
        return enabled + "| " + Narrow(TextOf(Element(Window::kTarget))) + " | " +
               Narrow(TextOf(Element(Window::kHintT)));
    }
    // Tab from the focused element round to it again.
    std::string TabOrder() const {
        // Asks the dialog manager for the order without pressing a key, so the focus stays where
        // it is. The focus must be on an element of this window, since the walk starts and ends
        // there.
        HWND first = GetFocus();
        std::string order = NameOf(GetDlgCtrlID(first));
        for (HWND next = GetNextDlgTabItem(window.Handle(), first, FALSE);
             next != nullptr && next != first;
             next = GetNextDlgTabItem(window.Handle(), next, FALSE)) {
            order += std::string(" ") + NameOf(GetDlgCtrlID(next));
        }
        return order;
    }
    std::string Focused() const { return NameOf(GetDlgCtrlID(GetFocus())); }

    // The order of these members matters. The window is built from the dialogs and the start
    // folder, so it comes last; members are destroyed in reverse, so it also goes first, while
    // both still exist.
    SampleInstall install;
    ScriptedDialogs dialogs;
    Window window;
};

// The elements Tab stops at in a state, in the order Tab moves through them.
std::vector<std::string> TabStops(const Session& session) {
    std::vector<std::string> stops;
    // This list is the expected order itself, and disabled elements drop out of it. Exit stands
    // first, but since Tab goes round, it also follows the hint box. At the start the result is
    // ExitB, OpenB, HintT.
    for (int id : {Window::kExitB, Window::kOpenB, Window::kWriteB, Window::kMassageB,
                   Window::kReportB, Window::kHintT}) {
        if (IsWindowEnabled(session.Element(id))) {
            stops.push_back(NameOf(id));
        }
    }
    return stops;
}

// Twice round the stops from the focused one, forwards or backwards.
std::string TwiceRound(const std::vector<std::string>& stops, const std::string& from,
                       bool backwards) {
    const auto size = static_cast<std::ptrdiff_t>(stops.size());
    // The element to start from must be one of the stops. It is not written first: the result
    // begins with its neighbour, just as the first key press leads away from it.
    std::ptrdiff_t at = std::find(stops.begin(), stops.end(), from) - stops.begin();
    std::string order;
    for (std::ptrdiff_t step = 0; step < 2 * size; ++step) {
        // Adding size - 1 steps back by one without going below zero. With three stops, going back
        // from 0 gives (0 + 2) % 3 = 2, the last one.
        at = (at + (backwards ? size - 1 : 1)) % size;
        order += " " + stops[static_cast<std::size_t>(at)];
    }
    return order;
}

// Presses a key as the player does, Shift held or not, and runs the queue after it.
void Press(Session& session, WPARAM key, bool shift = false) {
    // Posted key messages do not change the thread's keyboard state, so Shift has to be entered
    // there by hand. The value 0x80 sets the high bit, which marks a key as held down.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    // Both messages are posted before the queue runs, so the key-up goes to the element that had
    // the focus at the key-down, even when the key moves the focus.
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
    PostMessageW(GetFocus(), WM_KEYUP, key, 0);
    RunQueue(session.window);
    // Shift is let go after the queue has run. Any earlier, the window would see a plain Tab; if
    // it stayed down, the next Tab would go backwards.
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

// Ends the message box on show, from within its own loop, after a moment.
void CloseMessageBoxSoon() {
    // A timer without a window is called from whichever loop of this thread dispatches its
    // message, and so from inside the message box too. It has to be set before the box is opened,
    // because that call does not return until the box is closed.
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR timer, DWORD) {
        // The timer would otherwise repeat; removing it first makes this a single attempt.
        KillTimer(nullptr, timer);
        // The name #32770 is the window class of system dialog boxes, and the title is the one
        // Modal gives its box. The command IDOK ends the box as its button would.
        if (HWND box = FindWindowW(L"#32770", L"Tarvik")) {
            SendMessageW(box, WM_COMMAND, IDOK, 0);
        }
    });
}

// The scripted answers, each given after a real modal box has taken the window's activation
// and given it back, as every dialog of the program does.
class ModalDialogs final : public UserDialogs {
  public:
    // The answers are held by reference, so they must outlive this object.
    explicit ModalDialogs(ScriptedDialogs& answers) : answers_(answers) {}
    std::filesystem::path ChooseMissionFile(const std::filesystem::path& startDir,
                                            const FileType& type) override {
        // The box comes before the answer in each of these methods, so that the program gets its
        // result after the activation has gone and come back.
        Modal();
        return answers_.ChooseMissionFile(startDir, type);
    }
    std::filesystem::path ChooseReportFile(const std::filesystem::path& startDir,
                                           const std::string& proposedName,
                                           const FileType& type) override {
        Modal();
        return answers_.ChooseReportFile(startDir, proposedName, type);
    }
    std::filesystem::path ChooseFolder(const std::filesystem::path& startDir,
                                       const std::string& title,
                                       const std::string& explanation) override {
        Modal();
        return answers_.ChooseFolder(startDir, title, explanation);
    }
    // The text still ends up in the scripted answers, where tests can look at it; the box on show
    // has a fixed text of its own.
    void ShowMessage(const std::string& text) override {
        Modal();
        answers_.ShowMessage(text);
    }

  private:
    static void Modal() {
        // The timer is started first because MessageBoxW blocks. The active window is made the
        // owner, so it is disabled while the box is open and is activated again afterwards, which
        // is what can disturb the focus and the default border.
        CloseMessageBoxSoon();
        MessageBoxW(GetActiveWindow(), L"a dialog", L"Tarvik", MB_OK);
    }
    ScriptedDialogs& answers_;
};

// A drop of files from the Explorer, as the shell posts it.
HDROP DropOf(const std::vector<fs::path>& files) {
    // The list that follows a DROPFILES header has a null after each name and one more null at the
    // end, so two names a and b are stored as a, null, b, null, null.
    std::wstring names;
    for (const fs::path& file : files) {
        names += file.wstring() + L'\0';
    }
    names += L'\0';
    // GHND gives movable memory filled with zeros, so the fields of the header that are not set
    // below are zero.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // The offset of the names counts from the start of the block, and they come right after the
    // header. With fWide set they are read as wide characters.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    // The copy adds no terminator, but the string already contains all of its nulls, and its size
    // counts them.
    names.copy(reinterpret_cast<wchar_t*>(drop + 1), names.size());
    GlobalUnlock(memory);
    // The block is not freed here; it goes to the window along with the message.
    return static_cast<HDROP>(memory);
}

bool StartsWith(const std::string& text, const std::string& start) {
    // Searching backwards from position 0 can match at the very start and nowhere else, so the
    // rest of the text is not scanned.
    return text.rfind(start, 0) == 0;
}

// Texts and fonts are checked first, then the geometry: the rows are rebuilt from the real
// positions of the child windows and the painted lines, not from the layout's own numbers.
TEST(Win32MainWindow, ShowsItsElementsInOrderWithTheirFonts) {
    Session session;
    ASSERT_TRUE(session.Start());
    const HWND window = session.window.Handle();
    EXPECT_EQ(TextOf(window), L"Form1");
    const std::vector<std::pair<int, std::wstring>> texts{
        {Window::kLabel1, L"Tarvik"},
        {Window::kLabel2, Widen("Version " TARVIK_VERSION)},
        {Window::kOpenB, L"Open Mission File"},
        {Window::kTarget, L"Target: "},
        {Window::kMassageB, L"Massage File"},
        {Window::kReportB, L"Generate Report"},
        {Window::kWriteB, L"Write"},
        {Window::kExitB, L"Exit"}};
    for (const auto& [id, text] : texts) {
        EXPECT_EQ(TextOf(session.Element(id)), text) << NameOf(id);
    }
    EXPECT_TRUE(StartsWith(session.Shown(), "OpenB ExitB | Target:  | Press Open to open"));
    EXPECT_TRUE(GetWindowLongW(session.Element(Window::kHintT), GWL_STYLE) & ES_READONLY);

    const LOGFONTW title = FontOf(session.Element(Window::kLabel1));
    EXPECT_EQ(std::wstring(title.lfFaceName), L"MS Sans Serif");
    // A point is 1/72 inch, so 24 points at 96 DPI are 24 * 96 / 72 = 32 pixels. The negative sign
    // makes it the height of the characters and not of the whole cell.
    EXPECT_EQ(title.lfHeight, -MulDiv(24, GetDpiForWindow(window), 72));
    NONCLIENTMETRICSW metrics{};
    // SystemParametersInfoW needs the size of the structure filled in before the call.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    for (int id : {Window::kOpenB, Window::kTarget, Window::kHintT, Window::kExitB}) {
        EXPECT_EQ(std::wstring(FontOf(session.Element(id)).lfFaceName),
                  metrics.lfMessageFont.lfFaceName)
            << NameOf(id);
    }

    // Top to bottom: every row, with an etched line between each two rows.
    std::vector<std::pair<LONG, std::string>> rows;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect;
        GetWindowRect(child, &rect);
        // Turns the screen coordinates into client ones, the same that EtchedLines returns, so
        // that both can be sorted together. The count of 2 covers the two corners of the
        // rectangle.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        // Label2 and Target share their rows with Label1 and OpenB, so they are skipped here and
        // checked on their own below.
        if (const int id = GetDlgCtrlID(child); std::string(NameOf(id)) != "?") {
            rows.emplace_back(rect.top, NameOf(id));
        }
    }
    for (const auto& [shadow, highlight] : EtchedLines(window)) {
        rows.emplace_back(shadow, "-");
    }
    // Pairs sort by their first part, the vertical position, so the order in which the children
    // were listed has no effect.
    std::sort(rows.begin(), rows.end());
    std::string order;
    for (const auto& row : rows) {
        order += row.second + " ";
    }
    EXPECT_EQ(order, "Label1 - OpenB - MassageB - ReportB - WriteB - HintT - ExitB ");

    // The version at the top right, the target label to the right of its button.
    RECT client = ClientRectOf(window);
    RECT version, open, target;
    GetWindowRect(session.Element(Window::kLabel2), &version);
    GetWindowRect(session.Element(Window::kOpenB), &open);
    GetWindowRect(session.Element(Window::kTarget), &target);
    // The version alone is compared with the client area, so it alone is converted. The button and
    // the target label are compared with each other, and both are in screen coordinates.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&version), 2);
    EXPECT_GT(version.right, client.right - 20);
    EXPECT_GT(target.left, open.right);
    // The two overlap vertically, which is enough to share a row even if their heights differ.
    EXPECT_TRUE(target.top < open.bottom && target.bottom > open.top);
}

// Follows one campaign through open, report, massage and write. After each step the focus should
// sit on the next button of that path, and at the end on Exit.
TEST(Win32MainWindow, WalksFromStartToWrittenWithTheFocusAndTabOrder) {
    Session session;
    const auto original = TwoFlightCampaign();
    const fs::path file = session.install.WriteCampaign(original);
    ASSERT_TRUE(session.Start());
    EXPECT_EQ(session.Focused(), "ExitB");
    EXPECT_EQ(session.TabOrder(), "ExitB OpenB HintT");

    session.Open(file);
    EXPECT_EQ(session.Shown(),
              "MassageB ReportB ExitB | " + DisplayName(file) +
                  " | File opened.  Press Massage to alter mission types and altitudes.  You "
                  "can also press Generate Report to get a report of mission paramaters before "
                  "massaging");
    EXPECT_EQ(session.Focused(), "MassageB");
    EXPECT_EQ(session.TabOrder(), "MassageB ReportB HintT ExitB");

    const fs::path report = session.install.Root() / "before.txt";
    session.dialogs.reportAnswers.push_back(report);
    session.Press(Window::kReportB);
    EXPECT_TRUE(fs::exists(report));

    session.Press(Window::kMassageB);
    EXPECT_TRUE(StartsWith(session.Shown(), "ReportB WriteB ExitB | " + DisplayName(file) +
                                                " | Data massage complete."));
    EXPECT_EQ(session.Focused(), "WriteB");
    EXPECT_EQ(session.TabOrder(), "WriteB ReportB HintT ExitB");
    // Massaging changes the campaign in memory; the file on disk keeps its bytes until Write is
    // pressed.
    EXPECT_EQ(ReadBytes(file), original);

    session.Press(Window::kWriteB);
    EXPECT_TRUE(
        StartsWith(session.Shown(), "ReportB ExitB | " + DisplayName(file) + " | Write complete."));
    EXPECT_EQ(session.Focused(), "ExitB");
    EXPECT_EQ(session.TabOrder(), "ExitB ReportB HintT");
    // After Write the original bytes are to be found in the backup beside the mission file.
    EXPECT_EQ(ReadBytes(BackupPathFor(file)), original);
    EXPECT_EQ(session.dialogs.messages, std::vector<std::string>());
    // No value means that the window has not been asked to end; zero would already be an exit
    // status.
    EXPECT_EQ(session.window.ExitStatus(), std::nullopt);
}

// Tab and Shift+Tab reach every enabled element in the order of the window, the hint box
// included, and leave it again; Escape changes nothing.
TEST(Win32MainWindow, TabAndShiftTabGoRoundInEveryState) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    ASSERT_TRUE(session.Start());
    // Checks one state completely and leaves the focus where it found it, so that the next step of
    // the test starts from the state the window itself produced.
    const auto goRound = [&session](const char* state) {
        SCOPED_TRACE(state);
        const std::vector<std::string> stops = TabStops(session);
        const std::string from = session.Focused();
        std::string forwards, backwards;
        // Two full turns also show that the ring closes. With three stops that is six presses,
        // which end on the starting element, so the way back can start from there too.
        for (std::size_t step = 0; step < 2 * stops.size(); ++step) {
            Press(session, VK_TAB);
            forwards += " " + session.Focused();
        }
        EXPECT_EQ(forwards, TwiceRound(stops, from, false));
        for (std::size_t step = 0; step < 2 * stops.size(); ++step) {
            Press(session, VK_TAB, /*shift=*/true);
            backwards += " " + session.Focused();
        }
        EXPECT_EQ(backwards, TwiceRound(stops, from, true));
        const std::string shown = session.Shown();
        // Escape is pressed once on each stop, and the Tab after it leads to the next. As many
        // Tabs as there are stops bring the focus back to the first.
        for (std::size_t step = 0; step < stops.size(); ++step) {
            Press(session, VK_ESCAPE);
            EXPECT_TRUE(IsWindow(session.window.Handle()));
            Press(session, VK_TAB);
        }
        EXPECT_EQ(session.Shown(), shown);
        EXPECT_EQ(session.Focused(), from);
    };
    goRound("Start");
    session.Open(file);
    goRound("Opened");
    session.Press(Window::kMassageB);
    goRound("Massaged");
    session.Press(Window::kWriteB);
    goRound("Written");
    EXPECT_EQ(session.window.ExitStatus(), std::nullopt);
}

// However the focus moves (Tab, a command, a dialog that closes) only the focused button
// shows the default border.
TEST(Win32MainWindow, OnlyTheFocusedButtonShowsTheDefaultBorder) {
    // Session is not used here because its dialogs answer without opening a box. This test needs
    // the window to lose its activation for a moment, so ModalDialogs is put between the window
    // and the answers.
    SampleInstall install;
    const fs::path file = install.WriteCampaign(TwoFlightCampaign());
    ScriptedDialogs answers;
    ModalDialogs dialogs(answers);
    Window window(dialogs, {.currentFolder = install.StartDir()});
    ASSERT_TRUE(window.Main().Form_Load());
    window.Show(SW_SHOWNORMAL);
    RunQueue(window);
    // Lists each button that has the border, so a second one left behind shows up next to the
    // focused one instead of going unnoticed.
    const auto defaults = [&window] {
        std::string shown;
        for (MissionButton button :
             {MissionButton::Open, MissionButton::Massage, MissionButton::Report,
              MissionButton::Write, MissionButton::Exit}) {
            HWND element = window.ButtonOf(button);
            // The type of a button is a number in the low bits of its style and not a flag, so
            // those bits are masked out and compared as a whole.
            if ((GetWindowLongW(element, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                shown += std::string(shown.empty() ? "" : " ") + NameOf(GetDlgCtrlID(element));
            }
        }
        return shown + " | focus " + NameOf(GetDlgCtrlID(GetFocus()));
    };
    EXPECT_EQ(defaults(), "ExitB | focus ExitB");

    // Tab to Open, then Enter: the open dialog comes and goes, and the focus moves on.
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    RunQueue(window);
    EXPECT_EQ(defaults(), "OpenB | focus OpenB");
    // The answer is stored before Enter is posted, since the dialog opens while the queue runs.
    answers.openAnswers.push_back(file);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    RunQueue(window);
    EXPECT_EQ(defaults(), "MassageB | focus MassageB");

    // A click on Report: its dialog comes and goes, and the focus stays on the button clicked.
    answers.reportAnswers.push_back(install.Root() / "report.txt");
    SendMessageW(window.ButtonOf(MissionButton::Report), BM_CLICK, 0, 0);
    RunQueue(window);
    EXPECT_EQ(defaults(), "ReportB | focus ReportB");
    // The hint box takes the focus and the border with it, and gives them back.
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    RunQueue(window);
    // The part before the bar is empty: with the focus in the hint box, no button keeps the
    // border.
    EXPECT_EQ(defaults(), " | focus HintT");
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    RunQueue(window);
    EXPECT_EQ(defaults(), "ExitB | focus ExitB");
    EXPECT_EQ(answers.unexpected, 0);
}

// Covers three drops: two files at once, which get one message and leave the start state as it
// was, then a single file, which opens, and last a file dropped when a campaign is already open.
TEST(Win32MainWindow, DroppedFileIsOpened) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    ASSERT_TRUE(session.Start());
    // This style is what makes the Explorer offer the window as a target for files.
    EXPECT_TRUE(GetWindowLongW(session.window.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    PostMessageW(session.window.Handle(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(DropOf({file, file.parent_path() / "campgn02.mis"})), 0);
    RunQueue(session.window);
    EXPECT_EQ(session.dialogs.messages.size(), 1u);
    EXPECT_TRUE(StartsWith(session.Shown(), "OpenB ExitB | Target: "));

    PostMessageW(session.window.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({file})),
                 0);
    RunQueue(session.window);
    const std::string opened = session.Shown();
    EXPECT_TRUE(StartsWith(opened, "MassageB ReportB ExitB | " + DisplayName(file)));
    EXPECT_EQ(session.Focused(), "MassageB");

    // Once a campaign is open the Explorer shows at the cursor that the window refuses a file;
    // one that reaches it all the same is answered.
    EXPECT_FALSE(GetWindowLongW(session.window.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    // Emptied so that the count below concerns the last drop and not the refusal of the two files
    // earlier on.
    session.dialogs.messages.clear();
    PostMessageW(session.window.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({file})),
                 0);
    RunQueue(session.window);
    EXPECT_EQ(session.Shown(), opened);
    ASSERT_EQ(session.dialogs.messages.size(), 1u);
    EXPECT_TRUE(StartsWith(session.dialogs.messages[0], DisplayName(file) + " was not opened"));
}

// How a file dropped on tarvik.exe or chosen with "Open with" arrives: as a wide argument.
TEST(Win32Program, OpensTheFileGivenOnItsCommandLine) {
    SampleInstall install;
    // The folder's name has Polish letters, so a path that passed through a narrow code page
    // without them would no longer lead to the file.
    const fs::path file = WriteSampleCampaign(
        CampaignFolderOf(install.Root()) / fs::path(L"Kampagne \u0141\u00f3d\u017a"),
        TwoFlightCampaign());
    ScriptedDialogs dialogs;
    // The end of an earlier window must not end this run before it starts.
    MSG left;
    while (PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) {
    }
    // The timer's callback has to be a plain function, so the lambda can capture nothing. Static
    // variables can be used in it without a capture.
    static std::wstring target;
    static bool massageFocused;
    // Statics keep their values when the test is repeated in the same process, so they are reset
    // before each run.
    target.clear();
    massageFocused = false;
    // RunMainWindow does not return until its window has ended. The timer is therefore set
    // beforehand and looks at the window from within that loop, then closes it.
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        HWND window = FindWindowW(L"TarvikMission", nullptr);
        if (window == nullptr) {
            // Without a window there is nothing to close. Quitting with 1 ends the loop and fails
            // the comparison with 0 below, where the run would otherwise wait for ever.
            PostQuitMessage(1);
            return;
        }
        target = TextOf(GetDlgItem(window, Window::kTarget));
        massageFocused = GetFocus() == GetDlgItem(window, Window::kMassageB);
        SendMessageW(window, WM_CLOSE, 0, 0);
    });
    // The path goes through ReadStartArguments, as it does at a real start, so reading and opening
    // are tested together.
    const std::vector<fs::path> arguments{fs::path(file.wstring())};
    EXPECT_EQ(RunMainWindow(dialogs, {.currentFolder = install.StartDir()},
                            ReadStartArguments(arguments), SW_SHOWNORMAL),
              0);
    EXPECT_EQ(target, file.wstring());
    EXPECT_TRUE(massageFocused);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>());
}

// Each option must produce one message, an exit status of 0 and no main window left behind. The
// dialogs are new for each option, so one run's message cannot count for the next.
TEST(Win32Program, AnswersHelpAndVersionInAMessageBox) {
    SampleInstall install;
    for (const char* option : {"--help", "--version"}) {
        ScriptedDialogs dialogs;
        const std::vector<fs::path> arguments{option};
        EXPECT_EQ(RunMainWindow(dialogs, {.currentFolder = install.StartDir()},
                                ReadStartArguments(arguments), SW_SHOWNORMAL),
                  0);
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{std::string(option) == "--help"
                                                                 ? HelpText(AnswerIn::Dialog)
                                                                 : VersionText(AnswerIn::Dialog)});
        EXPECT_EQ(FindWindowW(L"TarvikMission", nullptr), nullptr);
    }
}

TEST(Win32MainWindow, FailingOpenKeepsTheStartState) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    // The companion file is removed after the campaign has been written, so the mission file
    // itself exists and the opening fails at its companion.
    fs::remove(CompanionFilePath(file));
    ASSERT_TRUE(session.Start());
    // The state is recorded before the attempt and compared whole afterwards: buttons, target and
    // hint must all be as they were, with Open still there for another try.
    const std::string start = session.Shown();
    session.Open(file);
    ASSERT_EQ(session.dialogs.messages.size(), 1u);
    EXPECT_NE(session.dialogs.messages[0].find("campgn01.dat"), std::string::npos);
    EXPECT_EQ(session.Shown(), start);
}

TEST(Win32MainWindow, CancelledReportDialogWritesNothing) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    ASSERT_TRUE(session.Start());
    session.Open(file);
    const std::string opened = session.Shown();
    // The folder is listed after the opening, so the comparison shows what the report alone has
    // changed.
    const auto entries = FolderEntries(session.install.StartDir());
    // An empty path is how a dialog reports that it was cancelled.
    session.dialogs.reportAnswers.push_back(fs::path());
    session.Press(Window::kReportB);
    // The recorded proposal proves that the dialog was really asked, so the unchanged folder is
    // not due to a press that did nothing.
    EXPECT_EQ(session.dialogs.reportProposals, std::vector<std::string>{"MissionReport.txt"});
    EXPECT_EQ(FolderEntries(session.install.StartDir()), entries);
    EXPECT_EQ(session.Shown(), opened);
    EXPECT_EQ(session.dialogs.messages, std::vector<std::string>());
}

TEST(Win32MainWindow, DroppedPlayerFlightKeepsWriteDisabled) {
    InstallSettings settings;
    // With these odds and a campaign where the player flies escort, the massage ends in failure,
    // which is the state this test is about.
    settings.dropOdds = 1.0;
    Session session(settings);
    const auto original = PlayerEscortCampaign();
    const fs::path file = session.install.WriteCampaign(original);
    ASSERT_TRUE(session.Start());
    session.Open(file);
    session.Press(Window::kMassageB);
    EXPECT_TRUE(StartsWith(session.Shown(),
                           "ReportB ExitB | " + DisplayName(file) + " | Data massage failed"));
    EXPECT_EQ(session.Focused(), "ExitB");
    // Write is pressed although it is disabled, and the file must still hold its original bytes.
    session.Press(Window::kWriteB);
    EXPECT_EQ(ReadBytes(file), original);
}

TEST(Win32MainWindow, EnterAndSpacePressTheFocusedButton) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    ASSERT_TRUE(session.Start());
    session.dialogs.openAnswers.push_back(file);
    // The focus starts on Exit, so it is moved to Open by hand first; Enter would otherwise close
    // the window.
    SetFocus(session.Element(Window::kOpenB));
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    RunQueue(session.window);
    EXPECT_EQ(session.Focused(), "MassageB");
    // A button is pressed when Space goes down and clicked when it comes up, so both messages are
    // needed here, whereas Enter works on the key-down alone.
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_SPACE, 0);
    PostMessageW(GetFocus(), WM_KEYUP, VK_SPACE, 0);
    RunQueue(session.window);
    EXPECT_EQ(session.Focused(), "WriteB");
    EXPECT_EQ(session.dialogs.unexpected, 0);
}

TEST(Win32MainWindow, ClosingTheWindowIsTheExitCommand) {
    // The value 0 stands for the Exit button. Each way of closing gets a session of its own,
    // because the window is gone afterwards.
    for (const UINT command : {UINT{SC_CLOSE}, UINT{0}}) {
        Session session;
        ASSERT_TRUE(session.Start());
        // The handle is kept from before the command, so that it can be tested once the window has
        // been destroyed.
        const HWND window = session.window.Handle();
        if (command == SC_CLOSE) {
            SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // Alt+F4, the close box
        } else {
            session.Press(Window::kExitB);
        }
        EXPECT_FALSE(IsWindow(window));
        // The status is read from the object, which outlives its window. It must now be 0 and no
        // longer empty.
        EXPECT_EQ(session.window.ExitStatus(), 0);
    }
}

// A long path is shortened around the name of its installation's folder, which tells two
// installations apart, and its file name; the tooltip shows it whole.
TEST(Win32MainWindow, LongPathKeepsItsInstallationWithTheWholePathAsTooltip) {
    Session session;
    ASSERT_TRUE(session.Start());
    const std::wstring installation = L"C:\\Program Files (x86)\\Sim A";
    const std::wstring path = installation +
                              L"\\Campaigns of the Western Front 1916 to 1918\\Royal Flying "
                              L"Corps, spring 1917\\campaign\\campgn01.mis";
    // The target is set directly, so the path need not exist on disk. The second argument names
    // the part that the shortening has to keep recognisable.
    session.window.SetTarget(Narrow(path), Narrow(installation));
    const HWND target = session.Element(Window::kTarget);
    // The label's own text stays complete, and the shortened form is asked for separately. Code
    // that reads the element therefore still gets the full path.
    EXPECT_EQ(TextOf(target), path);
    const std::wstring shown = session.window.ShownTarget();
    EXPECT_NE(shown.find(L'\u2026'), std::wstring::npos) << Narrow(shown);
    EXPECT_EQ(shown.rfind(L"C:\\", 0), 0u) << Narrow(shown);
    EXPECT_NE(shown.find(L"\\Sim A\\"), std::wstring::npos) << Narrow(shown);
    EXPECT_TRUE(shown.ends_with(L"\\campgn01.mis")) << Narrow(shown);
    {
        HDC context = GetDC(target);
        // A fresh context has the system font, so the label's font is selected before measuring;
        // the width would otherwise be that of different letters.
        SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(target, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(context, shown.c_str(), static_cast<int>(shown.size()), &size);
        ReleaseDC(target, context);
        EXPECT_LE(size.cx, ClientRectOf(target).right);
    }

    // The tooltip holds the whole path, in lines no wider than the window.
    const HWND tooltip = session.window.TargetTooltip();
    std::wstring tip(1024, L'\0');
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The window and the identifier together name the tool whose text is wanted. The identifier
    // here is the handle of the label.
    tool.hwnd = session.window.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(target);
    tool.lpszText = tip.data();
    SendMessageW(tooltip, TTM_GETTEXTW, tip.size(), reinterpret_cast<LPARAM>(&tool));
    // The answer is shorter than the buffer, so the text is cut at its first null.
    tip.resize(tip.find(L'\0'));
    const int maxWidth = static_cast<int>(SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0));
    EXPECT_GT(maxWidth, 0);
    EXPECT_LE(maxWidth, ClientRectOf(session.window.Handle()).right);
    HDC context = GetDC(tooltip);
    SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(tooltip, WM_GETFONT, 0, 0)));
    std::wstring whole;
    int lines = 0;
    // A missing break is turned into the end of the text by the minimum. For 100 characters with a
    // break at 60 the lines are 0 to 60 and 62 to 100, and the next start of 102 ends the loop.
    for (std::size_t start = 0; start <= tip.size(); ++lines) {
        const std::size_t end = std::min(tip.find(L"\r\n", start), tip.size());
        const std::wstring line = tip.substr(start, end - start);
        SIZE size{};
        GetTextExtentPoint32W(context, line.c_str(), static_cast<int>(line.size()), &size);
        EXPECT_LE(size.cx, maxWidth) << Narrow(line);
        whole += line;
        start = end + 2;
    }
    ReleaseDC(tooltip, context);
    EXPECT_GE(lines, 2);
    // Put together without their breaks, the lines must give the path exactly, so wrapping may
    // neither drop nor add a character.
    EXPECT_EQ(whole, path);
}

TEST(Win32MainWindow, LayoutFollowsTheWindowsDpi) {
    Session session;
    ASSERT_TRUE(session.Start());
    const HWND window = session.window.Handle();
    const RECT before = ClientRectOf(window);
    const UINT dpi = GetDpiForWindow(window);
    EXPECT_EQ(before.right, LayoutAt(static_cast<int>(dpi)).clientWidth);
    EXPECT_EQ(before.bottom, LayoutAt(static_cast<int>(dpi)).clientHeight);

    // Moved to a monitor of half as many dots again (the whole window still fits the screen).
    const int larger = static_cast<int>(dpi * 3 / 2);
    // The suggested rectangle is a single pixel on purpose. The expectations below still want the
    // layout's size, so the window must take its client area from LayoutAt and not from this
    // suggestion.
    RECT suggested{0, 0, 1, 1};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(larger, larger),
                 reinterpret_cast<LPARAM>(&suggested));
    const RECT after = ClientRectOf(window);
    EXPECT_EQ(after.right, LayoutAt(larger).clientWidth);
    EXPECT_EQ(after.bottom, LayoutAt(larger).clientHeight);
    // One pixel of difference is allowed, since both sizes are rounded to whole pixels.
    EXPECT_NEAR(after.right, before.right * 3 / 2, 1);
    // The etched lines move with the rows: a shadow over a highlight, as tall as the layout's.
    std::vector<std::pair<LONG, LONG>> lines;
    for (const Box& line : LayoutAt(larger).lines) {
        // The last row of a line is its top plus its height less one: a line at 40 with a height
        // of 2 covers rows 40 and 41, the form that EtchedLines returns.
        lines.emplace_back(line.y, line.y + line.height - 1);
    }
    EXPECT_EQ(EtchedLines(window), lines);
    EXPECT_EQ(FontOf(session.Element(Window::kLabel1)).lfHeight, -MulDiv(24, larger, 72));
}

TEST(Win32MainWindow, NonAsciiPathsShowAsTheyAre) {
    Session session;
    // Polish and Chinese characters stand in one name, so a detour through a narrow code page that
    // lacks either would show as a changed path.
    const fs::path file =
        WriteSampleCampaign(CampaignFolderOf(session.install.Root()) /
                                fs::path(L"Kampagne \u0141\u00f3d\u017a \u98db\u884c"),
                            TwoFlightCampaign());
    ASSERT_TRUE(session.Start());
    session.Open(file);
    EXPECT_EQ(TextOf(session.Element(Window::kTarget)), file.wstring());
    // The label and the path kept behind it are checked separately, because a correct display does
    // not prove that the stored path survived.
    EXPECT_EQ(session.window.Main().MissionFile(), file);
}

}  // namespace
}  // namespace tarvik::test

// The wide entry point goes with the wide form of InitGoogleTest, which removes the options it
// knows from the arguments and therefore takes the count by address.
int wmain(int argc, wchar_t** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The result is not zero when a test has failed, and it becomes the exit code that a build can
    // check.
    return RUN_ALL_TESTS();
}
